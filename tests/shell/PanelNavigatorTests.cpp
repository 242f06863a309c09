// The panels' navigators in the real main window: the folder tree, the favourites tree and the
// file list take the file lists' font, colours and right-button selection when the settings change,
// and a favourite picked beside a locked panel opens on the other side while the navigator comes
// back to its own panel's folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/views/UserTreeView.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "panels/FavoriteDirNavigator.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderListView.h"
#include "panels/FolderTreeCtrl.h"
#include "panels/LayoutCtrl.h"
#include "shell/GuiFolderManager.h"
#include "shell/KorvaneForm.h"
#include "shell/MainCtrl.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"
#include "tests/shell/FileViewLookSupport.h"
#include "tests/shell/ShownPanelsFixture.h"
#include "tools/FavoritesTree.h"
#include "services/FavoritesManager.h"

namespace {

FolderDirectory* LocalDir(const std::wstring& path, FolderPtrList& keep) {
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  if (folder.IsEmpty()) return nullptr;
  keep.Add(folder.Folder_Get());
  return folder.As<FolderDirectory>();
}

// A press of the right button on a point of a window, as the window's procedure gets it; the
// button is let go without its message, so that no context menu opens.
void RightPress(Control& control, POINT at) {
  SendMessageW(control.Handle_Get(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  ReleaseCapture();
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string TreeSelection(UserTreeView& tree) {
  std::string out;
  for (int i = 0; i < tree.SelectedNodes.Count_Get(); ++i)
    out += (i ? "|" : "") + testsupport::Narrow(tree.SelectedNodes.GetAt(i)->Text.Text());
  return out;
}

std::string ListSelection(FolderListBase& list) {
  std::string out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    if (!list.SelectedFolders_Get().IsSelected(list.FolderAt(i))) continue;
    out += (out.empty() ? "" : "|") + testsupport::Narrow(list.FolderAt(i)->Caption_Get().Text());
  }
  return out;
}

class PanelNavigators : public ShownPanelsFixture {
protected:
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    // The tip on a folder opened in the other panel is no part of these tests.
    GuiFolderManager::ShowTip = [](int) {};
  }
  void TearDown() override {
    GuiFolderManager::ShowTip = nullptr;
    ShownPanelsFixture::TearDown();
  }
  FavoritesTree* FavoritesOf(FolderBrowser* panel) {
    FavoriteDirNavigator* navigator = panel->FavoritesTree.Peek();
    return navigator ? dynamic_cast<FavoritesTree*>(navigator->TreeCtrl_Get()) : nullptr;
  }
  FavoriteFolder* AddFavorite(const wchar_t* name, FolderDirectory* folder) {
    FavoriteGroup* root = FavoritesManager::Instance()->RootGroup_Get();
    FavoriteFolder* entry = root->AddFolder(name, root->Count_Get());
    entry->Folder_Set(folder);
    return entry;
  }

  FolderPtrList keep;
};

}  // namespace

// The left panel shows its folder tree and the right one its favourites: after the settings change,
// each of the three takes the list font and the colours (its empty area shows the background), and
// a right press on a second item: the trees follow the right-button option (with it on they add the
// item to the selection, with it off they select the item alone), and the list selects the item
// alone either way.
TEST_F(PanelNavigators, TreesAndListTakeTheFileListLookAndRightButtonSelection) {
  std::wstring dir = testsupport::FreshDir(L"navigator-look");
  for (const wchar_t* sub : {L"\\one", L"\\one\\x", L"\\one\\y", L"\\two"}) CreateDirectoryW((dir + sub).c_str(), nullptr);
  FolderDirectory* one = LocalDir(dir + L"\\one", keep);
  FolderDirectory* two = LocalDir(dir + L"\\two", keep);
  ASSERT_TRUE(one && two);
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);
  ASSERT_TRUE(left && right);
  left->Navigate(one);
  left->FolderNavigator_Set(true);
  FavoriteFolder* favOne = AddFavorite(L"fav one", one);
  AddFavorite(L"fav two", two);
  right->FavoritesNavigator_Set(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  FolderTreeCtrl* folderTree = left->FolderTree.Peek();
  FavoritesTree* favorites = FavoritesOf(right);
  ASSERT_TRUE(folderTree && favorites);
  FolderListView& list = *left->List->View_Get();
  ASSERT_EQ(list.Count_Get(), 3) << "the parent row, x and y";

  const COLORREF back = RGB(0x30, 0x60, 0x90);
  lookstest::SetFileViewLook(-19, back, RGB(0xF0, 0xE0, 0x10));

  struct Case {
    const char* name;
    Control* control;
    std::function<void()> selectFirst;  // only the first item selected
    std::function<POINT()> second;      // where the second item stands
    std::function<std::string()> selection;
    std::string withOption, withoutOption;
  };
  UserTreeView& folderView = folderTree->Tree_Get();
  UserTreeView& favoritesView = favorites->Tree_Get();
  const Case cases[] = {
      {"folder tree", &folderView, [&] { left->Navigate(one); },
       [&] { return Centre(folderTree->NodeOf(two)->LabelRect()); }, [&] { return TreeSelection(folderView); },
       "one|two", "two"},
      {"favourites tree", &favoritesView, [&] { favorites->SelectItem(favOne); },
       [&] { return Centre(favorites->NodeOf(FavoritesManager::Instance()->RootGroup_Get()->Item_Get(
                                              FavoritesManager::Instance()->RootGroup_Get()->Count_Get() - 1))
                               ->LabelRect()); },
       [&] { return TreeSelection(favoritesView); }, "fav one|fav two", "fav two"},
      {"file list", &list,
       [&] {
         left->Navigate(one);  // the folder tree's press sent the panel to two
         testsupport::PumpUntilIdle();
         list.ClearSelection();
         list.SelectedFolders_Get().Select(list.FolderAt(1));
         list.FocusedFolder_Set(list.FolderAt(1));
       },
       // The list's right press selects an unselected row whatever the option says: its menu acts
       // on the selection.
       [&] { return Centre(list.GetItemRect(2)); }, [&] { return ListSelection(list); }, "y", "y"},
  };
  for (bool option : {true, false}) {
    lookstest::SetSelectWithRightButton(option);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (option ? ", option on" : ", option off"));
      EXPECT_EQ(c.control->GetFont().LogFont_Get().lf.lfHeight, -19);
      EXPECT_EQ(c.control->GetFont().LogFont_Get().lf.lfWeight, FW_NORMAL);
      RECT client = c.control->GetClientRect();
      POINT corner = c.control->ClientToScreen(client.left + 3, client.bottom - 3);
      std::vector<uint32_t> pixel = testsupport::ReadScreen(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1});
      ASSERT_EQ(pixel.size(), 1u);
      EXPECT_EQ(pixel[0], static_cast<uint32_t>(GetRValue(back) << 16 | GetGValue(back) << 8 | GetBValue(back)));
      c.selectFirst();
      ASSERT_TRUE(testsupport::PumpUntilIdle());
      RightPress(*c.control, c.second());
      EXPECT_EQ(c.selection(), option ? c.withOption : c.withoutOption);
      ASSERT_TRUE(testsupport::PumpUntilIdle());
    }
  }
  RECT area = form->GetClientRect();
  MapWindowPoints(form->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&area), 2);
  EXPECT_TRUE(testsupport::SaveScreenArea(area, L"folder-tree-file-list-look.png"));
}

// The left panel is locked: a favourite picked in its navigator opens on the right, and the
// navigator selects the favourite of the left panel's folder again, inside its client edge.
TEST_F(PanelNavigators, AFavouritePickedBesideALockedPanelOpensOnTheOtherSide) {
  std::wstring dir = testsupport::FreshDir(L"navigator-lock");
  for (const wchar_t* sub : {L"\\home", L"\\away"}) CreateDirectoryW((dir + sub).c_str(), nullptr);
  FolderDirectory* home = LocalDir(dir + L"\\home", keep);
  FolderDirectory* away = LocalDir(dir + L"\\away", keep);
  ASSERT_TRUE(home && away);
  AddFavorite(L"home", home);
  FavoriteFolder* awayEntry = AddFavorite(L"away", away);
  FolderBrowser* left = Panel(1);
  left->Navigate(home);
  left->FavoritesNavigator_Set(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  FavoriteDirNavigator* navigator = left->FavoritesTree.Peek();
  FavoritesTree* favorites = FavoritesOf(left);
  ASSERT_TRUE(navigator && favorites);
  EXPECT_TRUE(GetWindowLongW(navigator->Handle_Get(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(navigator->CurrentFolder_Get(), home) << "the navigator follows its panel";

  left->NavigationLock_Set(NavigationLockNoNavigate);
  favorites->SelectItem(awayEntry);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(left->CurrentFolder_Get(), home) << "the locked panel stays";
  ASSERT_NE(Panel(2), nullptr);
  EXPECT_EQ(Panel(2)->CurrentFolder_Get(), away) << "the favourite opened on the other side";
  EXPECT_EQ(navigator->CurrentFolder_Get(), home) << "the navigator is back on its panel's folder";
}
