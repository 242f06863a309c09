#pragma once
// "Edit Main Menu" and "Edit Popup Menu": one of the two configured menu trees edited on a copy,
// which OK assigns back; Cancel, Escape and the close box drop the copy. The tree follows the copy
// in a posted refresh; a button's handler runs the refresh at once so that the node of a new item
// exists when it is selected.
#include <cstdint>

#include "controls/GuiDialog.h"
#include "controls/TextBox.h"
#include "controls/commands/MenuItemConfig.h"
#include "controls/views/UserTreeView.h"
#include "gui/CheckBox.h"
#include "gui/LabelEx.h"

class Command;
class DefSubMenuItem;
class MenuItem;
class PopupMenu;

class MenuEditor : public GuiDialog {
public:
  // The menu edited: 0 the folder items' popup menu, 1 the main menu.
  enum Mode : uint8_t { ModePopupMenu = 0, ModeMainMenu = 1 };

  explicit MenuEditor(uint8_t mode);
  ~MenuEditor() override;

  // How "Add command" asks for a command: null when the user chose none.
  static Command* (*ChooseCommand)(Window* owner);
  // How "Add submenu" shows its menu: the chosen entry, null when the menu was dismissed.
  static MenuItem* (*TrackSubmenuMenu)(MenuEditor& editor, PopupMenu& menu);
  // How "User" asks for the new submenu's name: false when cancelled.
  static bool (*AskSubmenuName)(Window* owner, String& name);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;

  // The buttons' work, also reached by the tests.
  void AddCommand();
  void AddSubmenu();
  void Rename();
  void Remove();
  void MoveItem(int step);

  // "User", then "Defined" and "AutoFill" with the built-in submenus under them; an entry for a
  // built-in submenu carries its DefSubMenuItem.
  void BuildSubmenuMenu(PopupMenu& menu);
  // Acts on an entry of that menu: a user submenu after its name, or the built-in one.
  void AddChosenSubmenu(MenuItem* chosen);

  // The item of the selected node; null with nothing selected.
  MenuItemConfig* SelectedItem();
  // The node that shows item, null when none does.
  UserTreeViewNode* NodeOf(const MenuItemConfig* item);

  bool MainMenuMode;
  Holder<MenuItemConfig> Copy;
  Holder<UserTreeView> Tree;
  Holder<Button> AddCommandButton;
  Holder<Button> AddSubmenuButton;
  Holder<ButtonRename> RenameButton;
  Holder<ButtonUp> UpButton;
  Holder<ButtonDown> DownButton;
  Holder<ButtonRemove> RemoveButton;
  Holder<LabelEx> ParametersLabel;
  Holder<TextBox> ParametersBox;
  Holder<CheckBox> UserTextCheck;
  Holder<TextBox> UserTextBox;
  RefPtr<UserTreeViewNode> RootNode;

private:
  // Brings node's children in step with item's, then their texts and images, recursively.
  void SyncNode(UserTreeViewNode* node, MenuItemConfig* item);
  void UpdateControls();
  // Where a new item goes: the selected item when it is an own submenu, else its parent.
  MenuItemConfig* TargetItem();
  // Refreshes at once, then selects item's node and scrolls it into view.
  void SelectNodeOf(MenuItemConfig* item);

  void OnPostRefresh(Object*& sender, EventArgs& args);
  void OnEditRequested(Object*& sender, UserTreeView::NodeArgs& args);
  void OnRenamed(Object*& sender, UserTreeView::NodeArgs& args);
  void OnParamsChanged(Object*& sender, EventArgs& args);
  void OnUserTextChanged(Object*& sender, EventArgs& args);
  void OnUserTextChecked(Object*& sender, EventArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);
};
