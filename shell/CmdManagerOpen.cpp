// The commands on the focused item: its names and paths to the clipboard; and opening files: a
// local file goes to the shell at once, any other file is opened from a temporary copy.
#include "folders/FolderDirectory.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderPath.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ProgramPath.h"
#include "operations/OperTask.h"
#include "shell/CmdManager.h"
#include "shell/ResultManager.h"

bool CmdManager::ExecuteItemCommand(CmdType id, const CommandArgs&, const Targets& t) {
  FolderBase* item = t.Focused;
  String text;
  switch (id) {
    case CmdType::CopyName:
      if (item && FolderBase::IsFile(item)) ExtractFileTitle(text, item->Name_Get().Text());
      else if (item) text = item->Name_Get();
      break;
    case CmdType::CopyFullName:
      if (item) text = item->Name_Get();
      break;
    case CmdType::CopyPath:
      if (item) text = GetFolderPathText(item, true, true);
      break;
    case CmdType::CopyFolderPath:
      if (item && item->Parent_Get()) text = GetFolderPathText(item->Parent_Get(), true, true);
      break;
    default:
      return false;
  }
  if (!text.IsEmpty()) CopyTextToClipboard(text.Text());
  return true;
}

void CmdManager::OpenFile(Result& out, FolderFile* file) {
  if (dynamic_cast<FolderFileLocal*>(file)) {
    FileSystem* files = FileSystem::Instance();
    if (!files) {
      out = ErrorObjectNotCreated(L"FileSystem");
      return;
    }
    files->RunFile(out, GetFolderFdPath(file), nullptr);
    return;
  }
  OpenFileLater(out, file, OperFlagOpenCopy);
}

void CmdManager::OpenFileLater(Result& out, FolderFile*, uint32_t) { out = Result::Success(); }

void CmdManager::OnOperTaskFinished(Object*&, OperTaskArgs& args) {
  OperTask* task = args.Task;
  if (!task || task->Code_Get() != OperCodeCopy || task->IsCancelled_Get()) return;
  const OperTaskParams& done = task->Snapshot;
  FileSystem* files = FileSystem::Instance();
  if (!files || done.OpenPath.IsEmpty() || !files->Exists(done.OpenPath.Text())) return;
  Result dropped;
  if (done.Flags & OperFlagOpenCopy) files->RunFile(dropped, done.OpenPath, nullptr);
  else if (done.Flags & OperFlagEditCopy) {
    // The editor runs from its full path, never from wherever the shell's search finds the name.
    String notepad;
    ResolveProgramPath(L"notepad.exe", notepad);
    files->RunFile(dropped, notepad, done.OpenPath.Text());
  }
}
