// Copy targets of 1 KB made through the folder model - created and opened in one step, written,
// given times and attributes on the open stream, closed - against the same work in plain Win32
// calls (CreateFileW, WriteFile, SetFileTime, SetFileInformationByHandle, CloseHandle). 2,000
// files in 20 folders; the sides alternate per folder, each into fresh folders of its own.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchSandbox.h"
#include "BenchFolders.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileStream.h"
#include "foundation/FileSystem.h"

namespace {

// Every name and timestamp is the same on both sides, so the two differ only in the calls they
// make.
const int kFolders = 20, kFiles = 100;
char gData[1024];

std::wstring Name(int i) { return L"file" + std::to_wstring(i) + L".bin"; }

// One folder object creates all kFiles files in dir, and the first failed create or write returns
// false; the smart pointers release the stream and folder on that path too.
bool ProjectFolder(const std::wstring& dir) {
  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  folder->Refresh(true);
  FileDirInfo info;
  info.Attributes = FILE_ATTRIBUTE_ARCHIVE;
  info.LastWriteTime = DateTime::Make(2020, 1, 2, 3, 4, 5);
  for (int i = 0; i < kFiles; ++i) {
    info.Name.Assign(Name(i).c_str());
    // Declared inside the loop, so each file begins with a fresh status and an empty stream
    // pointer.
    Result r;
    RefPtr<FolderFileStream> stream;
    folder->CreateAndOpenFile(r, info, stream);
    if (r.status != Result::StatusSuccess) return false;
    stream->Write(r, gData, sizeof gData);
    if (r.status != Result::StatusSuccess) return false;
    // The fixed time goes on after the data, so the write cannot replace it with the current time.
    stream->SetFileTimes(r, nullptr, nullptr, &info.LastWriteTime);
    stream->SetAttributes(r, info.Attributes);
    stream->Close(r);
  }
  return true;
}

bool BaselineFolder(const std::wstring& dir) {
  FILETIME when;
  DateTime::ToFileTime(DateTime::Make(2020, 1, 2, 3, 4, 5), when);
  for (int i = 0; i < kFiles; ++i) {
    // CREATE_NEW fails on a name that exists, so dir must not hold files from an earlier round.
    HANDLE h = CreateFileW((dir + L"\\" + Name(i)).c_str(), 0x12019F, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, gData, sizeof gData, &written, nullptr);
    SetFileTime(h, nullptr, nullptr, &when);
    FILE_BASIC_INFO basic;
    // A zero time in FILE_BASIC_INFO means "leave unchanged", so the write time set just above
    // survives this call.
    ZeroMemory(&basic, sizeof basic);
    basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(h);
    // Checked after CloseHandle, so a failed or short write does not leave the handle open.
    if (!ok || written != sizeof gData) return false;
  }
  return true;
}

}  // namespace

int main() {
  RefPtr<FileSystem> fs;
  fs.Attach(new FileSystem());
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  // The process id keeps the folders of two simultaneous runs apart.
  std::wstring root = bench::SandboxRoot() + L"\\bench-targets-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  double project = 0, baseline = 0;
  bool ok = bench::AlternateInFolders(
      root, kFolders, [](const std::wstring& dir) { return CreateDirectoryW(dir.c_str(), nullptr) != FALSE; },
      [](bool projectSide, const std::wstring& dir) { return projectSide ? ProjectFolder(dir) : BaselineFolder(dir); },
      project, baseline);
  // Removes the tree before ok is looked at, so a failed run cleans up too.
  fs->DeleteDirectoryTree(root.c_str());
  if (!ok) {
    std::fprintf(stderr, "a target could not be made\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
