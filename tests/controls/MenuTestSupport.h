#pragma once
// Helpers of the menu tests: a shown owner form, the router's messages sent by hand, and the
// capture of a tracked popup menu from the screen into a PNG.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuEnvironment.h"
#include "controls/commands/MenuItem.h"
#include "gui/Form.h"
#include "tests/controls/CommandTestSupport.h"

namespace menutest {

// The services a menu controller reaches: a command list, the built-in sub-menus and the active
// folder view's selection (none unless a test sets one).
class ControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    commands = commandtest::NewList();
    menus = commandtest::Own(new MenuConfigManager());
    selectable = commandtest::Own(new FolderSelectableManager());
    selection = commandtest::Own(new FolderSelectionManager());
    raised = commandtest::Own(new commandtest::Raised(commands));
  }

  RefPtr<CmdList> commands;
  RefPtr<MenuConfigManager> menus;
  RefPtr<FolderSelectableManager> selectable;
  RefPtr<FolderSelectionManager> selection;
  RefPtr<commandtest::Raised> raised;
};

// A form of the toolkit, shown without activation: the owner of tracked menus.
RefPtr<Form> ShownForm();

LRESULT InitPopup(SubMenu* menu);
MEASUREITEMSTRUCT Measured(MenuItem* item);
LRESULT MenuChar(SubMenu* menu, wchar_t typed);

// Tracks menu for owner; while it is open, the popup window is copied from the screen into
// build/screenshots/<name>.png and the menu is closed. True when the picture was saved; the
// copy's size goes to size.
bool TrackAndCapture(PopupMenu* menu, HWND owner, const wchar_t* name, SIZE* size);
// Opens the menu of window's menu bar whose letter is key, as the keyboard does, and copies the
// window with the dropped menu into build/screenshots/<name>.png; true when it was saved.
bool OpenBarMenuAndCapture(HWND window, wchar_t key, const wchar_t* name);

}  // namespace menutest
