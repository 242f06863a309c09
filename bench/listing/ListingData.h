#pragma once
// The directories the folder benchmarks list: 100,000 and 200,000 empty files below the sandbox,
// made by the build on the Linux side (make-files.sh) and kept between runs.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSandbox.h"

namespace listingbench {

inline std::wstring FileName(int i) {
  wchar_t name[32];
  swprintf(name, 32, L"file-%06d.%ls", i, (i % 3) ? L"dat" : L"txt");
  return name;
}

// The directory of count files; the build makes it (make-files.sh), since making that many files
// through the system one by one takes far longer than the benchmark.
inline std::wstring EnsureFiles(int count) {
  std::wstring dir = bench::SandboxRoot() + L"\\bench-folders-" + std::to_wstring(count);
  if (GetFileAttributesW((dir + L"\\complete").c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "%ls is missing: build the benchmark (make-files.sh makes it)\n", dir.c_str());
    std::exit(1);
  }
  return dir;
}

// The baseline: a bare FindFirstFileW/FindNextFileW loop over the directory.
inline int BareListing(const std::wstring& dir) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (fd.cFileName[0] != L'.') ++n;
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return n;
}

}  // namespace listingbench
