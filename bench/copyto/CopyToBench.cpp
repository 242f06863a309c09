// InStream::CopyTo from file to file against the system's CopyFileW, on a 512 MB file made in the
// sandbox. Both copies read the same (cached) source and write a new target, which is deleted
// before the next copy; the order alternates within the round so neither side always goes first.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "foundation/File.h"
#include "foundation/Holder.h"

namespace {

const uint64_t kSize = 512ull << 20;

bool MakeSource(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<unsigned char> block(1 << 20);
  bool ok = true;
  for (uint64_t done = 0; ok && done < kSize; done += block.size()) {
    for (size_t i = 0; i < block.size(); i += 64) block[i] = static_cast<unsigned char>((done >> 20) + i);
    DWORD w = 0;
    ok = WriteFile(h, block.data(), static_cast<DWORD>(block.size()), &w, nullptr) && w == block.size();
  }
  CloseHandle(h);
  return ok;
}

bool ProjectCopy(const std::wstring& from, const std::wstring& to) {
  RefPtr<File> src, dst;
  src.Attach(new File());
  dst.Attach(new File());
  Result r;
  src->Open(r, String(from.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (r.status != 0) return false;
  dst->Open(r, String(to.c_str()), GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (r.status != 0) return false;
  src->CopyTo(r, *dst, src->Size_Get(), nullptr);
  bool ok = r.status == 0;
  dst->Close(r);
  return ok;
}

uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

}  // namespace

int main() {
  std::wstring dir = bench::SandboxRoot() + L"\\bench-copyto-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  std::wstring src = dir + L"\\source.bin", dst = dir + L"\\target.bin";
  int status = 0;
  if (!MakeSource(src)) {
    std::fprintf(stderr, "cannot make the source file\n");
    status = 1;
  } else {
    // A first copy warms the cache for both sides alike.
    CopyFileW(src.c_str(), dst.c_str(), FALSE);
    DeleteFileW(dst.c_str());
    double project = 0, baseline = 0;
    bool ok = true;
    for (int pass = 0; pass < 3 && ok; ++pass) {
      for (int side = 0; side < 2 && ok; ++side) {
        bool projectSide = (pass + side) % 2 == 0;
        double t = bench::Time([&] {
          ok = projectSide ? ProjectCopy(src, dst) : CopyFileW(src.c_str(), dst.c_str(), FALSE) != 0;
        });
        ok = ok && SizeOf(dst) == kSize;
        DeleteFileW(dst.c_str());
        (projectSide ? project : baseline) += t;
      }
    }
    if (!ok) {
      std::fprintf(stderr, "a copy failed\n");
      status = 1;
    } else {
      bench::Report(project, baseline);
    }
  }
  DeleteFileW(dst.c_str());
  DeleteFileW(src.c_str());
  RemoveDirectoryW(dir.c_str());
  return status;
}
