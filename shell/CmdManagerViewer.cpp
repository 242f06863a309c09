// The viewer and multi-rename commands: the focused file in a viewer tab of the other panel, the
// view modes of the active viewer, and a new multi-rename tab filled with the selected files.
#include "controls/commands/ToolsCtrl.h"
#include "folders/FolderBase.h"
#include "folders/FolderFile.h"
#include "folders/FolderFileLocal.h"
#include "panels/FolderListBase.h"
#include "shell/CmdManager.h"
#include "tools/MultiRenameTool.h"
#include "tools/ViewerTool.h"

bool CmdManager::ExecuteViewerCommand(CmdType id, const Targets& t) {
  int mode = 0;
  switch (id) {
    case CmdType::View:
      ViewFocused(t);
      return true;
    case CmdType::MultiRename:
      MultiRenameSelection(t);
      return true;
    case CmdType::ViewerAuto: mode = ViewerTool::ModeAutomatic; break;
    case CmdType::ViewerText: mode = ViewerTool::ModeText; break;
    case CmdType::ViewerHex: mode = ViewerTool::ModeHex; break;
    case CmdType::ViewerImage: mode = ViewerTool::ModeImage; break;
    default:
      return false;
  }
  if (t.Viewer) t.Viewer->ViewMode_Set(mode);
  return true;
}

void CmdManager::ViewFocused(const Targets& t) {
  ToolsCtrl* other = t.PreviousContainer;
  FolderBase* file = t.Focused;
  if (!FolderBase::IsFile(file) || !t.Tool || !other) return;
  // The other panel's viewer of this file, or of a copy of it, is shown again; else a new one comes.
  ViewerTool* viewer = nullptr;
  for (int i = 0; i < other->Tools_Get().Count_Get() && !viewer; ++i) {
    auto* candidate = dynamic_cast<ViewerTool*>(other->Tools_Get().Item_Get(i));
    if (candidate && candidate->Shows(file)) viewer = candidate;
  }
  auto* remote = dynamic_cast<FolderFile*>(file);
  // An archive entry or a file of a site is read from a copy of its own, shown once it is made: a
  // viewer that shows that copy, or waits for it, needs none again while the entry is as it was
  // copied. An entry that changed since gets a new copy in the same viewer.
  bool local = dynamic_cast<FolderFileLocal*>(file) != nullptr;
  CmdManager* self = Instance();
  bool copied = viewer && !local && viewer->ShowsCopyOfUnchanged(file) &&
                (viewer->File_Get() || (self && self->WaitsForCopy(viewer)));
  if (!viewer) viewer = dynamic_cast<ViewerTool*>(other->AddTool(ToolTypeViewer));
  if (!viewer) return;
  if (!copied) viewer->File_Set(local ? file : nullptr);
  viewer->Locked_Set(true);
  other->ActivateTool(viewer);
  if (!local && remote && !copied) ViewCopy(viewer, remote);
}

void CmdManager::MultiRenameSelection(const Targets& t) {
  FolderListBase* list = t.List;
  bool selection = list && list->SelectedFolders_Get().Count_Get() > 0;
  // With a file focused in a list, the tab goes to the other panel; else into the active one.
  bool toOther = FolderBase::IsFile(t.Focused) && t.Tool && t.PreviousContainer && selection;
  ToolsCtrl* target = toOther ? t.PreviousContainer : t.Container;
  if (!target) return;
  auto* tool = dynamic_cast<MultiRenameTool*>(target->AddTool(ToolTypeMultiRename));
  if (!tool) return;
  target->ActivateTool(tool);
  if (selection) tool->List->AddItems(list->SelectedFolders_Get());
}
