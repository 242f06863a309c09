// Direct deletions through the file system service - with its check that no file is a link in
// disguise, which under Wine resolves each file's final path (its folder's only where the file's
// path does not resolve to itself) - against
// DeleteFileW of the same files. 2,000 files of 1 KB in 20 folders; the sides alternate per
// folder.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchSandbox.h"
#include "BenchFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Holder.h"

namespace {

const int kFolders = 20, kFiles = 100;

std::wstring Name(const std::wstring& dir, int i) { return dir + L"\\file" + std::to_wstring(i) + L".bin"; }

bool MakeFolder(const std::wstring& dir) {
  static char data[1024];
  CreateDirectoryW(dir.c_str(), nullptr);
  for (int i = 0; i < kFiles; ++i) {
    HANDLE h = CreateFileW(Name(dir, i).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(h, data, sizeof data, &written, nullptr);
    CloseHandle(h);
  }
  return true;
}

}  // namespace

int main() {
  RefPtr<FileSystem> fs;
  fs.Attach(new FileSystem());
  std::wstring root = bench::SandboxRoot() + L"\\bench-delete-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  double project = 0, baseline = 0;
  bool ok = bench::AlternateInFolders(
      root, kFolders, MakeFolder,
      [&](bool projectSide, const std::wstring& dir) {
        for (int i = 0; i < kFiles; ++i) {
          Result r;
          if (projectSide) fs->DeleteFile(r, Name(dir, i).c_str(), false, false);
          else if (!DeleteFileW(Name(dir, i).c_str())) r = Result::Error();
          if (r.status != Result::StatusSuccess) return false;
        }
        return true;
      },
      project, baseline);
  fs->DeleteDirectoryTree(root.c_str());
  if (!ok) {
    std::fprintf(stderr, "a file could not be deleted\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
