// The commands that delete, rename and create folders: each fills an operation record from the
// active list or panel and starts the task; the task asks its own questions. Delete confirms in
// the task's dialog, rename in place edits the row's name in the list, which raises Rename again
// with the accepted text, and a new folder's name is asked here.
#include "settings/texts/LangGui.h"
#include "controls/InputDlg.h"
#include "controls/commands/Command.h"
#include "folders/FolderBase.h"
#include "folders/FolderDirectory.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderListView.h"
#include "shell/CmdManager.h"
#include "shell/KorvaneForm.h"

bool CmdManager::ExecuteDeleteCommand(CmdType id, const CommandArgs& args, const Targets& t) {
  switch (id) {
    case CmdType::DelToBin:
    case CmdType::DelDirectly:
      DeleteSelection(t.List, id == CmdType::DelToBin);
      return true;
    case CmdType::Rename:
      RenameSelection(t.List, args);
      return true;
    case CmdType::NewDirectory:
      NewDirectoryIn(t.Panel);
      return true;
    default:
      return false;
  }
}

void CmdManager::SelectionPaths(FolderListBase* list, HeapedBoxList<FolderPath>& paths) {
  if (!list) return;
  // The list's own selection leaves out its parent row: the shown folder is never a source.
  FolderListBase::SelectedFolderList& selected = list->SelectedFolders_Get();
  for (int i = 0; i < selected.Count_Get(); ++i)
    if (FolderBase* folder = selected.Item_Get(i)) folder->Path_Get(paths.InsertNew(paths.Count_Get())->value);
}

void CmdManager::DeleteSelection(FolderListBase* list, bool toRecycleBin) {
  OperTaskManager* tasks = OperTaskManager::Instance();
  if (!tasks) return;
  OperTaskParams params;
  SelectionPaths(list, params.SourcePaths);
  params.ToRecycleBin = toRecycleBin;
  tasks->Delete(params);
}

void CmdManager::RenameSelection(FolderListBase* list, const CommandArgs& args) {
  FolderBase* folder = args.Source.Folder_Get();
  if (!folder) {
    // Lists other than the folder list view have no editor and ignore the command; with several
    // rows selected the command stands disabled, and its key does nothing either.
    auto* view = dynamic_cast<FolderListView*>(list);
    if (!view || view->SelectedFolders_Get().Count_Get() != 1) return;
    view->StartRename(view->SelectedFolders_Get().Item_Get(0));
    return;
  }
  OperTaskManager* tasks = OperTaskManager::Instance();
  if (!tasks || !folder->IsModifiable()) return;
  OperTaskParams params;
  folder->Path_Get(params.SourcePaths.InsertNew(0)->value);
  params.Name = args.Params;
  tasks->Rename(params);
}

void CmdManager::NewDirectoryIn(FolderBrowser* panel) {
  OperTaskManager* tasks = OperTaskManager::Instance();
  LangGui* texts = LangGui::Instance();
  FolderDirectory* folder = panel ? panel->CurrentFolder_Get() : nullptr;
  if (!tasks || !texts || !folder || !folder->CanCreateDir()) return;
  ObjectId panelId = panel->ObjectId_Get();
  FolderPtr keep(folder);
  // The folder may go while the question is open: its path is taken first.
  OperTaskParams params;
  folder->Path_Get(params.TargetPath);
  RefPtr<InputDlg> dialog;
  dialog.Attach(new InputDlg());
  InputDlg::QueryParam* row = dialog->AddQuery(texts->Operate.NewDirectory.Text_Get().Text(), L"");
  if (!dialog->Execute(KorvaneForm::MainInstance(), L"")) return;
  params.Name = row->Value;
  tasks->CreateDirectory(params);
  // The folder is made by the time the task returns; its row follows with the next listing, and
  // the cursor goes onto it as a user who just named it expects.
  panel = ObjectIndex::Find<FolderBrowser>(panelId);
  FolderDirectory* made = params.Name.IsEmpty() ? nullptr : folder->Children.FindDir(params.Name.Text());
  if (panel && made && panel->CurrentFolder_Get() == folder) panel->List->View_Get()->SelectLater(made);
}
