#pragma once
// The rounds of the big-file copy benchmarks: a source file made in the sandbox, the project's
// stream copy, and passes that alternate which side copies first. Each copy writes a new target,
// which is checked for its size and deleted before the next; each side is run once untimed first,
// which warms the cache and pays one-time costs alike.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "foundation/File.h"
#include "foundation/Holder.h"
#include "foundation/ProgressCallback.h"

namespace bench {

inline bool MakeBigFile(const std::wstring& path, uint64_t size) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<unsigned char> block(1 << 20);
  bool ok = true;
  for (uint64_t done = 0; ok && done < size; done += block.size()) {
    for (size_t i = 0; i < block.size(); i += 64) block[i] = static_cast<unsigned char>((done >> 20) + i);
    DWORD w = 0;
    ok = WriteFile(h, block.data(), static_cast<DWORD>(block.size()), &w, nullptr) && w == block.size();
  }
  CloseHandle(h);
  return ok;
}

inline uint64_t FileSizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

// InStream::CopyTo from file to file, with progress or without (null).
inline bool StreamCopy(const std::wstring& from, const std::wstring& to, StreamProgressCallback* progress) {
  RefPtr<File> src, dst;
  src.Attach(new File());
  dst.Attach(new File());
  Result r;
  src->Open(r, String(from.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (r.status != 0) return false;
  dst->Open(r, String(to.c_str()), GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (r.status != 0) return false;
  src->CopyTo(r, *dst, src->Size_Get(), progress);
  bool ok = r.status == 0;
  dst->Close(r);
  return ok;
}

// One side's copy from source to target; it stores the seconds its copy took and answers whether
// the copy worked.
using CopySide = std::function<bool(const std::wstring& source, const std::wstring& target, double& seconds)>;

// A side whose whole call is timed.
inline CopySide Timed(std::function<bool(const std::wstring&, const std::wstring&)> copy) {
  return [copy](const std::wstring& source, const std::wstring& target, double& seconds) {
    bool ok = false;
    seconds = Time([&] { ok = copy(source, target); });
    return ok;
  };
}

// Makes a source of size bytes in a folder named after the benchmark, runs three passes and
// reports; the exit status of the benchmark.
inline int RunCopyBench(const wchar_t* name, uint64_t size, const CopySide& project, const CopySide& baseline) {
  std::wstring dir = SandboxRoot() + L"\\bench-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  std::wstring src = dir + L"\\source.bin", dst = dir + L"\\target.bin";
  int status = 0;
  if (!MakeBigFile(src, size)) {
    std::fprintf(stderr, "cannot make the source file\n");
    status = 1;
  } else {
    double warm = 0;
    project(src, dst, warm);
    DeleteFileW(dst.c_str());
    baseline(src, dst, warm);
    DeleteFileW(dst.c_str());
    double projectTotal = 0, baselineTotal = 0;
    bool ok = true;
    for (int pass = 0; pass < 3 && ok; ++pass) {
      for (int side = 0; side < 2 && ok; ++side) {
        bool projectSide = (pass + side) % 2 == 0;
        double t = 0;
        ok = (projectSide ? project : baseline)(src, dst, t) && FileSizeOf(dst) == size;
        DeleteFileW(dst.c_str());
        (projectSide ? projectTotal : baselineTotal) += t;
      }
    }
    if (!ok) {
      std::fprintf(stderr, "a copy failed\n");
      status = 1;
    } else {
      Report(projectTotal, baselineTotal);
    }
  }
  DeleteFileW(dst.c_str());
  DeleteFileW(src.c_str());
  RemoveDirectoryW(dir.c_str());
  return status;
}

}  // namespace bench
