// The commands on the focused item: its names and paths to the clipboard; and opening files: a
// local file goes to the shell at once, any other file is opened from a temporary copy.
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/ButtonsMessageBox.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpFd.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ProgramPath.h"
#include "foundation/ReportWatch.h"
#include "foundation/TempFilesManager.h"
#include "operations/OperTask.h"
#include "operations/OperTaskManager.h"
#include "shell/CmdManager.h"
#include "shell/KorvaneForm.h"
#include "shell/ResultManager.h"
#include "shell/RunnableFileTypes.h"
#include "tools/ViewerTool.h"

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
    case CmdType::Edit:
      EditItem(item);
      return true;
    default:
      return false;
  }
  if (!text.IsEmpty()) CopyTextToClipboard(text.Text());
  return true;
}

void CmdManager::OpenFile(Result& out, FolderFile* file) {
  if (dynamic_cast<FolderFileLocal*>(file)) {
    RunFile(out, GetFolderFdPath(file), nullptr);
    return;
  }
  OpenFileLater(out, file, OperFlagOpenCopy);
}



namespace {

// The copy's question before it is opened; true when the answer is Yes.
bool AllowedToRun(const String& name) {
  LangGui* texts = LangGui::Instance();
  String question = texts ? texts->Operate.AskUnpackAndExecute.Text_Get() : String(L"\"%s\"");
  question.ReplaceFirstS(name.Text());
  RefPtr<ConfirmDialog> box;
  box.Attach(new ConfirmDialog());
  return box->Show(OperAnswerYes | OperAnswerNo | OperAnswerCancel, question.Text(), KorvaneForm::MainInstance(), -1) ==
         OperAnswerYes;
}

void RunWithSystem(Result& out, const String& path, const wchar_t* arguments) {
  FileSystem* files = FileSystem::Instance();
  if (!files) {
    out = ErrorObjectNotCreated(L"FileSystem");
    return;
  }
  files->RunFile(out, path, arguments);
}

}  // namespace

void (*CmdManager::RunFile)(Result& out, const String& path, const wchar_t* arguments) = &RunWithSystem;

void CmdManager::EditFile(Result& out, const String& path) {
  // The editor runs from its full path, never from wherever the shell's search finds the name;
  // the file's path is one quoted argument, blanks and all.
  String editor;
  ResolveProgramPath(L"notepad.exe", editor);
  Strings arguments;
  arguments.Add(path.Text());
  RunFile(out, editor, QuoteArguments(arguments).Text());
}

void CmdManager::EditItem(FolderBase* item) {
  Result result;
  if (dynamic_cast<FolderFileLocal*>(item)) {
    EditFile(result, GetFolderFdPath(item));
    // The run reports its own failures.
    return;
  }
  auto* file = dynamic_cast<FolderFile*>(item);
  if (!file) return;
  OpenFileLater(result, file, OperFlagEditCopy);
  result.Report();
}

void CmdManager::OpenFileLater(Result& out, FolderFile* file, uint32_t mode, String* copyPath) {
  out = Result::Success();
  bool archived = dynamic_cast<FolderArcItemFile*>(file) != nullptr;
  if (!archived && !dynamic_cast<FolderFtpFile*>(file)) return;
  TempFilesManager* temp = TempFilesManager::Instance();
  OperTaskManager* tasks = OperTaskManager::Instance();
  if (!tasks) return;
  OperTaskParams params;
  String path = temp ? temp->MakeTempFilePath(file->Name_Get().Text()) : String();
  if (path.IsEmpty()) {
    out = ErrorObjectNotCreated(L"temporary folder");
    return;
  }
  ExtractFileName(params.Name, path.Text());
  params.Flags |= mode | OperFlagNoDialog;
  params.OpenPath = path;
  String folderPath = GetParentDir(path.Text());
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(folderPath.Text());
  // A folder object may stand for a path that is not there; the copy needs the folder itself.
  if (!dynamic_cast<FolderDirectory*>(folder.Folder_Get()) || !FileSystem::Instance() ||
      !FileSystem::Instance()->Exists(folderPath.Text()) || FileSystem::Instance()->FileExists(folderPath.Text())) {
    out = ErrorCantOpenFolder(folderPath.Text());
    return;
  }
  folder.Folder_Get()->Path_Get(params.TargetPath);
  file->Path_Get(params.SourcePaths.InsertNew(0)->value);
  // A file that starts code is asked about whatever the setting and wherever it comes from: a
  // program from a site would otherwise run the moment its copy lands. Editing runs nothing.
  bool runnable = (mode & OperFlagOpenCopy) && IsRunnableFileName(params.Name.Text());
  GuiConfig* config = GuiConfig::Instance();
  // A copy to be viewed runs nothing: there is nothing to ask.
  bool confirmArchived = archived && !(mode & OperFlagViewCopy) && config && config->Archives->ConfirmToRunPackedFile->Value_Get();
  if ((runnable || confirmArchived) && !AllowedToRun(file->Name_Get())) {
    out = Result::Cancelled();
    return;
  }
  if (copyPath) *copyPath = path;
  tasks->Copy(params);
}

void CmdManager::ViewCopy(ViewerTool* viewer, FolderFile* file) {
  CmdManager* self = Instance();
  if (!self || !viewer) return;
  String copyPath;
  Result result;
  // Viewers closed while they waited wait no more, and this one waits only for its newest copy: an
  // older one that ends later is not shown over it.
  for (int i = self->_waitingViewers.Count_Get() - 1; i >= 0; --i)
    if (!ObjectIndex::Find(self->_waitingViewers[i].Viewer) || self->_waitingViewers[i].Viewer == viewer->ObjectId_Get())
      self->_waitingViewers.Items().RemoveAt(i);
  // The viewer waits before the copy starts: a copy may end before Copy returns.
  HeapedBox<WaitingViewer>* waiting = self->_waitingViewers.InsertNew(self->_waitingViewers.Count_Get());
  waiting->value.Viewer = viewer->ObjectId_Get();
  OpenFileLater(result, file, OperFlagViewCopy, &copyPath);
  if (result.status != Result::StatusSuccess || copyPath.IsEmpty()) {
    self->_waitingViewers.Items().RemoveAt(self->_waitingViewers.Items().IndexOf(waiting));
    result.Report();
    return;
  }
  waiting->value.CopyPath = copyPath;
  waiting->value.Source.From(file);
  viewer->CopySource_Set(waiting->value.Source);
}

bool CmdManager::WaitsForCopy(ViewerTool* viewer) {
  for (int i = 0; viewer && i < _waitingViewers.Count_Get(); ++i)
    if (_waitingViewers[i].Viewer == viewer->ObjectId_Get()) return true;
  return false;
}

void CmdManager::OnOperTaskFinished(Object*&, OperTaskArgs& args) {
  OperTask* task = args.Task;
  if (!task || task->Code_Get() != OperCodeCopy) return;
  const OperTaskParams& done = task->Snapshot;
  FileSystem* files = FileSystem::Instance();
  // Only a file is opened: a folder of that name is not the copy.
  bool made = !task->IsCancelled_Get() && files && !done.OpenPath.IsEmpty() && files->FileExists(done.OpenPath.Text());
  if (done.Flags & OperFlagViewCopy) {
    ShowViewedCopy(done.OpenPath, made);
    return;
  }
  if (!made) return;
  // What the run reports itself is not said twice; any other failure is said once.
  Result result;
  int reported = 0;
  {
    ReportWatch watch;
    if (done.Flags & OperFlagOpenCopy) RunFile(result, done.OpenPath, nullptr);
    else if (done.Flags & OperFlagEditCopy) EditFile(result, done.OpenPath);
    reported = watch.Count_Get();
  }
  if (result.status != Result::StatusSuccess && reported == 0) result.Report();
}

void CmdManager::ShowViewedCopy(const String& copyPath, bool made) {
  ViewerTool* viewer = nullptr;
  ViewerCopySource source;
  for (int i = _waitingViewers.Count_Get() - 1; i >= 0; --i) {
    if (!_waitingViewers[i].CopyPath.Equals(copyPath.Text())) continue;
    viewer = ObjectIndex::Find<ViewerTool>(_waitingViewers[i].Viewer);
    source = _waitingViewers[i].Source;
    _waitingViewers.Items().RemoveAt(i);
    break;
  }
  if (!viewer || !made) return;
  FolderPtr copy(RootFolders::ThreadDesktop_Get()->LocalFolderFromText(copyPath.Text()));
  if (!dynamic_cast<FolderFileLocal*>(copy.Folder_Get())) return;
  viewer->File_Set(copy.Folder_Get());
  // The tab stands for the entry it shows a copy of, so that viewing the entry again finds it.
  viewer->CopySource_Set(source);
  viewer->Locked_Set(true);
}
