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

// A folder view of the test's own.
class FolderView : public Control, public IFolderSelectable {
public:
  FolderView() { SetStyle(WS_CHILD | WS_VISIBLE | WS_TABSTOP); }
  ISelectedFolders& SelectedFolders_Get() override { return selected; }
  FolderBase* FocusedFolder_Get() override { return item; }
  void FocusedFolder_Set(FolderBase* folder) override { item = folder; }
  void GetFileExtensions(Strings& out) override { out.Clear(); }
  IFolderListBase& Folders_Get() override { return rows; }
  bool ParentRow_Get() const override { return false; }

  ISelectedFolders selected;
  ISelectedFolders rows;
  FolderBase* item = nullptr;
};

RefPtr<Form> NewViewForm(FolderView* view);
void CloseViewForm(RefPtr<Form>& form);
bool FocusView(Form* form, FolderView* view);

// A view in a form of its own; Focus makes it the selection registries' active view (the form
// comes to the front and the view takes the focus). The view leaves the registries when it goes.
template <class View> class ShownView {
public:
  explicit ShownView(View* view) : _view(commandtest::Own(view)), _form(NewViewForm(view)) {}
  ~ShownView() {
    _view->Parent_Set(nullptr);
    _view.Release();
    CloseViewForm(_form);
  }
  View* operator->() const { return _view.Get(); }
  // True once both registries report the view as active.
  bool Focus() { return FocusView(_form, _view.Get()); }

private:
  RefPtr<View> _view;
  RefPtr<Form> _form;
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
