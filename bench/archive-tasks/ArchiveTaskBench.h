#pragma once
// What the pack, unpack, split and combine benchmarks share: a 1 GB tree (256 files of 4 MB in 16
// folders, half text of many words, half random bytes) kept in the sandbox between runs, as
// making it costs more than the work timed; the archive the Pack task makes of it; a 1 GB file
// with its ten parts; and the plain loops the tasks are measured against, each reading and
// writing in 64 KB blocks.
#include <windows.h>

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchCopyTask.h"
#include "BenchFileCopy.h"
#include "operations/OperTaskPack.h"
#include "operations/OperTaskUnpack.h"

namespace bench {

const uint32_t Block = 0x10000;
const int TreeFolders = 16;
const int TreeFilesPerFolder = 16;
const uint32_t TreeFileBytes = 4u << 20;

inline std::wstring ArchiveBenchRoot() { return SandboxRoot() + L"\\bench-archive-tasks"; }
inline std::wstring TreeRoot() { return ArchiveBenchRoot() + L"\\tree"; }
inline std::wstring TreeArchive() { return ArchiveBenchRoot() + L"\\packed\\tree.zip"; }

// A fast generator of its own, so the data is the same on every run.
struct Mix {
  uint64_t state;
  uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

// Words of a small vocabulary with spaces and line ends: compresses as prose does.
inline void FillText(std::vector<char>& data, uint64_t seed) {
  static const char* const words[] = {"file",   "folder", "archive", "the",    "of",      "and",   "panel",  "copy",
                                      "window", "report", "quarter", "number", "between", "under", "system", "data"};
  Mix mix{seed * 2654435761u + 1};
  size_t at = 0, line = 0;
  while (at < data.size()) {
    uint64_t r = mix.Next();
    const char* word = words[r & 15];
    size_t length = std::strlen(word);
    for (size_t i = 0; i < length && at < data.size(); ++i) data[at++] = word[i];
    if (at < data.size()) data[at++] = (++line % 12 == 0) ? '\n' : ' ';
    if ((r >> 8) % 7 == 0)
      for (int d = 0; d < 3 && at < data.size(); ++d) data[at++] = static_cast<char>('0' + ((r >> (16 + d * 4)) % 10));
  }
}

inline void FillRandom(std::vector<char>& data, uint64_t seed) {
  Mix mix{seed * 0x9E3779B97F4A7C15ull + 7};
  for (size_t at = 0; at + 8 <= data.size(); at += 8) {
    uint64_t r = mix.Next();
    std::memcpy(&data[at], &r, 8);
  }
}

inline std::wstring TreeFolder(const std::wstring& root, int f) { return root + L"\\d" + std::to_wstring(f); }
inline std::wstring TreePath(const std::wstring& root, int f, int i) {
  return TreeFolder(root, f) + L"\\f" + std::to_wstring(i) + (i % 2 ? L".bin" : L".txt");
}

inline bool WriteWhole(const std::wstring& path, const std::vector<char>& data) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size();
  return CloseHandle(h) && ok;
}

// The tree, made once: a marker file says it is whole.
inline bool EnsureTree() {
  std::wstring root = TreeRoot(), marker = ArchiveBenchRoot() + L"\\tree.done";
  if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  CreateDirectoryW(ArchiveBenchRoot().c_str(), nullptr);
  CreateDirectoryW(root.c_str(), nullptr);
  std::vector<char> data(TreeFileBytes);
  for (int f = 0; f < TreeFolders; ++f) {
    CreateDirectoryW(TreeFolder(root, f).c_str(), nullptr);
    for (int i = 0; i < TreeFilesPerFolder; ++i) {
      uint64_t seed = static_cast<uint64_t>(f * TreeFilesPerFolder + i);
      if (i % 2) FillRandom(data, seed);
      else FillText(data, seed);
      if (!WriteWhole(TreePath(root, f, i), data)) return false;
    }
  }
  return WriteWhole(marker, std::vector<char>(1, '1'));
}

// The archive of the tree made by the Pack task, made once.
inline bool EnsureArchive() {
  std::wstring marker = ArchiveBenchRoot() + L"\\packed.done";
  if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  std::wstring folder = ArchiveBenchRoot() + L"\\packed";
  FileSystem::Instance()->DeleteDirectoryTree(folder.c_str());
  CreateDirectoryW(folder.c_str(), nullptr);
  double seconds = 0;
  if (!TaskRun<TimedTask<OperTaskPack>>(OperCodePack, {TreeRoot()}, folder, seconds)) return false;
  return WriteWhole(marker, std::vector<char>(1, '1'));
}

// Hands the file to consume block by block as ReadFile gives it; consume returns false to stop.
template <class Consume> bool ReadBlocks(const std::wstring& path, Consume&& consume) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<char[]> buffer(new char[Block]);
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, buffer.get(), Block, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0 || !consume(buffer.get(), got)) break;
  }
  CloseHandle(h);
  return ok;
}

inline bool WriteAll(HANDLE h, const void* data, DWORD length) {
  DWORD written = 0;
  return length == 0 || (WriteFile(h, data, length, &written, nullptr) && written == length);
}

// The files and bytes below root.
inline uint64_t TreeBytes(const std::wstring& root, uint64_t& files) {
  uint64_t bytes = 0;
  files = 0;
  CountTree(root, files, bytes);
  return bytes;
}

}  // namespace bench
