// The menu controller: the main menu built and localised from its configuration, the built-in
// sub-menus filled as they open, and running chosen entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuController.h"
#include "controls/commands/MenuEnvironment.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/CtrlSkin.h"
#include "gui/draw/SkinManager.h"
#include "gui/resources/ImageManager.h"
#include "support/Pump.h"
#include "tests/controls/MenuTestSupport.h"

using commandtest::Counter;
using commandtest::Own;

namespace {

std::wstring Caption(MenuItem* item) { return item->Text_Get().Text(); }

// Two empty images do not count as the same, so an entry that lacks its picture cannot pass by
// being compared with another empty one.
bool SameSlot(const SharedImage& a, const SharedImage& b) {
  return !a.IsEmpty() && a.List_Get() == b.List_Get() && a.Index_Get() == b.Index_Get();
}

// The file names of a listed folder, giving their extensions as a folder view does.
class Listed : public menutest::FolderView {
public:
  explicit Listed(std::vector<std::wstring> names) : _names(std::move(names)) {}
  void GetFileExtensions(Strings& out) override {
    out.Clear();
    for (const std::wstring& name : _names) {
      size_t dot = name.rfind(L'.');
      // A dot counts only when no backslash follows it. In dir.d\file the last dot belongs to the
      // folder, so the name has no extension.
      if (dot == std::wstring::npos || name.find(L'\\', dot) != std::wstring::npos) continue;
      String ext(name.substr(dot + 1).c_str());
      // Lower case comes before the duplicate check, so a.TXT and b.txt give a single "txt".
      CharLowerBuffW(ext.Buffer(), static_cast<DWORD>(ext.Length_Get()));
      // Extensions go out in the order they are first met. The test's names give txt and then doc,
      // while the menu is expected to show doc first, so the sorting is not done here.
      if (!out.Contains(ext.Text())) out.Add(ext.Text());
    }
  }

private:
  std::vector<std::wstring> _names;
};

// Stands in for the program's tool types. Each of the seven names a command, and the order of the
// table is the order the Add Tab menu must show.
class ToolTypes : public IGuiToolTypes {
public:
  int ToolTypeCount_Get() override { return 7; }
  ToolTypeInfo ToolType_Get(int index) override {
    static const ToolTypeInfo table[] = {{1, CmdType::FileBrowser}, {2, CmdType::Favorites}, {4, CmdType::History},
                                         {8, CmdType::Search},      {16, CmdType::View},     {32, CmdType::MultiRename},
                                         {64, CmdType::Links}};
    return table[index];
  }
};

class MenuControllerTest : public menutest::ControllerTest {
protected:
  // The environment holds a plain pointer to an object on the test's stack. It is reset here and
  // not in the test body, because a failed ASSERT leaves the body early and the next test would
  // then meet a dangling pointer.
  void TearDown() override { MenuEnvironment::ToolTypes = nullptr; }
};

// A menu bar with its controller, as the main window keeps it.
class MainBar : public FormMenu {
public:
  // Opening a sub-menu raises Popup, which leads to the controller so that built-in sub-menus are
  // filled just before they show. The binding is made in the body, when the Controller member
  // already exists.
  MainBar() : Controller(this) { Popup.Bind(&Controller, &MenuController::OnSubMenuPopup); }
  void OnItemClicked(MenuItem* item) override {
    // The base class handles the click first; the entry's command is run after that.
    FormMenu::OnItemClicked(item);
    MenuController::RunItem(item);
  }
  MenuController Controller;
};

TEST_F(MenuControllerTest, TheDefaultMainMenuBuiltAndLocalised) {
  RefPtr<MainMenuConfig> config = Own(new MainMenuConfig());
  MenuItemConfig* copyNode = config->Item_Get(0)->Item_Get(0);
  MenuItemConfig* moveNode = config->Item_Get(0)->Item_Get(1);
  MenuItemConfig* renameNode = config->Item_Get(0)->Item_Get(4);
  // Three ways to a caption follow: a user text that is switched on, one switched on but empty,
  // and one that is set but not switched on. Only the first replaces the command's caption.
  copyNode->IsUserText_Set(true);
  copyNode->UserText_Set(L"&Duplicate");
  moveNode->IsUserText_Set(true);  // an empty user text: the command's caption
  renameNode->UserText_Set(L"Ignored");  // not chosen: the command's caption
  // The configuration accepts a number without a command behind it. The entry goes to the end of
  // Edit, where it is fetched again below as the last one.
  config->Item_Get(1)->AddCommand(static_cast<CmdType>(69));  // no such command

  RefPtr<MainBar> bar = Own(new MainBar());
  // Build makes the entries with their pictures and ties them to the configuration; captions wait
  // for Localize. The checks between the two calls hold them to that split.
  bar->Controller.Build(bar, config);
  ASSERT_EQ(bar->Count_Get(), 7);
  SubMenu* file = dynamic_cast<SubMenu*>(bar->Item_Get(0));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Count_Get(), 15);
  // Built, not localised: sub-menus have no caption of their own yet, command entries none at all,
  // but their pictures.
  EXPECT_EQ(Caption(file), L"");
  EXPECT_EQ(Caption(file->Item_Get(1)), L"");
  EXPECT_TRUE(SameSlot(file->Item_Get(1)->Image_Get(), commands->FindById(CmdType::Move)->Image_Get()));

  // Fills in captions and hotkeys for the whole tree, going down into the sub-menus as well as
  // over the bar.
  bar->Controller.Localize(bar);
  const wchar_t* captions[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Window", L"&Settings", L"&Help"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Caption(bar->Item_Get(i)), captions[i]);
  EXPECT_EQ(Caption(file->Item_Get(0)), L"&Duplicate");
  EXPECT_EQ(Caption(file->Item_Get(1)), L"&Move");
  EXPECT_EQ(Caption(file->Item_Get(4)), L"&Rename");
  EXPECT_EQ(file->Item_Get(1)->Hotkey_Get(), Hotkey(VK_F6, false, false, false));
  EXPECT_EQ(Caption(file->Item_Get(14)), L"E&xit");
  EXPECT_EQ(file->Item_Get(14)->Hotkey_Get(), Hotkey(VK_F4, false, true, false));
  wchar_t text[32] = {};
  // Asks Win32 itself for the first entry, since the bar must show the new caption too. The call
  // returns the number of characters copied, 5 for "&File".
  EXPECT_EQ(GetMenuStringW(bar->Handle(), 0, text, 32, MF_BYPOSITION), 5);
  EXPECT_STREQ(text, L"&File");

  // The entry without command: no caption, no picture, and choosing it raises nothing.
  SubMenu* edit = dynamic_cast<SubMenu*>(bar->Item_Get(1));
  MenuItem* orphan = edit->Item_Get(edit->Count_Get() - 1);
  EXPECT_EQ(Caption(orphan), L"");
  EXPECT_TRUE(orphan->Image_Get().IsEmpty());
  // Sends what Windows would send for a chosen entry: the entry's id in the low word and 0,
  // meaning a menu, in the high word.
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(orphan->Id_Get(), 0), 0);
  EXPECT_TRUE(raised->ids.empty());
  // A chosen entry raises its command with the node's parameters.
  moveNode->Params_Set(L"-fast");
  // The parameters were set after Build and Localize and still arrive, so the entry refers to its
  // configuration node at the moment of the choice and does not work from an early copy.
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(file->Item_Get(1)->Id_Get(), 0), 0);
  // Exactly one, so the entry without a command added nothing before it.
  ASSERT_EQ(raised->ids.size(), 1u);
  EXPECT_EQ(raised->ids[0], CmdType::Move);
  EXPECT_EQ(raised->params[0], L"-fast");
}

TEST_F(MenuControllerTest, TheMainMenuOnAFormWithItsFileMenuDropped) {
  RefPtr<MainMenuConfig> config = Own(new MainMenuConfig());
  RefPtr<MainBar> bar = Own(new MainBar());
  bar->Controller.Build(bar, config);
  bar->Controller.Localize(bar);
  SubMenu* file = dynamic_cast<SubMenu*>(bar->Item_Get(0));
  commands->FindById(CmdType::DelDirectly)->Enabled_Set(false);
  file->Item_Get(3)->Enabled_Set(false);  // as the main menu copies the command's state
  RefPtr<Form> form = menutest::ShownForm();
  // Win32 draws and opens the bar only once it belongs to a window; the messages are then pumped
  // so that it is painted before the picture is taken.
  SetMenu(form->Handle_Get(), bar->Handle());
  DrawMenuBar(form->Handle_Get());
  testsupport::PumpWaiting();
  // The letter f is the one marked in "&File", so the File menu is the one that drops.
  ASSERT_TRUE(menutest::OpenBarMenuAndCapture(form->Handle_Get(), L'f', L"controls-main-menu"));
  // The dropped menu was measured from its captions and hotkey texts.
  EXPECT_GT(file->TextWidth, 0);
  EXPECT_GT(file->HotkeyWidth, 0);
  // Windows destroys a menu together with the window it is attached to. The bar's own object still
  // holds this handle, so it is detached before the form goes.
  SetMenu(form->Handle_Get(), nullptr);
  form.Release();
  testsupport::PumpWaiting();
}

TEST_F(MenuControllerTest, SelectAndSelectByExtAreFilledEachTimeTheyOpen) {
  RefPtr<PopupMenuConfig> config = Own(new PopupMenuConfig());
  RefPtr<GuiPopupMenu> menu = Own(new GuiPopupMenu());
  menu->Controller.Build(menu, config);
  menu->Controller.Localize(menu);
  // Places are fixed by the default popup configuration: Explorer 0, Select 1, Select by extension
  // 2, a separator 3 and the edit command 4.
  ASSERT_EQ(menu->Count_Get(), 5);
  EXPECT_EQ(Caption(menu->Item_Get(0)), L"E&xplorer");
  EXPECT_EQ(Caption(menu->Item_Get(4)), L"Edit &Popup Menu");
  SubMenu* select = dynamic_cast<SubMenu*>(menu->Item_Get(1));
  SubMenu* byExt = dynamic_cast<SubMenu*>(menu->Item_Get(2));
  ASSERT_TRUE(select && byExt);

  // Without a folder view: the selection commands only, and the extensions keep what they had.
  menutest::InitPopup(select);
  // Six commands and no nested sub-menu: the list by extension is offered inside Select only while
  // a folder view is active.
  ASSERT_EQ(select->Count_Get(), 6);
  EXPECT_EQ(Caption(select->Item_Get(0)), L"Select &all");
  EXPECT_EQ(MenuItem::CommandIdOf(select->Item_Get(5)), CmdType::SelFilesWithSameExt);
  menutest::InitPopup(byExt);
  // Nothing was listed before, so keeping the old content means an empty menu here.
  EXPECT_EQ(byExt->Count_Get(), 0);

  menutest::ShownView<Listed> listed(new Listed({L"a.TXT", L"b.txt", L"c.doc", L"noext", L"dir.d\\file"}));
  // The controller works with the active view, so the test can go on only when this one is
  // registered as such.
  ASSERT_TRUE(listed.Focus());
  menutest::InitPopup(select);
  menutest::InitPopup(select);  // twice: the same entries, not twice as many
  // Six commands plus the nested sub-menu. Had the second opening added to the first, there would
  // be more.
  ASSERT_EQ(select->Count_Get(), 7);
  SubMenu* nested = dynamic_cast<SubMenu*>(select->Item_Get(6));
  ASSERT_TRUE(nested);
  // This entry did not exist when Localize ran, so filling the menu has to give it its caption.
  EXPECT_EQ(Caption(nested), L"Select by &ext.");

  // The sub-menu from the configuration and the one made while filling Select must behave alike.
  // The five names give two entries, as two share an extension and two have none.
  for (SubMenu* extensions : {byExt, nested}) {
    menutest::InitPopup(extensions);
    ASSERT_EQ(extensions->Count_Get(), 2);
    EXPECT_EQ(Caption(extensions->Item_Get(0)), L"doc");
    EXPECT_EQ(Caption(extensions->Item_Get(1)), L"txt");
    EXPECT_TRUE(SameSlot(extensions->Item_Get(0)->Image_Get(), ImageManager::Instance()->FileSmall));
  }
  // Emptied so that the indexes below count only the two choices that follow.
  raised->ids.clear();
  raised->params.clear();
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(byExt->Item_Get(0)->Id_Get(), 0), 0);
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(nested->Item_Get(1)->Id_Get(), 0), 0);
  ASSERT_EQ(raised->ids.size(), 2u);
  EXPECT_EQ(raised->ids[0], CmdType::SelFilesWithSameExt);
  // All extension entries share one command; the entry's own extension travels as the parameter.
  EXPECT_EQ(raised->params[0], L"doc");
  EXPECT_EQ(raised->params[1], L"txt");
}

TEST_F(MenuControllerTest, AddTabListsTheToolTypesThatHaveCommands) {
  ToolTypes types;
  MenuEnvironment::ToolTypes = &types;
  RefPtr<MenuItemConfig> config = Own(new MenuItemConfig());
  // The root must be a sub-menu to hold entries; it stands in for a full menu configuration with
  // Add Tab alone below it.
  config->Type_Set(MenuItemType::UserSubMenu);
  config->AddDefSubMenu(SubMenuType::AddTab);
  RefPtr<GuiPopupMenu> menu = Own(new GuiPopupMenu());
  menu->Controller.Build(menu, config);
  SubMenu* addTab = dynamic_cast<SubMenu*>(menu->Item_Get(0));
  // Localize is never called in this test, so the captions and hotkeys checked below come from the
  // filling itself. Opening twice must still leave seven entries.
  menutest::InitPopup(addTab);
  menutest::InitPopup(addTab);
  ASSERT_EQ(addTab->Count_Get(), 7);
  const CmdType expected[] = {CmdType::FileBrowser, CmdType::Favorites, CmdType::History, CmdType::Search,
                              CmdType::View,        CmdType::MultiRename, CmdType::Links};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(MenuItem::CommandIdOf(addTab->Item_Get(i)), expected[i]);
    EXPECT_STREQ(addTab->Item_Get(i)->Text_Get().Text(), commands->FindById(expected[i])->Caption_Get().Text());
  }
  EXPECT_EQ(addTab->Item_Get(6)->Hotkey_Get(), Hotkey('L', true, false, false));
}

// One entry gets a different tag before each run. Three kinds raise a command: a configuration
// node, a command, and a box of command and parameters. The other cases must pass without raising
// any, which the count of 3 at the end confirms.
TEST_F(MenuControllerTest, RunItemByTheKindOfTag) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  MenuItem* item = menu->AddItem(0, L"x");

  RefPtr<MenuItemConfig> node = Own(new MenuItemConfig());
  node->Type_Set(MenuItemType::Command);
  node->CmdType_Set(CmdType::Execute);
  node->Params_Set(L"notepad.exe");
  item->Tag.Assign(node);
  MenuController::RunItem(item);

  // A command as the tag has no place for parameters, so it is raised with an empty text.
  item->Tag.Assign(commands->FindById(CmdType::Refresh));
  MenuController::RunItem(item);

  RefPtr<HeapedBox<CommandArgs>> box = Own(new HeapedBox<CommandArgs>());
  // The box carries the command together with parameters that belong to this one entry.
  box->value.Command.Assign(commands->FindById(CmdType::Rename));
  box->value.Params = L"new name";
  item->Tag.Assign(box);
  MenuController::RunItem(item);

  // A box whose command was never set: there is nothing to run.
  RefPtr<HeapedBox<CommandArgs>> empty = Own(new HeapedBox<CommandArgs>());
  item->Tag.Assign(empty);
  MenuController::RunItem(item);
  // The node that worked above now holds a number without a command, so the lookup finds nothing
  // and the run ends quietly.
  node->CmdType_Set(static_cast<CmdType>(61));
  item->Tag.Assign(node);
  MenuController::RunItem(item);
  // An object of a kind RunItem does not know is ignored, as are an entry without a tag and a null
  // entry below.
  RefPtr<Counter> other = Own(new Counter());
  item->Tag.Assign(other);
  MenuController::RunItem(item);
  item->Tag.Release();
  MenuController::RunItem(item);
  MenuController::RunItem(nullptr);

  // A skin entry makes its skin current.
  SkinManager* skins = SkinManager::Instance();
  // With a single skin the switch could not be seen, so at least two are needed.
  ASSERT_GT(skins->Count_Get(), 1);
  CtrlSkin* before = skins->CurrentSkin_Get();
  // Takes whichever of the first two skins is not current, so that the check after the run shows a
  // real change.
  CtrlSkin* next = skins->Skin_Get(0) == before ? skins->Skin_Get(1) : skins->Skin_Get(0);
  item->Tag.Assign(next);
  MenuController::RunItem(item);
  EXPECT_EQ(skins->CurrentSkin_Get(), next);
  // The current skin is shared by the whole program, so the former one is put back for the tests
  // that follow.
  skins->SetCurrentSkin(before);
  testsupport::PumpWaiting();

  ASSERT_EQ(raised->ids.size(), 3u);
  EXPECT_EQ(raised->ids[0], CmdType::Execute);
  EXPECT_EQ(raised->params[0], L"notepad.exe");
  EXPECT_EQ(raised->ids[1], CmdType::Refresh);
  EXPECT_EQ(raised->params[1], L"");
  EXPECT_EQ(raised->ids[2], CmdType::Rename);
  EXPECT_EQ(raised->params[2], L"new name");
}

}  // namespace
