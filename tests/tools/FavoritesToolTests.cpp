// The favourites tree, selector and tab in real windows on the program's favourites over sandbox
// folders: the nodes of each mode and their reuse across updates, drops, removal, the folder
// entry's own menu, the selector's parts, menu and popup, and the tab's buttons and layout XML.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../controls/ControlShots.h"
#include "ListTestSupport.h"
#include "controls/commands/MenuEnvironment.h"
#include "folders/FolderDirectory.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "panels/FavoritePathPainter.h"
#include "panels/FolderBrowser.h"
#include "tools/FavoritesTool.h"

namespace {

FavoriteGroup* Root() { return FavoritesManager::Instance()->RootGroup_Get(); }

// Each test starts from an empty root and leaves one.
class FavoritesUi : public ::testing::Test {
protected:
  void SetUp() override {
    Root()->Clear();
    dir = testsupport::FreshDir(L"favorites-ui");
    for (const wchar_t* name : {L"\\Data", L"\\Data\\Deep", L"\\Music"}) CreateDirectoryW((dir + name).c_str(), nullptr);
    testsupport::WriteFileBytes(dir + L"\\notes.txt", "n");
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    Root()->Clear();
    testsupport::PumpUntilIdle();
    testsupport::RemoveTree(dir);
  }
  FolderBase* Local(const wchar_t* name) {
    FolderPtr folder = listtest::Local(dir + name);
    held.push_back(folder);
    return folder.Folder_Get();
  }
  FavoriteFolder* AddEntry(FavoriteGroup* group, const wchar_t* name, const wchar_t* path) {
    FavoriteFolder* entry = group->AddFolder(name, group->Count_Get());
    entry->Folder_Set(Local(path));
    return entry;
  }
  std::wstring dir;
  std::vector<FolderPtr> held;
};

// The shown nodes as "name(children)" with "+" for an expanded node.
std::string Nodes(UserTreeViewNode* node) {
  std::string out;
  for (int i = 0; i < node->Children.Count_Get(); ++i) {
    UserTreeViewNode* child = node->Children.GetAt(i);
    out += (i ? "," : "") + testsupport::Narrow(child->Text.Text());
    if (child->HasChildren()) out += std::string(child->Expanded ? "+(" : "(") + Nodes(child) + ")";
  }
  return out;
}

// The model's children of a group, in model order.
std::string ChildNames(FavoriteGroup* group) {
  std::string out;
  for (int i = 0; i < group->Count_Get(); ++i) out += (i ? "," : "") + testsupport::Narrow(group->Item_Get(i)->Name_Get().Text());
  return out;
}

FavoriteItem* Child(FavoriteGroup* group, const wchar_t* name) {
  for (int i = 0; i < group->Count_Get(); ++i)
    if (group->Item_Get(i)->Name_Get().Equals(name) && !group->Item_Get(i)->Removed_Get()) return group->Item_Get(i);
  return nullptr;
}

// Raises a drop on the tree's view over the node of item (none: the empty area); the effect.
int DropOn(FavoritesTree& tree, FavoriteItem* item, const std::vector<std::wstring>& paths, int kind = DragDropArgs::Drop) {
  UserTreeView::NodeArgs args;
  args.Node = tree.NodeOf(item);
  args.Drag.Format = DragDropArgs::FormatFiles;
  args.Drag.Kind = kind;
  for (const std::wstring& path : paths) args.Drag.Files.Add(path.c_str());
  tree.Tree_Get().NodeDragDrop.Invoke(args);
  testsupport::PumpUntilIdle();
  return args.Drag.Effect;
}

TEST_F(FavoritesUi, EachModeShowsItsItemsSortedAndAnUpdateKeepsTheNodes) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  AddEntry(Root(), L"music", L"\\Music");
  AddEntry(work, L"notes", L"\\notes.txt");
  AddEntry(work, L"data", L"\\Data");
  FavoriteGroup* sub = work->AddGroup(L"Sub", 2);
  AddEntry(sub, L"deep", L"\\Data\\Deep");
  Root()->AddGroup(L"Archive", 2);
  testsupport::PumpUntilIdle();

  struct Case {
    uint32_t mode;
    std::string nodes;
  } cases[] = {
      {FavoritesTree::ModeOpen, "Archive,Work(Sub(deep),data,notes),music"},
      {FavoritesTree::ModeChooseGroup, "Archive,Work(Sub)"},
      {FavoritesTree::ModeDirectories, "Archive,Work(Sub(deep),data),music"},
  };
  for (const Case& c : cases) {
    listtest::ShownCtrl<FavoritesTree> shown(300, 300);
    shown.ctrl->Mode = c.mode;
    shown.ctrl->UpdateNow(0);
    EXPECT_EQ(Nodes(shown.ctrl->Tree_Get().Root.Get()), c.nodes) << "mode " << c.mode;
  }

  // Renamed and moved items keep their nodes, their expansion and the focus.
  listtest::ShownCtrl<FavoritesTree> shown(300, 300);
  FavoritesTree& tree = *shown.ctrl;
  tree.Mode = FavoritesTree::ModeOpen;
  tree.UpdateNow(0);
  UserTreeViewNode* workNode = tree.NodeOf(work);
  ASSERT_NE(workNode, nullptr);
  workNode->Expanded_Set(true);
  ObjectId workId = workNode->ObjectId_Get(), dataId = tree.NodeOf(Child(work, L"data"))->ObjectId_Get();
  tree.SelectItem(Child(work, L"data"));
  work->Name_Set(L"Books");
  Child(work, L"data")->Name_Set(L"a-data");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "Archive,Books+(Sub(deep),a-data,notes),music");
  EXPECT_EQ(tree.NodeOf(work)->ObjectId_Get(), workId);
  EXPECT_EQ(tree.NodeOf(Child(work, L"a-data"))->ObjectId_Get(), dataId);
  EXPECT_EQ(tree.SelectedItem_Get(), Child(work, L"a-data"));

  // The shown group removed elsewhere: the nearest ancestor that stays is shown.
  tree.CurrentItem_Set(sub);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "deep");
  EXPECT_EQ(tree.SelectedItem_Get(), nullptr) << "the focused item has no node in this group";
  work->RemoveItem(sub);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tree.CurrentItem_Get(), work);
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "a-data,notes");
}

TEST_F(FavoritesUi, DropsMakeOneEntryPerFolderAndTheNavigatorModeRefusesFiles) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  AddEntry(work, L"music", L"\\Music");
  listtest::ShownCtrl<FavoritesTree> shown(300, 300);
  FavoritesTree& tree = *shown.ctrl;
  tree.Mode = FavoritesTree::ModeOpen;
  tree.UpdateNow(0);

  // Onto the group twice: one entry; onto its folder entry: right after it in the same group.
  EXPECT_EQ(DropOn(tree, work, {dir + L"\\Data"}, DragDropArgs::DragOver), DROPEFFECT_LINK);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(DropOn(tree, work, {dir + L"\\Data", dir + L"\\nothing"}), DROPEFFECT_LINK);
  EXPECT_EQ(DropOn(tree, Child(work, L"music"), {dir + L"\\notes.txt"}), DROPEFFECT_LINK) << "files too, when opening";
  EXPECT_EQ(ChildNames(work), "music,notes.txt,Data");
  EXPECT_EQ(tree.SelectedItem_Get(), Child(work, L"notes.txt")) << "the last one handled";
  // Onto the empty area: the shown group, a second entry on the same folder there.
  EXPECT_EQ(DropOn(tree, nullptr, {dir + L"\\Data"}), DROPEFFECT_LINK);
  EXPECT_NE(Child(Root(), L"Data"), nullptr);
  EXPECT_EQ(DropOn(tree, nullptr, {dir + L"\\nothing"}), DROPEFFECT_NONE) << "nothing resolves";

  listtest::ShownCtrl<FavoritesTree> navigator(300, 300);
  navigator.ctrl->Mode = FavoritesTree::ModeDirectories;
  navigator.ctrl->UpdateNow(0);
  int before = work->Count_Get();
  EXPECT_EQ(DropOn(*navigator.ctrl, work, {dir + L"\\Music", dir + L"\\notes.txt"}), DROPEFFECT_NONE);
  EXPECT_EQ(work->Count_Get(), before);
}

TEST_F(FavoritesUi, RemoveTakesEverySelectedItemAndTheMenuPlacesAGroupItsOwnWay) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  FavoriteFolder* data = AddEntry(work, L"data", L"\\Data");
  AddEntry(work, L"music", L"\\Music");
  AddEntry(Root(), L"notes", L"\\notes.txt");
  listtest::ShownCtrl<FavoritesTree> shown(300, 300);
  FavoritesTree& tree = *shown.ctrl;
  tree.Mode = FavoritesTree::ModeOpen;
  tree.UpdateNow(0);

  // A group for a clicked folder entry comes right after it; for a group, at its end; an emptied
  // name adds none (a group without a name would not come back from the settings file).
  int before = work->Count_Get();
  EXPECT_EQ(tree.AddGroupAt(tree.PlaceFor(data), L""), nullptr);
  EXPECT_EQ(work->Count_Get(), before);
  FavoriteGroup* after = tree.AddGroupAt(tree.PlaceFor(data), L"After");
  EXPECT_EQ(work->IndexOf(after), 1);
  EXPECT_EQ(tree.SelectedItem_Get(), after);
  FavoriteGroup* end = tree.AddGroupAt(tree.PlaceFor(work), L"End");
  EXPECT_EQ(work->IndexOf(end), work->Count_Get() - 1);
  FavoriteGroup* top = tree.AddGroupAt(tree.PlaceFor(nullptr), L"Top");
  EXPECT_EQ(Root()->IndexOf(top), Root()->Count_Get() - 1);

  // Several selected: drag-out paths of the folder entries among them, and all of them removed.
  UserTreeView& view = tree.Tree_Get();
  tree.UpdateNow(0);
  view.SelectNode(tree.NodeOf(data));
  view.AddSelected(tree.NodeOf(Child(work, L"music")));
  view.AddSelected(tree.NodeOf(after));
  Strings paths;
  tree.DragPaths_Get(paths);
  ASSERT_EQ(paths.Count_Get(), 2);
  EXPECT_EQ(std::wstring(paths[0].Text()), dir + L"\\Data");
  EXPECT_EQ(std::wstring(paths[1].Text()), dir + L"\\Music");
  tree.RemoveSelected();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Nodes(view.Root.Get()), "Top,Work+(End),notes");

  // A folder entry's right click opens the folder's own menu, never the favourites menu.
  static FolderBase* menuFolder;
  menuFolder = nullptr;
  auto previous = MenuEnvironment::ShowFolderMenuForFolder;
  MenuEnvironment::ShowFolderMenuForFolder = [](FolderBase* folder) { menuFolder = folder; };
  UserTreeView::NodeArgs right;
  right.Node = tree.NodeOf(Child(Root(), L"notes"));
  view.NodeContextMenu.Invoke(right);
  MenuEnvironment::ShowFolderMenuForFolder = previous;
  EXPECT_EQ(menuFolder, Local(L"\\notes.txt"));
}

// Ends the popup that shows selector's drop-down, once it runs: with the chosen node of group, or
// dismissed (null group).
struct PopupAction {
  FavoriteSelector* selector = nullptr;
  FavoriteGroup* choose = nullptr;
  bool done = false;
  bool shot = false;
} popupAction;

void CALLBACK ActOnPopup(HWND, UINT, UINT_PTR timer, DWORD) {
  FavoritePopupSelector* popup = popupAction.selector ? popupAction.selector->Popup_Get() : nullptr;
  if (!popup || !popup->Handle_Get() || !IsWindowVisible(popup->Handle_Get())) return;
  // The popup selects the shown group once its tree has nodes: only then is it settled.
  if (popup->Tree_Get().SelectedItem_Get() != popupAction.selector->Group_Get()) return;
  KillTimer(nullptr, timer);
  popupAction.done = true;
  FavoritesTree& tree = popup->Tree_Get();
  tree.UpdateNow(0);
  UserTreeView::NodeArgs args;
  args.Node = tree.NodeOf(popupAction.choose);
  // A group without a node (none, or the root, which heads the tree) leaves it dismissed.
  if (!args.Node) {
    popup->ClosePopup(FavoritePopupSelector::ResultDismissed);
    return;
  }
  tree.SelectItem(popupAction.choose);
  RedrawWindow(popup->Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  DibMemDc picture;
  popupAction.shot = controltest::ShootClient(popup->Handle_Get(), picture, L"tools-favorites-popup.png");
  tree.Tree_Get().NodeActivated.Invoke(args);
}

TEST_F(FavoritesUi, TheSelectorsPartsMenuAndPopupPickGroups) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  FavoriteGroup* sub = work->AddGroup(L"Sub", 0);
  work->AddGroup(L"Another", 1);
  Root()->AddGroup(L"Home", 1);
  listtest::ShownCtrl<FavoriteSelector> shown(300, 18);
  FavoriteSelector& selector = *shown.ctrl;
  EXPECT_EQ(selector.Group_Get(), Root());
  selector.Group_Set(sub);
  testsupport::PumpUntilIdle();

  // The path "Favorites\\Work\\Sub": the first part is the root, the last the group itself.
  RECT path = selector.PathRect();
  int y = (path.top + path.bottom) / 2;
  EXPECT_EQ(selector.PartAt(POINT{path.left + 2, y}), Root());
  std::vector<FavoriteItem*> seen;
  for (int x = path.left; x < path.right; ++x)
    if (FavoriteItem* item = selector.PartAt(POINT{x, y}))
      if (seen.empty() || seen.back() != item) seen.push_back(item);
  EXPECT_EQ(seen, (std::vector<FavoriteItem*>{Root(), work, sub}));

  // Sub-groups as a menu: none for a group without them.
  RefPtr<FavoriteSelectorMenu> menu;
  menu.Attach(new FavoriteSelectorMenu());
  EXPECT_EQ(menu->Track(sub, selector.Handle_Get()), nullptr);
  menu->Build(work);
  ASSERT_EQ(menu->Count_Get(), 2);
  EXPECT_EQ(FavoriteSelectorMenu::GroupOf(menu->Item_Get(0)), work->Item_Get(1)) << "sorted: Another first";

  // The drop-down: dismissed gives nothing and keeps the group; a chosen group is shown.
  struct Case {
    const char* name;
    FavoriteGroup* choose;
    FavoriteGroup* shown;
  } cases[] = {{"dismissed", nullptr, sub}, {"the root has no node", Root(), sub}, {"chosen", work, work}};
  for (const Case& c : cases) {
    popupAction = PopupAction{&selector, c.choose, false, false};
    SetTimer(nullptr, 0, 10, &ActOnPopup);
    selector.TogglePopup();
    while (!popupAction.done || selector.PopupOpen_Get()) testsupport::PumpUntilIdle();
    EXPECT_EQ(selector.Group_Get(), c.shown) << c.name;
  }
  EXPECT_TRUE(popupAction.shot) << "the chosen case shot the popup";
}

class Opened : public Object {
public:
  void On(Object*&, FolderProcessableArgs& args) { folders.push_back(args.Folder); }
  std::vector<FolderBase*> folders;
};

TEST_F(FavoritesUi, TheTabShowsItsGroupEnablesItsButtonsAndKeepsTheGroupInTheLayout) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  FavoriteFolder* data = AddEntry(work, L"data", L"\\Data");
  AddEntry(work, L"notes", L"\\notes.txt");
  work->AddGroup(L"Sub", 2);
  AddEntry(Root(), L"music", L"\\Music");
  listtest::ShownCtrl<FavoritesTool> shown(320, 260);
  FavoritesTool& tool = *shown.ctrl;
  EXPECT_TRUE(tool.UserInfo->Caption_Get().Equals(L"Favorites"));

  tool.Selector_Get().Group_Set(work);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tool.CurrentGroup_Get(), work);
  EXPECT_TRUE(tool.UserInfo->Caption_Get().Equals(L"Work"));
  FavoritesTree& tree = tool.Tree_Get();
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "Sub,data,notes");

  struct Case {
    const char* name;
    FavoriteItem* focused;
    bool execute, rename;
  } cases[] = {{"nothing", nullptr, false, false}, {"a group", Child(work, L"Sub"), false, true}, {"an entry", data, true, true}};
  for (const Case& c : cases) {
    tree.SelectItem(c.focused);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(tool.ExecuteButton_Get().IsEnabled(), c.execute) << c.name;
    EXPECT_EQ(tool.GoToFolderButton_Get().IsEnabled(), c.execute) << c.name;
    EXPECT_EQ(tool.RenameButton_Get().IsEnabled(), c.rename) << c.name;
    EXPECT_EQ(tool.RemoveButton_Get().IsEnabled(), c.rename) << c.name;
  }
  DibMemDc picture;
  EXPECT_TRUE(controltest::ShootClient(tool.Handle_Get(), picture, L"tools-favorites.png"));

  RefPtr<Opened> opened;
  opened.Attach(new Opened());
  tool.Process.Bind(opened.Get(), &Opened::On);
  tool.ExecuteButton_Get().Click.Invoke();
  tool.GoToFolderButton_Get().Click.Invoke();
  tool.Process.Unbind(opened.Get());
  EXPECT_EQ(opened->folders, (std::vector<FolderBase*>{Local(L"\\Data"), Local(L"")}));

  // "RootPath" brings the group back; renamed in between, the tab comes back at the root.
  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  tool.WriteXml(element.Get());
  ASSERT_NE(XmlNode::FindItem(element->attributes, L"RootPath"), nullptr);
  EXPECT_EQ(std::wstring(XmlNode::FindItem(element->attributes, L"RootPath")->value.Text()), L"Favorites\\Work");
  listtest::ShownCtrl<FavoritesTool> again(320, 260);
  again.ctrl->ReadXml(element.Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(again.ctrl->CurrentGroup_Get(), work);
  work->Name_Set(L"Job");
  listtest::ShownCtrl<FavoritesTool> renamed(320, 260);
  renamed.ctrl->ReadXml(element.Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(renamed.ctrl->CurrentGroup_Get(), Root());

  // Remove with several selected takes them all.
  tree.Tree_Get().SelectNode(tree.NodeOf(data));
  tree.Tree_Get().AddSelected(tree.NodeOf(Child(work, L"notes")));
  tool.RemoveButton_Get().Click.Invoke();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "Sub");
}

}  // namespace

namespace {

// The favourites navigator beside a panel's list: a panel at a favourite's folder selects that
// favourite, a folder no favourite names clears the selection and the panel stays, a focused
// favourite asks the panel to go to its folder, a focused group asks nothing.
TEST_F(FavoritesUi, TheNavigatorSelectsThePanelsFavoriteAndAFocusedFavoriteMovesThePanel) {
  FavoriteGroup* work = Root()->AddGroup(L"Work", 0);
  FavoriteFolder* data = AddEntry(work, L"data", L"\\Data");
  FavoriteFolder* music = AddEntry(Root(), L"music", L"\\Music");
  AddEntry(Root(), L"notes", L"\\notes.txt");
  listtest::ShownCtrl<FolderBrowser> shown(560, 320);
  FolderBrowser& panel = *shown.ctrl;
  auto* dataDir = dynamic_cast<FolderDirectory*>(Local(L"\\Data"));
  auto* home = dynamic_cast<FolderDirectory*>(Local(L""));
  ASSERT_TRUE(dataDir && home);
  panel.Navigate(dataDir);
  panel.FavoritesNavigator_Set(true);
  testsupport::PumpUntilIdle();
  FavoriteDirNavigator* navigator = panel.FavoritesTree.Peek();
  ASSERT_NE(navigator, nullptr);
  ASSERT_NE(navigator->Tree_Get(), nullptr) << "the tools installed the tree's maker";
  EXPECT_TRUE(panel.FavoritesNavigatorButton->Checked_Get());
  auto& tree = dynamic_cast<FavoritesTree&>(*navigator->TreeCtrl_Get());
  EXPECT_EQ(Nodes(tree.Tree_Get().Root.Get()), "Work+(data),music") << "folders only";
  EXPECT_EQ(tree.SelectedItem_Get(), data);
  EXPECT_EQ(navigator->CurrentFolder_Get(), dataDir);
  DibMemDc picture;
  EXPECT_TRUE(controltest::ShootClient(panel.Handle_Get(), picture, L"tools-favorites-navigator.png"));

  panel.Navigate(home);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tree.SelectedItem_Get(), nullptr);
  EXPECT_EQ(panel.CurrentFolder_Get(), home);

  RefPtr<Opened> requests;
  requests.Attach(new Opened());
  panel.Process.Bind(requests.Get(), &Opened::On);
  tree.SelectItem(work);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(requests->folders.empty()) << "a group asks for nothing";
  EXPECT_EQ(navigator->CurrentFolder_Get(), nullptr);
  tree.SelectItem(music);
  testsupport::PumpUntilIdle();
  panel.Process.Unbind(requests.Get());
  EXPECT_EQ(requests->folders, (std::vector<FolderBase*>{Local(L"\\Music")}));

  panel.FavoritesNavigator_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(panel.FavoritesTree.IsEmpty());
  EXPECT_FALSE(panel.FavoritesNavigatorButton->Checked_Get());
}

}  // namespace
