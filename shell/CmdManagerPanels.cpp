// The commands on the active panel: the path lists, the history, going up or to the root with the
// folder left focused, and showing the active panel's folder in the other panel.
#include "controls/FolderSelectionManager.h"
#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "panels/FolderListView.h"
#include "shell/CmdManager.h"
#include "services/FolderHotlistManager.h"

namespace {

// The panel shows the target, and the folder it came from (or the ancestor of it that is a child
// of the target) is focused in its list once the rows are there.
void NavigateFocusing(FolderBrowser* panel, FolderDirectory* target) {
  FolderPtr old(panel->CurrentFolder_Get());
  FolderPtr keep(target);
  panel->Navigate(target);
  FolderBase* from = old.Folder_Get();
  if (!from || !target) return;
  while (from->Parent_Get() && from->Parent_Get() != target) from = from->Parent_Get();
  panel->List->View_Get()->SelectLater(from);
}

}  // namespace

void CmdManager::ResolvePanels(Targets& t) {
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) {
    t.Panel = panels->Active_Get();
    t.OtherPanel = panels->OtherSide_Get();
    // A list that is no panel's (a search tab's hits) stands in for the panel its tab hides: the
    // panel across is the one on the side opposite the list's own, not the active panel's.
    FolderSelectableManager* selectable = FolderSelectableManager::Instance();
    uint32_t side = 0;
    bool inPanel = false;
    for (Widget* w = selectable ? dynamic_cast<Widget*>(selectable->Active_Get()) : nullptr; w; w = w->GetParent()) {
      inPanel = inPanel || dynamic_cast<FolderBrowser*>(w) != nullptr;
      GuiCtrl* ctrl = dynamic_cast<GuiCtrl*>(w);
      if (!side && ctrl) side = ctrl->Side_Get();
    }
    if (side != 0 && !inPanel) t.OtherPanel = panels->GetBySide(side == 1 ? 2 : 1);
  }
}

void CmdManager::ResolvePanelStates(const Targets& t, bool& panel, bool& back, bool& forward, bool& up,
                                    bool& createDir) {
  FolderBrowser* active = t.Panel;
  panel = active != nullptr;
  if (!active) return;
  back = active->History.Index > 0;
  forward = active->History.Index < active->History.Count_Get() - 1;
  up = active->List->CanGoUp();
  FolderDirectory* folder = active->CurrentFolder_Get();
  createDir = folder && folder->CanCreateDir();
}

void CmdManager::ResolveNavigatorStates(const Targets& t, bool& folders, bool& favorites) {
  folders = t.Panel && t.Panel->ShowFolderNavigator;
  favorites = t.Panel && t.Panel->ShowFavoritesNavigator;
}

bool CmdManager::ExecutePanelCommand(CmdType id, const CommandArgs&, const Targets& t) {
  FolderBrowser* panel = t.Panel;
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  switch (id) {
    case CmdType::ShowPathList:
      if (panel) panel->DropDownPathList();
      return true;
    case CmdType::ShowLeftPathList:
    case CmdType::ShowRightPathList:
      if (FolderBrowser* side = panels ? panels->GetBySide(id == CmdType::ShowLeftPathList ? 1 : 2) : nullptr)
        side->DropDownPathList();
      return true;
    case CmdType::GotoPrevDir:
    case CmdType::GotoNextDir:
      if (panel)
        if (FolderDirectory* folder = id == CmdType::GotoPrevDir ? panel->History.Back() : panel->History.Forward())
          panel->Navigate(folder);
      return true;
    case CmdType::GotoUpper: {
      FolderDirectory* current = panel ? panel->CurrentFolder_Get() : nullptr;
      if (current && current->Parent_Get() && panel->List->CanGoUp()) NavigateFocusing(panel, current->Parent_Get());
      return true;
    }
    case CmdType::GotoRoot: {
      if (!panel) return true;
      FolderDirectory* current = panel->CurrentFolder_Get();
      FolderDirectory* target = RootFolders::ThreadDesktop_Get();
      if (current && current->Parent_Get())
        if (auto* drive = dynamic_cast<FolderDirectory*>(current->Parent_Get()->Drive_Get())) target = drive;
      if (target) NavigateFocusing(panel, target);
      return true;
    }
    case CmdType::EqualFolders:
      if (panel && t.OtherPanel) t.OtherPanel->Navigate(panel->CurrentFolder_Get());
      return true;
    case CmdType::FolderNavigator:
      if (panel) panel->FolderNavigator_Set(!panel->ShowFolderNavigator);
      return true;
    case CmdType::FavoritesNavigator:
      if (panel) panel->FavoritesNavigator_Set(!panel->ShowFavoritesNavigator);
      return true;
    case CmdType::FolderHotlist:
      // The popup waits until this command has finished.
      if (panel)
        if (FolderHotlistManager* hotlist = FolderHotlistManager::Instance()) hotlist->RequestPopup();
      return true;
    default:
      return false;
  }
}
