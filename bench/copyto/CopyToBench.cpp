// InStream::CopyTo from file to file against the system's CopyFileW, on a 512 MB file made in the
// sandbox.
#include <windows.h>

#include "BenchFileCopy.h"

int main() {
  return bench::RunCopyBench(
      L"copyto", 512ull << 20,
      bench::Timed([](const std::wstring& from, const std::wstring& to) { return bench::StreamCopy(from, to, nullptr); }),
      bench::Timed([](const std::wstring& from, const std::wstring& to) {
        return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
      }));
}
