#pragma once
// Turns a tree of menu nodes into menu entries, keeps their captions and hotkey texts current,
// fills the built-in sub-menus whose content depends on the moment (tools to add, the selection
// commands, the extensions of the listed files, the shell's context menu) each time they open, and
// runs a chosen entry by raising its command.
#include "controls/commands/ExplorerMenuController.h"
#include "controls/commands/MenuItem.h"
#include "controls/commands/MenuItemConfig.h"

class MenuController : public IndexedObject {
public:
  explicit MenuController(SubMenu* owner);
  ~MenuController() override;

  SubMenu* Owner_Get() const { return _owner; }
  // The owner is the folder items' popup menu, which shows the shell's menu when the popup-menu
  // setting is off.
  bool IsFolderPopupMenu = false;
  ExplorerMenuController ShellMenu;

  // Fills menu from config (clearing it first); command captions come from Localize.
  void Build(SubMenu* menu, MenuItemConfig* config);
  // Captions and hotkey texts from the commands, the user's captions and the texts of the built-in
  // sub-menus.
  void Localize(SubMenu* menu);
  // Bound to the owner's Popup: fills a built-in sub-menu that is about to open.
  void OnSubMenuPopup(Object*& sender, MenuEventArgs& args);
  // Raises what the entry's Tag stands for.
  static void RunItem(MenuItem* item);
  // An entry for the command at the end of menu; null when there is no such command.
  MenuItem* AddCommandItem(SubMenu* menu, CmdType id);
  // A built-in sub-menu at a position, filled when it opens.
  SubMenu* AddDefSubMenu(SubMenu* menu, int position, SubMenuType type);
  // The owner's menu messages that no entry took: the shell's entries.
  void HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMenusClosed(Object*& sender, EventArgs& args);

private:
  bool ShowsShellMenuOnly(SubMenu* menu) const;
  void FillAddTab(SubMenu* menu);
  void FillSelect(SubMenu* menu, bool withExtensions);
  void FillSelectByExt(SubMenu* menu, class IFolderSelectable* selectable);

  SubMenu* _owner;  // not owning: the owner holds the controller
};

// A popup menu that fills itself from the configuration through its controller and runs the
// entries chosen.
class GuiPopupMenu : public PopupMenu {
public:
  GuiPopupMenu();
  ~GuiPopupMenu() override;

  MenuController Controller;

  void OnItemClicked(MenuItem* item) override;
  void OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
