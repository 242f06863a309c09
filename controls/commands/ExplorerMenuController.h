#pragma once
// The shell's own context menu of a folder item merged into one of our menus: its entries take the
// ids 1 to 9999 at the top of the target menu, their menu messages go to the shell, the chosen
// entry is carried out by the shell, and everything is released after the menu has closed (late
// enough that a WM_COMMAND arriving after the menu loop still finds the shell's menu).
#include <windows.h>

#include "foundation/InContextMenu.h"
#include "foundation/Object.h"

class FolderBase;
class SubMenu;

class ExplorerMenuController : public IndexedObject {
public:
  // The flags of the shell's entries: CMF_EXPLORE | CMF_CANRENAME.
  static constexpr UINT QueryFlags = 0x14;

  ExplorerMenuController() = default;
  ~ExplorerMenuController() override { Reset(true); }

  // Merges the item's shell context menu at the top of target. An item the shell refuses (an
  // archive entry, an FTP item, a deleted file) gives no entries and no message.
  void QueryMenu(SubMenu* target, FolderBase* item);
  // Carries out the shell entry of that id.
  void InvokeCommand(unsigned id);
  // Hands a menu message to the shell's entries.
  void HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam);
  // Releases the shell's menu and clears the target now, or at the thread's next timer pass
  // (several requests give one reset).
  void Reset(bool now);

  // True while a shell menu is merged into a live target.
  bool IsMerged() const;
  const InContextMenu& Menu_Get() const { return _menu; }
  FolderBase* Item_Get() const { return _item; }

private:
  InContextMenu _menu;
  InContextMenu2 _menu2;
  FolderBase* _item = nullptr;  // not counted
  ObjectId _target;
};
