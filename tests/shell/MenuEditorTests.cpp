// The menu editor over the real main window: opened by its commands, worked through its buttons,
// tree and boxes; OK changes the menu bar at once and writes the settings file when it would not
// be written at exit; Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "ShownFormFixture.h"
#include "config/editors/MenuEditor.h"
#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/MenuItem.h"
#include "shell/MainMenu.h"

using dlgtest::Script;

namespace {

// The replaced hooks of the editor are plain function pointers and can capture nothing, so a test
// passes its answers through these globals. They keep their values from one call and one test to
// the next, so set the one needed just before the editor asks.
CmdType chosenCommand = CmdType::About;
const wchar_t* chosenSubmenu = L"User";
const wchar_t* typedName = L"My &Tools";
bool menuShot = false;

// Answers at once with the command of the id in chosenCommand, so no dialog has to be worked.
Command* ChooseSet(Window*) { return CmdList::Instance()->FindById(chosenCommand); }

// Returning true stands for a confirmed name; the access mark in typedName lets the test tell the
// stored text from the shown one.
bool TypeName(Window*, String& name) {
  name = typedName;
  return true;
}

// An entry's caption without its access mark.
std::wstring Plain(const MenuItem* item) {
  String text = item->Text_Get();
  text.RemoveAll(L'&');
  // Text() may be null, and a std::wstring must not be built from a null pointer.
  return text.Text() ? text.Text() : L"";
}

// The entry of that caption in menu or one of its submenus.
MenuItem* EntryNamed(SubMenu& menu, const wchar_t* text) {
  // Depth first, in menu order: an entry is compared before its own submenu is entered, and the
  // first match wins. "User" matches at the top level, while "Help" is found only by going down
  // into "Defined".
  for (int i = 0; i < menu.Count_Get(); ++i) {
    MenuItem* item = menu.Item_Get(i);
    if (Plain(item) == text) return item;
    if (auto* sub = dynamic_cast<SubMenu*>(item))
      if (MenuItem* found = EntryNamed(*sub, text)) return found;
  }
  return nullptr;
}

// Picks from the built menu without showing it. A caption that is not there gives null, the same
// answer as a dismissed menu.
MenuItem* PickSet(MenuEditor&, PopupMenu& menu) { return EntryNamed(menu, chosenSubmenu); }

// "#32768" is the window class Windows gives to menus. Returning TRUE keeps the enumeration going,
// so open submenus are collected too.
BOOL CALLBACK AddShownMenu(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (wcscmp(name, L"#32768") == 0 && IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// The shown menus of the thread, the topmost first.
std::vector<HWND> ShownMenus() {
  std::vector<HWND> menus;
  EnumThreadWindows(GetCurrentThreadId(), &AddShownMenu, reinterpret_cast<LPARAM>(&menus));
  return menus;
}

// Opens "Defined" with the keys a person presses, takes a picture of both menus, then closes them
// without a pick.
int shotPhase = 0;
// A timer procedure, because tracking a menu blocks its caller in a message loop of its own; that
// loop still dispatches timer messages, so this runs while the menu is open.
void CALLBACK ShootMenuAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  std::vector<HWND> menus = ShownMenus();
  // The first ticks may come before the menu is on screen; the timer simply goes on.
  if (menus.empty()) return;
  if (shotPhase == 0) {
    // The first Down selects "User", the second "Defined", and Right opens it. The keys are
    // posted, not sent, so the menu's loop takes them in order after this tick has returned.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT}) {
      PostMessageW(menus[0], WM_KEYDOWN, key, 1);
      PostMessageW(menus[0], WM_KEYUP, key, 0xC0000001);
    }
    // From here shotPhase counts ticks. While only one menu is shown, each tick raises it, and the
    // one that reaches 200 goes on regardless: 199 ticks of 20 ms, about four seconds at most.
    shotPhase = 1;
    return;
  }
  // The keys were taken many ticks ago when "Defined" has not opened: the one menu is shot.
  if (menus.size() < 2 && ++shotPhase < 200) return;
  // A timer without a window is known only by the id passed in here. Left running, it would tick
  // on and close the next menu as well.
  KillTimer(nullptr, timer);
  // Starts with the topmost menu and grows by each of the others, so that the picture holds them
  // all.
  RECT area;
  GetWindowRect(menus[0], &area);
  for (HWND menu : menus) {
    RECT other;
    GetWindowRect(menu, &other);
    UnionRect(&area, &area, &other);
  }
  menuShot = testsupport::SaveScreenArea(area, L"menu-editor-add-submenu.png");
  // Ends the tracking without a choice, which lets the blocked call in ShootAndTrack return.
  EndMenu();
}

// The editor's own tracking function, kept by SetUp before the hook is replaced, so that one test
// can still show the real menu.
MenuItem* (*realTrack)(MenuEditor&, PopupMenu&) = nullptr;
MenuItem* ShootAndTrack(MenuEditor& editor, PopupMenu& menu) {
  // The phase must be reset and the timer started before the call below, which does not return
  // until the menu has closed.
  shotPhase = 0;
  SetTimer(nullptr, 0, 20, ShootMenuAndClose);
  return realTrack(editor, menu);
}

// Swaps the three static hooks of MenuEditor for functions that answer without a user. Being
// static, they would outlast the test, so TearDown puts the old ones back.
class MenuEditorTest : public ShownFormFixture {
protected:
  void SetUp() override {
    ShownFormFixture::SetUp();
    // Filled in the order of the Seams fields: choose, track, ask. It must come before the
    // assignments below, or the replacements would be saved instead.
    saved = {MenuEditor::ChooseCommand, MenuEditor::TrackSubmenuMenu, MenuEditor::AskSubmenuName};
    realTrack = MenuEditor::TrackSubmenuMenu;
    MenuEditor::ChooseCommand = ChooseSet;
    MenuEditor::TrackSubmenuMenu = PickSet;
    MenuEditor::AskSubmenuName = TypeName;
  }
  void TearDown() override {
    MenuEditor::ChooseCommand = saved.choose;
    MenuEditor::TrackSubmenuMenu = saved.track;
    MenuEditor::AskSubmenuName = saved.ask;
    ShownFormFixture::TearDown();
  }
  // Opens the editor by its command; the script ends it and what it found wrong is reported.
  void Run(CmdType id, const Script& script, const editortest::Checks& check) {
    CmdList::ExecuteById(id);
    // Lets pending messages run before the script is judged.
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(script.Done() && !script.GaveUp());
    check.Report();
    testsupport::PumpUntilIdle();
  }

  // Holds the hooks as they were before the test; a new hook needs a field here and a line in both
  // SetUp and TearDown.
  struct Seams {
    Command* (*choose)(Window*);
    MenuItem* (*track)(MenuEditor&, PopupMenu&);
    bool (*ask)(Window*, String&);
  } saved{};
};

// Null for a null node as well as for a node whose data is not a menu item.
MenuItemConfig* ItemOf(UserTreeViewNode* node) { return node ? dynamic_cast<MenuItemConfig*>(node->Data.Get()) : nullptr; }

// Joins the captions of the direct children only, so one comparison covers their number, order and
// marks.
std::wstring Texts(UserTreeViewNode* node) {
  std::wstring out;
  for (int i = 0; i < node->Children.Count_Get(); ++i) {
    if (i) out += L"|";
    out += node->Children.GetAt(i)->Text.Text() ? node->Children.GetAt(i)->Text.Text() : L"";
  }
  return out;
}

// The caption comes from the command itself, so the expected texts follow it when it is reworded.
std::wstring Plain(CmdType id) {
  String caption = CmdList::Instance()->FindById(id)->Caption_Get();
  caption.RemoveAll(L'&');
  return caption.Text();
}

// The buttons and boxes follow the selection in an update; it is forced here so that the checks
// right after see the new state.
void Select(MenuEditor* e, UserTreeViewNode* node) {
  e->Tree->SelectNode(node);
  e->UpdateNow(0);
}

// Null for a null node or an index past the end, so calls can be nested, as in Child(Child(root,
// 5), 0).
UserTreeViewNode* Child(UserTreeViewNode* node, int index) {
  return node && index < node->Children.Count_Get() ? node->Children.GetAt(index) : nullptr;
}

}  // namespace

// Works the editor in four steps, closes it with OK, then checks the configuration, the menu bar
// and the file in turn. Typed text and ticks are set at the end of one step and checked in the
// next.
TEST_F(MenuEditorTest, MainMenuEditsReachTheBarAtOnceAndAreSaved) {
  // With saving at exit off, the text found in the file at the end must come from OK.
  GuiConfig::Instance()->General->SaveSettingsOnExit->Value_Set(false);
  testsupport::PumpUntilIdle();
  MainMenuConfig* main = MainMenuConfig::Instance();
  // Taken before any edit: it is both the index where an added command must land and the count
  // expected once that command is removed.
  int fileCount = main->Item_Get(0)->Count_Get();
  MenuEditor* e = nullptr;
  editortest::Checks check;
  // Set in the second step and used in the later ones, so it has to live outside the lambdas.
  UserTreeViewNode* own = nullptr;
  Script script(
      {editortest::Find(e),
       [&] {
         e->UpdateNow(0);
         UserTreeViewNode* root = e->RootNode;
         check(e->GetText().Equals(L"Edit Main Menu") && root->Text.Equals(L"Main Menu"), "caption and root");
         // The root node stands for the editor's copy of the menu, which is what the edits change
         // until OK.
         check(e->SelectedItem() == e->Copy.Get(), "root selected");
         // Brackets mark a submenu and a leading star a permanent entry, so "*[Settings]" is both.
         check(Texts(root) == L"[File]|[Edit]|[View]|[Tools]|[Window]|*[Settings]|[Help]", "top level");
         UserTreeViewNode* file = Child(root, 0);
         check(Child(file, 0)->Text.Text() == Plain(CmdType::Copy) && Child(file, 13)->Text.Equals(L"-----"),
               "a command without its access mark, a separator");
         check(Child(Child(root, 5), 0)->Text.Text() == L"*" + Plain(CmdType::Preferences), "a permanent command");
         check(!Child(file, 0)->Image.IsEmpty() && !file->Image.IsEmpty() && !Child(file, 13)->Image.IsEmpty(),
               "images");
         // The root: nothing but adding.
         check(e->AddCommandButton->IsEnabledSelf() && e->AddSubmenuButton->IsEnabledSelf() &&
                   !e->RenameButton->IsEnabledSelf() && !e->RemoveButton->IsEnabledSelf() &&
                   !e->UpButton->IsEnabledSelf() && !e->DownButton->IsEnabledSelf(),
               "buttons of the root");
         // Called directly, past the disabled buttons: the methods themselves must refuse the
         // root. No node may be left in renaming either.
         e->Remove();
         e->Rename();
         check(root->Children.Count_Get() == 7 && !e->Tree->FindNode(e->Tree->EditNode), "the root stays");

         // A permanent submenu is never removed, even by a click the refresh has not caught up with.
         Select(e, Child(root, 5));
         check(!e->RemoveButton->IsEnabledSelf(), "Remove off for a permanent submenu");
         e->Remove();
         e->UpdateNow(0);
         check(root->Children.Count_Get() == 7, "permanent submenu kept");

         // A command inside File: the new command goes to File's end, not after the selection.
         Select(e, Child(file, 0));
         check(e->UserTextCheck->IsEnabledSelf() && !e->UserTextBox->IsEnabledSelf() && !e->ParametersBox->IsEnabledSelf(),
               "boxes of a plain command");
         check(!e->UpButton->IsEnabledSelf() && e->DownButton->IsEnabledSelf(), "Up off on the first item");
         chosenCommand = CmdType::About;
         e->AddCommand();
         check(file->Children.Count_Get() == fileCount + 1 && ItemOf(Child(file, fileCount))->CmdType_Get() == CmdType::About,
               "appended to the containing submenu");
         check(e->SelectedItem() == ItemOf(Child(file, fileCount)), "the new item selected");
         check(!e->DownButton->IsEnabledSelf() && e->UpButton->IsEnabledSelf(), "Down off on the last item");
         // Removing it leaves nothing selected and every button off.
         e->Remove();
         check(file->Children.Count_Get() == fileCount && !e->SelectedItem(), "removed, nothing selected");
         check(!e->AddCommandButton->IsEnabledSelf() && !e->AddSubmenuButton->IsEnabledSelf() &&
                   !e->RenameButton->IsEnabledSelf() && !e->RemoveButton->IsEnabledSelf() &&
                   !e->UpButton->IsEnabledSelf() && !e->DownButton->IsEnabledSelf() &&
                   !e->ParametersBox->IsEnabledSelf() && !e->UserTextCheck->IsEnabledSelf(),
               "all off without a selection");

         // File moves down and back, staying selected.
         Select(e, file);
         // One place down, then one back up. The checks compare node pointers, so the same node
         // has to move rather than be rebuilt.
         e->MoveItem(1);
         check(Child(root, 1) == file && e->SelectedItem() == ItemOf(file), "File moved down, selected");
         e->MoveItem(-1);
         check(Child(root, 0) == file, "and back");

         // The root: Execute goes to the end of the top level, with its program in the box.
         Select(e, root);
         chosenCommand = CmdType::Execute;
         e->AddCommand();
         // Seven entries and the new one make eight, which puts Execute at index 7.
         check(root->Children.Count_Get() == 8 && e->ParametersBox->IsEnabledSelf(), "Execute at the top level");
         e->ParametersBox->SetText(L"Notepad.exe");
         return true;
       },
       [&] {
         UserTreeViewNode* root = e->RootNode;
         check(ItemOf(Child(root, 7))->Params_Get().Equals(L"Notepad.exe"), "parameters typed");

         // An own submenu from "User", renamed in place; a built-in one from "Defined".
         Select(e, root);
         chosenSubmenu = L"User";
         e->AddSubmenu();
         own = e->Tree->SelectedNodes.Count_Get() ? e->Tree->SelectedNodes.GetAt(0) : nullptr;
         // The tree shows the name without its access mark, while the item keeps it.
         check(own && own->Text.Equals(L"My Tools") && ItemOf(own)->Text_Get().Equals(L"My &Tools"), "own submenu");
         check(e->RenameButton->IsEnabledSelf() && e->RemoveButton->IsEnabledSelf(), "an own submenu renames");
         // Hands over the new text as the in-place edit would. The mark is stored again: the node
         // reads "Mine", the bar later "&Mine".
         e->Tree->OnNodeRenamed(own, L"&Mine");
         chosenSubmenu = L"Help";
         e->AddSubmenu();
         check(Child(own, 0) && Child(own, 0)->Text.Equals(L"[Help]"), "built-in submenu inside the own one");
         check(!e->RenameButton->IsEnabledSelf(), "a built-in submenu does not rename");
         // Takes "Help" out again. Removing leaves nothing selected, so the own submenu must be
         // selected before the next command is added.
         e->Remove();
         Select(e, own);
         chosenCommand = CmdType::Refresh;
         e->AddCommand();
         check(Child(own, 0) && ItemOf(Child(own, 0))->CmdType_Get() == CmdType::Refresh, "command into the own submenu");
         e->UserTextCheck->SetChecked(true);
         return true;
       },
       [&] {
         MenuItemConfig* refresh = ItemOf(Child(own, 0));
         check(own->Text.Equals(L"Mine"), "renamed in place");
         check(refresh->IsUserText_Get() && e->UserTextBox->IsEnabledSelf(), "ticked: the user text box on");
         e->UserTextBox->SetText(L"Re&load");
         return true;
       },
       [&] {
         MenuItemConfig* refresh = ItemOf(Child(own, 0));
         check(refresh->UserText_Get().Equals(L"Re&load"), "user text typed");
         e->UserTextCheck->SetChecked(false);
         e->UpdateNow(0);
         check(!e->UserTextBox->IsEnabledSelf() && refresh->UserText_Get().Equals(L"Re&load"), "unticked: kept, box off");
         // Ticked again so that OK leaves the user text in use; the bar and the file are checked
         // for it below.
         e->UserTextCheck->SetChecked(true);
         e->UpdateNow(0);
         own->Expanded_Set(true);
         check(dlgtest::ShootWindow(e->Handle_Get(), L"menu-editor.png"), "screenshot");
         check(main->Count_Get() == 7, "main menu untouched before OK");
         editortest::End(e, IDOK);
         return true;
       }},
      editortest::CancelAny);
  Run(CmdType::EditMainMenu, script, check);

  // The bar follows at once: the new entries, the user text, the parameters its entry runs with.
  ASSERT_EQ(9, main->Count_Get());
  MainMenu* bar = form->MainMenu_Get();
  ASSERT_NE(nullptr, bar);
  // Seven old entries, Execute at index 7 and the own submenu at index 8.
  ASSERT_EQ(9, bar->Count_Get());
  MenuItem* execute = bar->Item_Get(7);
  auto* node = dynamic_cast<MenuItemConfig*>(execute->Tag.Get());
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(CmdType::Execute, node->CmdType_Get());
  EXPECT_STREQ(L"Notepad.exe", node->Params_Get().Text());
  auto* mine = dynamic_cast<SubMenu*>(bar->Item_Get(8));
  ASSERT_NE(nullptr, mine);
  EXPECT_STREQ(L"&Mine", mine->Text_Get().Text());
  ASSERT_EQ(1, mine->Count_Get());
  EXPECT_STREQ(L"Re&load", mine->Item_Get(0)->Text_Get().Text());
  // The command added to File and removed again has left no trace.
  EXPECT_EQ(fileCount, main->Item_Get(0)->Count_Get());

  // Saved at once, as nothing would save it at exit.
  std::string saved = ReadAll(file);
  EXPECT_NE(std::string::npos, saved.find("Params=\"Notepad.exe\""));
  // The ampersand is looked for in its escaped XML form.
  EXPECT_NE(std::string::npos, saved.find("UserText=\"Re&amp;load\""));
}

// Changes the popup menu in the editor and cancels; the live menu must then hold the very same
// item objects in the same order.
TEST_F(MenuEditorTest, PopupMenuCancelChangesNothingAndAddSubmenuListsTheBuiltInOnes) {
  PopupMenuConfig* popup = PopupMenuConfig::Instance();
  std::vector<MenuItemConfig*> before;
  // Pointers are kept, not captions, so that items replaced by equal ones would show up too.
  for (int i = 0; i < popup->Count_Get(); ++i) before.push_back(popup->Item_Get(i));
  MenuEditor* e = nullptr;
  editortest::Checks check;
  Script script(
      {editortest::Find(e),
       [&] {
         e->UpdateNow(0);
         UserTreeViewNode* root = e->RootNode;
         check(e->GetText().Equals(L"Edit Popup Menu") && root->Text.Equals(L"Popup Menu"), "caption and root");
         check(Texts(root) == L"[Explorer]|[Select]|[Select by ext.]|-----|" + Plain(CmdType::EditPopupMenu),
               "the popup's items");

         // Built-in submenus under "Defined" or "AutoFill" by whether their items are read.
         RefPtr<PopupMenu> menu;
         menu.Attach(new PopupMenu());
         // Fills the menu without showing it, so its content can be checked directly.
         e->BuildSubmenuMenu(*menu);
         check(menu->Count_Get() == 3 && menu->Item_Get(0)->Text_Get().Equals(L"User"), "User first");
         auto* defined = dynamic_cast<SubMenu*>(menu->Item_Get(1));
         auto* autoFill = dynamic_cast<SubMenu*>(menu->Item_Get(2));
         check(defined && defined->Text_Get().Equals(L"Defined") && defined->Count_Get() == 8, "Defined");
         check(autoFill && autoFill->Text_Get().Equals(L"AutoFill") && autoFill->Count_Get() == 3, "AutoFill");
         if (autoFill && autoFill->Count_Get() == 3) {
           check(Plain(autoFill->Item_Get(0)) == L"Select" && Plain(autoFill->Item_Get(2)) == L"Explorer",
                 "AutoFill in the manager's order");
         }

         // The real menu at the cursor, dismissed: nothing is added.
         MenuEditor::TrackSubmenuMenu = ShootAndTrack;
         Select(e, root);
         e->AddSubmenu();
         // Back to the picking function, as the AddSubmenu call further down needs an answer
         // without a menu on screen.
         MenuEditor::TrackSubmenuMenu = PickSet;
         check(root->Children.Count_Get() == 5, "a dismissed menu adds nothing");

         // Changes that Cancel drops.
         Select(e, Child(root, 3));
         e->Remove();
         Select(e, root);
         chosenSubmenu = L"Explorer";
         e->AddSubmenu();
         // One entry removed and one added leave five again, so the count alone would prove
         // nothing. It also shows that a built-in submenu may be added a second time.
         check(Texts(root) == L"[Explorer]|[Select]|[Select by ext.]|" + Plain(CmdType::EditPopupMenu) + L"|[Explorer]",
               "separator gone, Explorer added");
         editortest::End(e, IDCANCEL);
         return true;
       }},
      editortest::CancelAny);
  Run(CmdType::EditPopupMenu, script, check);
  // Set only by the timer procedure, so it proves that the real menu appeared and its picture was
  // saved.
  EXPECT_TRUE(menuShot);

  // Must stop the test on a difference, since the loop below indexes before by the popup's count.
  ASSERT_EQ(static_cast<int>(before.size()), popup->Count_Get());
  for (int i = 0; i < popup->Count_Get(); ++i) EXPECT_EQ(before[i], popup->Item_Get(i)) << i;
  // Index 3 is the separator that was removed in the editor.
  EXPECT_EQ(MenuItemType::Separator, popup->Item_Get(3)->Type_Get());
}
