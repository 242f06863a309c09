#pragma once
// The split and combine benchmarks: a 1 GB file (kept between runs) and its ten parts, the tasks
// with their dialogs answered as OK (ten parts; the output's default name), and the plain
// ReadFile/WriteFile loops in 64 KB blocks writing the same files.
#include "ArchiveTaskBench.h"
#include "operations/OperTaskCombine.h"
#include "operations/OperTaskSplit.h"

namespace bench {

const int SplitParts = 10;
const uint64_t SplitFileBytes = 1ull << 30;

inline std::wstring SplitSource() { return ArchiveBenchRoot() + L"\\big.bin"; }
inline std::wstring PartPath(const std::wstring& folder, int n) {
  wchar_t number[8];
  wsprintfW(number, L".%03d", n);
  return folder + L"\\big.bin" + number;
}
inline uint64_t PartBytes() { return (SplitFileBytes + SplitParts - 1) / SplitParts; }

inline bool EnsureBigFile() {
  CreateDirectoryW(ArchiveBenchRoot().c_str(), nullptr);
  return FileSizeOf(SplitSource()) == SplitFileBytes || MakeBigFile(SplitSource(), SplitFileBytes);
}

// Split into ten parts: a size of 0 lets the task divide the file evenly.
class TimedSplit : public TimedTask<OperTaskSplit> {
protected:
  int ShowDialog() override {
    Request.PartCount = SplitParts;
    Request.PartSize = FileSize(0);
    return IDOK;
  }
};

class TimedCombine : public TimedTask<OperTaskCombine> {
protected:
  int ShowDialog() override { return IDOK; }
};

// Copies count bytes from in to out in blocks.
inline bool CopyBlocks(HANDLE in, HANDLE out, uint64_t count, char* buffer) {
  while (count > 0) {
    DWORD length = static_cast<DWORD>(count < Block ? count : Block), got = 0;
    if (!ReadFile(in, buffer, length, &got, nullptr) || got != length || !WriteAll(out, buffer, length)) return false;
    count -= length;
  }
  return true;
}

// The loop of the split: the file into its ten parts in folder.
inline bool LoopSplit(const std::wstring& folder) {
  HANDLE in = CreateFileW(SplitSource().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<char[]> buffer(new char[Block]);
  bool ok = true;
  uint64_t left = SplitFileBytes;
  for (int n = 1; n <= SplitParts && ok; ++n) {
    HANDLE out = CreateFileW(PartPath(folder, n).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
      ok = false;
      break;
    }
    uint64_t length = left < PartBytes() ? left : PartBytes();
    ok = CopyBlocks(in, out, length, buffer.get());
    left -= length;
    ok = CloseHandle(out) && ok;
  }
  return CloseHandle(in) && ok;
}

// The loop of the combine: the parts in folder into output.
inline bool LoopCombine(const std::wstring& folder, const std::wstring& output) {
  HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<char[]> buffer(new char[Block]);
  bool ok = true;
  for (int n = 1; n <= SplitParts && ok; ++n) {
    HANDLE in = CreateFileW(PartPath(folder, n).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
      ok = false;
      break;
    }
    ok = CopyBlocks(in, out, FileSizeOf(PartPath(folder, n)), buffer.get());
    CloseHandle(in);
  }
  return CloseHandle(out) && ok;
}

// Whether folder holds the ten parts of the file, of the sizes the even division gives.
inline bool PartsWhole(const std::wstring& folder) {
  uint64_t left = SplitFileBytes;
  for (int n = 1; n <= SplitParts; ++n) {
    uint64_t length = left < PartBytes() ? left : PartBytes();
    if (FileSizeOf(PartPath(folder, n)) != length) return false;
    left -= length;
  }
  return true;
}

}  // namespace bench
