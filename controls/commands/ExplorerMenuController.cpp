// The item is named to the shell level by level: the shell folder of each ancestor is found by
// parsing its name in the folder above it, starting from the desktop's folder, which also parses
// the items directly under My Computer (drives) by their full names.
#include "controls/commands/ExplorerMenuController.h"

#include "controls/commands/MenuEnvironment.h"
#include "controls/commands/MenuItem.h"
#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "foundation/InShellFolder.h"
#include "foundation/MsgrManager.h"

static_assert(sizeof(CMINVOKECOMMANDINFO) == (sizeof(void*) == 8 ? 56 : 36), "CMINVOKECOMMANDINFO layout");

namespace {

// The desktop and the thread's root above it end the chain.
bool IsTop(FolderBase* folder) {
  return !folder || !folder->Parent_Get() || dynamic_cast<FolderDesktop*>(folder) != nullptr;
}

// The shell folder of folder into out, named level by level from the desktop's folder; false
// when a level cannot be named.
bool ShellFolderOf(FolderBase* folder, InShellFolder& out) {
  Result r;
  if (IsTop(folder) || IsTop(folder->Parent_Get())) {
    out.GetDesktopFolder(r);
    return r.status == Result::StatusSuccess;
  }
  InShellFolder above;
  if (!ShellFolderOf(folder->Parent_Get(), above)) return false;
  ItemIdList id;
  above.ParseDisplayName(r, folder->FileName_Get().Text(), id);
  if (r.status != Result::StatusSuccess) return false;
  above.BindToObject(r, id, out);
  return r.status == Result::StatusSuccess;
}

}  // namespace

bool ExplorerMenuController::IsMerged() const {
  return !_menu.IsEmpty() && ObjectIndex::Find(_target) != nullptr;
}

void ExplorerMenuController::QueryMenu(SubMenu* target, FolderBase* item) {
  Reset(true);
  _target.Assign(target);
  _item = item;
  if (!target || !item) return;

  InShellFolder parent;
  if (!ShellFolderOf(item->Parent_Get(), parent)) return;
  Result r;
  ItemIdListArray ids;
  ids.InsertNew(0);
  parent.ParseDisplayName(r, item->FileName_Get().Text(), ids[0]);
  if (r.status != Result::StatusSuccess) return;
  parent.GetUIObjectOf(r, ids, _menu);
  if (r.status != Result::StatusSuccess) return;

  Result ignored;
  _menu.QueryContextMenu(ignored, target->Handle(), QueryFlags);
  _menu.QueryInterface(ignored, &_menu2);
}

void ExplorerMenuController::InvokeCommand(unsigned id) {
  if (id == 0) return;
  CMINVOKECOMMANDINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = 0;
  info.hwnd = MenuEnvironment::CommandWindow;
  info.lpVerb = MAKEINTRESOURCEA(id - 1);
  info.nShow = SW_SHOW;
  Result ignored;
  _menu.InvokeCommand(ignored, info);
}

void ExplorerMenuController::HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  Result ignored;
  _menu2.HandleMenuMsg(ignored, message, wParam, lParam);
}

void ExplorerMenuController::Reset(bool now) {
  if (!now) {
    if (MsgrManager* manager = MsgrManager::Current()) MsgrManager::TimerCall(manager, this, &ExplorerMenuController::Reset, true);
    return;
  }
  _menu2.Release();
  _menu.Release();
  _item = nullptr;
  if (SubMenu* target = ObjectIndex::Find<SubMenu>(_target)) target->Clear();
  _target.Assign(nullptr);
}
