// Copy (F5) and Move (F6): from keys, menus and toolbars the active list's selection goes to the
// folder of the panel on the other side; a drop names its own target and items. Pack, unpack,
// split and combine take the same selection and folder. The task asks
// the user to confirm the target and says itself what is missing, so the operation starts in
// every case.
#include "folders/FolderDirectory.h"
#include "folders/FolderPath.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderListBase.h"
#include "shell/CmdManager.h"

void CmdManager::CopyMoveParams(const CommandArgs& args, const FolderPtrList& selection, FolderDirectory* otherFolder,
                                OperTaskParams& params) {
  bool target = !args.Target.IsEmpty();
  bool items = args.Items.Count_Get() > 0;
  if (target && items) {
    params.TargetPath = args.Target->Path_Get();
    GetFolderPaths(args.Items, params.SourcePaths);
  } else if (!target && !items) {
    GetFolderPaths(selection, params.SourcePaths);
    if (otherFolder) params.TargetPath = otherFolder->Path_Get();
  }
}

bool CmdManager::ExecuteCopyMoveCommand(CmdType id, const CommandArgs& args, const Targets& t) {
  bool archiveOrParts = id == CmdType::Pack || id == CmdType::Unpack || id == CmdType::SplitFile ||
                        id == CmdType::CombineFiles;
  if (archiveOrParts) {
    // The active list's selection to the other panel's folder; split and combine need both.
    FolderDirectory* otherFolder = t.OtherPanel ? t.OtherPanel->CurrentFolder_Get() : nullptr;
    bool parts = id == CmdType::SplitFile || id == CmdType::CombineFiles;
    if (!t.List || (parts && !otherFolder)) return true;
    OperTaskParams params;
    SelectionPaths(t.List, params.SourcePaths);
    if (otherFolder) params.TargetPath = otherFolder->Path_Get();
    if (OperTaskManager* tasks = OperTaskManager::Instance()) {
      if (id == CmdType::Pack) tasks->Pack(params);
      else if (id == CmdType::Unpack) tasks->Unpack(params);
      else if (id == CmdType::SplitFile) tasks->Split(params);
      else tasks->Combine(params);
    }
    return true;
  }
  if (id != CmdType::Copy && id != CmdType::Move) return false;
  FolderPtrList selection;
  if (t.List) {
    auto& selected = t.List->SelectedFolders_Get();
    for (int i = 0; i < selected.Count_Get(); ++i) selection.Add(selected.Item_Get(i));
  }
  OperTaskParams params;
  CopyMoveParams(args, selection, t.OtherPanel ? t.OtherPanel->CurrentFolder_Get() : nullptr, params);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) {
    if (id == CmdType::Copy) tasks->Copy(params);
    else tasks->Move(params);
  }
  return true;
}
