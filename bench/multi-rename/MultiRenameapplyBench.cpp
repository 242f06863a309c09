// The rename of 5,000 files of one byte in one folder to "IMG_[c]" by the tab's Rename, from the
// click until the task's work has ended, against MoveFileW of each file of a twin folder to the
// same new name. The names come from the tab's preview, untimed.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "MultiRenameBench.h"
#include "operations/OperTaskManager.h"
#include "operations/OperTaskRename.h"

namespace {

const int kFiles = 5000;

// Set by the task's worker, read after the task has finished.
std::atomic<double> renameEnded{0};

// The rename task noting when its work ended: closing its progress window afterwards is left
// out (under Wine without a window manager that waits for a state that never comes).
class TimedRename : public OperTaskRename {
protected:
  void Run() override {
    OperTaskRename::Run();
    renameEnded = bench::Now();
  }
};

class Finished : public Object {
public:
  Finished() { OperTaskManager::Instance()->TaskFinished.Bind(this, &Finished::On); }
  ~Finished() override { OperTaskManager::Instance()->TaskFinished.Unbind(this); }
  void On(Object*&, OperTaskArgs&) { ++count; }
  int count = 0;
};

// Whether dir holds exactly the new names of the pairs.
bool HoldsNewNames(const std::wstring& dir, const std::vector<std::pair<std::wstring, std::wstring>>& pairs) {
  for (const auto& pair : pairs)
    if (GetFileAttributesW((dir + L"\\" + pair.second).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  return true;
}

}  // namespace

int main() {
  std::wstring root = bench::SandboxRoot() + L"\\bench-mr-apply-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  std::wstring taskDir = root + L"\\task", loopDir = root + L"\\loop";
  bool ok = bench::MakeNumberedFiles(taskDir, kFiles) && bench::MakeNumberedFiles(loopDir, kFiles);
  double project = 0, baseline = 0;
  {
    bench::ProgramRun program;
    OperTaskManager* tasks = OperTaskManager::Instance();
    tasks->Creator_Set(OperCodeMultiRename, []() -> OperTask* { return new TimedRename(); });
    bench::ShownTool shown(640, 480);
    MultiRenameTool& tool = *shown.tool;
    ok = ok && bench::AddFolderFiles(tool, taskDir, kFiles);
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    if (ok) {
      bench::SetNamePattern(tool, L"IMG_[c]");
      FolderListBase::FolderList& rows = tool.List->Folders_Get();
      for (int i = 0; i < rows.Count_Get(); ++i)
        pairs.emplace_back(rows.Item_Get(i)->Name_Get().Text(), rows.Item_Get(i)->NewName.Text());
    }
    if (ok) {
      Finished finished;
      renameEnded = 0;
      double started = bench::Now();
      ok = tool.Rename() && testsupport::PumpUntil([&] { return finished.count == 1; }, 3600000);
      project = renameEnded - started;
      testsupport::PumpUntilIdle();
    }
    if (ok) {
      baseline = bench::Time([&] {
        for (const auto& pair : pairs)
          if (!MoveFileW((loopDir + L"\\" + pair.first).c_str(), (loopDir + L"\\" + pair.second).c_str())) ok = false;
      });
    }
    if (ok && !(HoldsNewNames(taskDir, pairs) && HoldsNewNames(loopDir, pairs))) {
      std::fprintf(stderr, "a file does not have its new name\n");
      ok = false;
    }
    tasks->Creator_Set(OperCodeMultiRename, []() -> OperTask* { return new OperTaskRename(); });
  }
  RefPtr<FileSystem> files;
  files.Attach(new FileSystem());
  files->DeleteDirectoryTree(root.c_str());
  if (!ok) {
    std::fprintf(stderr, "the rename failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
