// The delete task removing a folder of 100 folders with 200 files of 1 KB each, directly, its
// progress window shown, from Start until it has finished, against DeleteFileW of every file and
// RemoveDirectoryW of every folder in one loop. The sides alternate which goes first; each gets a
// fresh tree of its own, made untimed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchFolders.h"
#include "BenchSandbox.h"
#include "FolderServices.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Localizable.h"
#include "operations/OperTaskDelete.h"
#include "panels/PanelServiceStack.h"

namespace {

const int kFolders = 100, kFiles = 200;

std::wstring FolderName(const std::wstring& root, int d) { return root + L"\\d" + std::to_wstring(d); }
std::wstring FileName(const std::wstring& dir, int i) { return dir + L"\\file" + std::to_wstring(i) + L".bin"; }

bool MakeTree(const std::wstring& root) {
  static char data[1024];
  if (!CreateDirectoryW(root.c_str(), nullptr)) return false;
  for (int d = 0; d < kFolders; ++d) {
    std::wstring dir = FolderName(root, d);
    if (!CreateDirectoryW(dir.c_str(), nullptr)) return false;
    for (int i = 0; i < kFiles; ++i) {
      HANDLE h = CreateFileW(FileName(dir, i).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      if (h == INVALID_HANDLE_VALUE) return false;
      DWORD written = 0;
      bool ok = WriteFile(h, data, sizeof data, &written, nullptr) && written == sizeof data;
      CloseHandle(h);
      if (!ok) return false;
    }
  }
  return true;
}

// The task as the program runs it once the dialog was answered Yes.
class ConfirmedDelete : public OperTaskDelete {
protected:
  int Confirm() override { return IDYES; }
};

bool TaskDelete(const std::wstring& root) {
  RefPtr<ConfirmedDelete> task;
  task.Attach(new ConfirmedDelete());
  OperTaskParams params;
  params.Code = OperCodeDelete;
  params.ToRecycleBin = false;
  {
    FolderPtr source = RootFolders::ThreadDesktop_Get()->FolderFromText(root.c_str());
    if (source.IsEmpty()) return false;
    source.Folder_Get()->Path_Get(params.SourcePaths.InsertNew(0)->value);
  }
  task->Start(params);
  if (!testsupport::PumpUntil([&] { return task->IsFinished_Get(); })) return false;
  return GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES &&
         task->Progress_Get().OverallDone_Get() == uint64_t(kFolders) * (kFiles + 1) + 1;
}

bool LoopDelete(const std::wstring& root) {
  for (int d = 0; d < kFolders; ++d) {
    std::wstring dir = FolderName(root, d);
    for (int i = 0; i < kFiles; ++i)
      if (!DeleteFileW(FileName(dir, i).c_str())) return false;
    if (!RemoveDirectoryW(dir.c_str())) return false;
  }
  return RemoveDirectoryW(root.c_str()) != 0;
}

}  // namespace

int main() {
  FolderServices* folders = new FolderServices();
  testsupport::ServiceStack services;
  testsupport::AddPanelServices(services);
  std::wstring root = bench::SandboxRoot() + L"\\bench-delete-tree-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  double project = 0, baseline = 0;
  bool ok = bench::AlternateInFolders(
      root, 2, MakeTree,
      [&](bool projectSide, const std::wstring& tree) { return projectSide ? TaskDelete(tree) : LoopDelete(tree); },
      project, baseline);
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  services.Clear();
  delete folders;
  if (!ok) {
    std::fprintf(stderr, "a tree could not be deleted\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
