// Open requests: one binding on the process-wide event hears every list, panel and tool; only a
// request whose sender is a tool is acted on, since a double click in a panel's list arrives once
// from each layer on its way up (list, folder list, panel).
#include "shell/GuiFolderManager.h"

#include <windows.h>

#include <vector>

#include "controls/ToolLayoutBase.h"
#include "controls/commands/ToolsCtrl.h"
#include "folders/FolderArchive.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "foundation/ReportWatch.h"
#include "operations/OperTask.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "panels/FolderListView.h"
#include "shell/ToolsCtrlManager.h"
#include "services/LastUsedHistoryManager.h"

namespace {

// GetKeyState returns a signed 16-bit value whose top bit means the key is down, so a held key
// reads as negative. A value of 1 means only that the key is toggled, and does not count.
bool IsModifierKeyDown() {
  return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0;
}

void Record(FolderBase* item) {
  if (LastUsedHistoryManager* history = LastUsedHistoryManager::Instance()) history->Add(item);
}

// Compares by pointer, so that a folder which is both source and target of a task is refreshed
// once.
void AppendOnce(FolderPtrList& list, FolderBase* folder) {
  for (int i = 0; i < list.Count_Get(); ++i)
    if (list.Item_Get(i) == folder) return;
  list.Add(folder);
}

}  // namespace

GuiFolderManager::GuiFolderManager() {
  IFolderProcessable::ProcessAll().Bind(this, &GuiFolderManager::OnOpenRequest);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Bind(this, &GuiFolderManager::OnTaskFinished);
}

// The open event is process-wide and outlives this object, so the binding has to go, or a later
// request would call into a destroyed manager. The task manager may already be gone, hence the
// check.
GuiFolderManager::~GuiFolderManager() {
  IFolderProcessable::ProcessAll().Unbind(this);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Unbind(this);
}

void GuiFolderManager::OnOpenRequest(Object*&, FolderProcessableArgs& args) {
  if (!args.Folder) return;
  if (auto* tool = dynamic_cast<GuiTool*>(args.Sender)) {
    // The tool is passed both as the place to open in and as the sender. The call for outside
    // requests below passes a null sender, which keeps it from being taken for a click on the
    // parent row.
    OpenFolder(tool, args.Folder, tool);
    return;
  }
  // A list or view inside a tool raises its request here too on its way up: the tool passes it
  // on as its own, which is the one acted on. A request from outside every tool (the hotlist)
  // opens in the active panel.
  if (auto* widget = dynamic_cast<Widget*>(args.Sender))
    if (GuiTool::FromWidget(widget)) return;
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  if (FolderBrowser* active = panels ? panels->Active_Get() : nullptr) OpenFolder(active, args.Folder, nullptr);
}

// A file is run, a directory is shown in the given panel or in another one, and what was opened
// goes into the history. Anything that is neither file nor directory is only recorded. Leaving
// early on a failed run keeps that file out of the history.
void GuiFolderManager::OpenFolder(GuiTool* tool, FolderBase* item, GuiTool* sender) {
  // Held because running or navigating may drop the item from its folder before it is recorded.
  FolderPtr keep(item);
  auto* target = dynamic_cast<FolderDirectory*>(item);
  if (!target) {
    if (auto* file = dynamic_cast<FolderFile*>(item)) {
      Result result;
      int reported = 0;
      {
        // Counts the messages reported while the file runs. If Run has already shown its error,
        // the count is above zero and the result is not reported a second time.
        ReportWatch watch;
        file->Run(result);
        reported = watch.Count_Get();
      }
      if (result.status != Result::StatusSuccess) {
        if (reported == 0) result.Report();
        return;
      }
    }
    Record(item);
    return;
  }
  FolderPtr keepTarget(target);
  auto* panel = dynamic_cast<FolderBrowser*>(tool);
  // A tool that is not a folder panel cannot navigate, so its directories open elsewhere from the
  // start.
  bool elsewhere = !panel;
  if (panel) {
    FolderDirectory* current = panel->CurrentFolder_Get();
    // The parent row sends the shown folder itself as its request, so target equal to current
    // means going up, not opening the same folder again.
    bool upRow = panel->List->CanGoUp() && target == current;
    FolderBase* locked = panel->LockedFolder ? panel->LockedFolder->Folder_Get() : nullptr;
    NavigationLock lock = panel->NavigationLock_Get();
    if (lock != NavigationLockNone && locked) {
      if (lock == NavigationLockNoNavigate) {
        elsewhere = true;
      } else if (lock == NavigationLockSubNavigate) {
        // The parent row of the shown folder asks for its parent; only folders below the locked
        // one open in place.
        FolderDirectory* wanted = upRow ? current->Parent_Get() : target;
        // With A locked and A\B shown, the parent row wants A, which is the locked folder, and it
        // opens in place. With A itself shown, the row wants A's parent, which lies outside, so
        // that parent becomes the target for another panel.
        if (wanted && wanted != locked && !locked->IsAncestorOf(wanted)) {
          target = wanted;
          keepTarget = FolderPtr(target);
          elsewhere = true;
        }
      }
    }
    if (!elsewhere) {
      if (upRow && tool == sender && current->Parent_Get()) {
        // Navigate replaces the panel's current folder, so the old one is held until it has been
        // handed to the view for selection in the parent's list.
        FolderPtr left(current);
        panel->Navigate(current->Parent_Get());
        panel->List->View_Get()->SelectLater(current);
      } else {
        panel->Navigate(target);
      }
    }
  }
  if (elsewhere) {
    uint32_t side = tool->StyleValue();
    uint32_t targetSide = 0;
    bool modifier = IsModifierKeyDown();
    if (side != 0) {
      // From side 1 the folder opens on side 2, and from any other nonzero side on side 1. A held
      // modifier keeps it on the same side, and then the tip about that is not shown. Side 0
      // leaves the choice to ChooseTargetTool.
      targetSide = modifier ? side : (side == 1 ? 2 : 1);
      if (!modifier && ShowTip) ShowTip(TipOpenInSamePanel);
    }
    ChooseTargetTool(targetSide, target);
  }
  // Checked after the navigation; the message names an archive by its full path and another folder
  // by its name.
  if (!target->ListingOk_Get()) {
    if (auto* archive = dynamic_cast<FolderArchive*>(target)) ErrorInArchive(GetFolderFdPath(archive).Text()).Report();
    else ErrorCantOpenFolder(target->Name_Get().Text()).Report();
  }
  Record(item);
}

// Picks the container, then a tab in it: the active one if it already shows the folder, else the
// first that does, else a new one. Sides 1 and 2 name a container directly; for any other value a
// held modifier prefers the previous container over the last active one.
void GuiFolderManager::ChooseTargetTool(uint32_t side, FolderDirectory* folder) {
  ToolsCtrlManager* containers = ToolsCtrlManager::Instance();
  if (!containers) return;
  ToolsCtrl* tools = nullptr;
  if (side == 1 || side == 2) {
    tools = containers->FindBySide(side);
  } else {
    ToolsCtrl* previous = containers->PreviousActive();
    tools = IsModifierKeyDown() && previous ? previous : containers->LastActive();
  }
  if (!tools) return;
  RefPtr<ToolsCtrl> holdContainer(tools);
  FolderBrowser* panel = dynamic_cast<FolderBrowser*>(tools->ActiveTool_Get());
  // The active tab is tested first, so that an earlier tab showing the same folder does not take
  // its place.
  if (!panel || panel->CurrentFolder_Get() != folder) {
    panel = nullptr;
    const ToolsCtrl::ToolList& list = tools->Tools_Get();
    for (int i = 0; i < list.Count_Get() && !panel; ++i) {
      auto* candidate = dynamic_cast<FolderBrowser*>(list.Item_Get(i));
      if (candidate && candidate->CurrentFolder_Get() == folder) panel = candidate;
    }
  }
  if (!panel) panel = dynamic_cast<FolderBrowser*>(tools->AddTool(ToolTypeFolderBrowser));
  if (!panel) return;
  RefPtr<FolderBrowser> hold(panel);
  panel->Navigate(folder);
  // Activation and the change notice are skipped when the tab is already in front; the state
  // update below runs either way.
  if (tools->ActiveTool_Get() != panel) {
    tools->ActivateTool(panel);
    ToolLayoutBase::NotifyToolsChanged(tools);
  }
  tools->UpdateState(false);
}

// Collects the folders a finished task changed and refreshes them at the end. A source's parent
// counts only if a shown panel displays it; the target folder is refreshed whether or not it is
// displayed.
void GuiFolderManager::OnTaskFinished(Object*&, OperTaskArgs& args) {
  OperTask* task = args.Task;
  if (!task) return;
  const OperTaskParams& done = task->Snapshot;
  int32_t code = task->Code_Get();
  FolderPtrList refresh;
  if (code == OperCodeDelete || code == OperCodeRename || code == OperCodeMove || code == OperCodeCreateDirectory ||
      code == OperCodeMultiRename) {
    // The snapshot's sources hold their parents alive.
    std::vector<FolderBase*> parents;
    for (int i = 0; i < done.Sources.Count_Get(); ++i)
      if (FolderBase* source = done.Sources.Item_Get(i))
        if (source->Parent_Get()) parents.push_back(source->Parent_Get());
    FolderBrowserManager* panels = FolderBrowserManager::Instance();
    for (int p = 0; panels && p < panels->Count_Get() && !parents.empty(); ++p) {
      FolderBrowser* panel = panels->Item_Get(p);
      FolderDirectory* shown = panel && panel->IsShown() ? panel->CurrentFolder_Get() : nullptr;
      if (!shown) continue;
      // Runs backwards so that erasing does not shift entries still to be visited. Three files
      // from one folder give three equal parents; i goes 2, 1, 0, all three are erased, and the
      // folder is added once. The test comes before the decrement, so the unsigned index stops at
      // zero.
      for (size_t i = parents.size(); i-- > 0;) {
        if (parents[i] != shown) continue;
        AppendOnce(refresh, shown);
        parents.erase(parents.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // A move is in both conditions, since it changes the folders it takes from as well as the
  // target.
  if (code == OperCodeCopy || code == OperCodeMove || code == OperCodeUnpack || code == OperCodePack ||
      code == OperCodeSplit || code == OperCodeCombine) {
    if (auto* target = dynamic_cast<FolderDirectory*>(done.Target.Folder_Get())) AppendOnce(refresh, target);
  }
  // Refreshing waits until both passes are done, so the panels are not changed while they are
  // being searched.
  for (int i = 0; i < refresh.Count_Get(); ++i)
    if (auto* folder = dynamic_cast<FolderDirectory*>(refresh.Item_Get(i))) folder->Refresh(true);
}
