// The folder browser panel on a real form over sandbox folders: the climb to an existing folder
// and what history, last-used list and FolderChanged record of it, the caption under a lock, the
// XML round trip with its archive and quota rules, and a picture of the whole panel.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BrowserTestSupport.h"
#include "folders/FolderDrive.h"
#include "folders/FolderPath.h"
#include "services/LastUsedHistoryManager.h"

using browsertest::Box;
using browsertest::Recorder;
using paneltest::Narrow;

namespace {

// The open requests a panel raises, in order.
struct Requests : Object {
  std::vector<FolderBase*> folders;
  void On(Object*&, FolderProcessableArgs& args) { folders.push_back(args.Folder); }
};

class FolderBrowserTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = paneltest::ShowForm(560, 380);
    panel = Show(0, 0, 560, 380);
  }
  void TearDown() override { browsertest::ClosePanels(form, {&panel, &second}); }
  RefPtr<FolderBrowser> Show(int left, int top, int right, int bottom) {
    RefPtr<FolderBrowser> made = browsertest::ShowPanel(form, left, top, right, bottom);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    return made;
  }
  // Two sandbox folders, the panel showing the first.
  void TwoFolders(Box& box, const wchar_t* first, const wchar_t* second, FolderDirectory*& one, FolderDirectory*& two) {
    one = box.Folder(box.Make(first));
    two = box.Folder(box.Make(second));
    ASSERT_TRUE(one && two);
    panel->Navigate(one);
  }
  // The names of the entries after the first, the Desktop that the first update opened.
  static std::string Names(DirHistory& history) {
    std::string out;
    for (int i = 1; i < history.Count_Get(); ++i)
      out += (i > 1 ? "|" : "") + Narrow(history.Entry_Get(i)->Name_Get());
    return out;
  }
  // The panel's element written into a fresh document node.
  static XmlNode* Written(FolderBrowser& from, XmlNode& element) {
    element.name.Assign(L"Tool");
    from.WriteXml(&element);
    return &element;
  }
  static std::string Attribute(XmlNode* element, const wchar_t* name) {
    XmlAttribute* a = element ? XmlNode::FindItem(element->attributes, name) : nullptr;
    return a ? Narrow(a->value) : "(none)";
  }
  static std::string ChildValue(XmlNode& element, const wchar_t* name) {
    return Attribute(XmlNode::FindItem(element.children, name), L"Value");
  }

  RefPtr<Form> form;
  RefPtr<FolderBrowser> panel;
  RefPtr<FolderBrowser> second;
};

}  // namespace

TEST_F(FolderBrowserTest, AFirstUpdateOpensTheDesktop) {
  EXPECT_TRUE(panel->Initialised);
  EXPECT_EQ(panel->CurrentFolder_Get(), static_cast<FolderDirectory*>(RootFolders::ThreadDesktop_Get()));
  EXPECT_EQ(panel->History.Count_Get(), 1);
}

TEST_F(FolderBrowserTest, ADeletedFolderLeadsToItsNearestAncestorWhichTheHistoryRecords) {
  Box box(L"browse-climb");
  std::wstring a = box.Make(L"a");
  std::wstring c = box.Make(L"a\\b\\c");
  FolderDirectory* folderA = box.Folder(a);
  FolderDirectory* folderC = box.Folder(c);
  ASSERT_TRUE(folderA && folderC);
  auto changed = browsertest::NewRecorder();
  panel->FolderChanged.Listeners.Bind(changed.Get(), &Recorder::On);
  panel->Navigate(folderA);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(changed->count, 1);
  ASSERT_TRUE(RemoveDirectoryW(c.c_str()));
  panel->Navigate(folderC);
  testsupport::PumpUntilIdle();
  ASSERT_NE(panel->CurrentFolder_Get(), nullptr);
  EXPECT_EQ(Narrow(panel->CurrentFolder_Get()->Name_Get()), "b");
  EXPECT_EQ(Names(panel->History), "a|b") << "the history holds the folder shown, not the one asked for";
  EXPECT_EQ(changed->count, 2);
  EXPECT_EQ(panel->Selector->Folder_Get(), panel->CurrentFolder_Get());
  EXPECT_EQ(Narrow(panel->UserInfo->Caption_Get()), "b");
  // Nothing at all gives an empty panel.
  panel->Navigate(nullptr);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(panel->CurrentFolder_Get(), nullptr);
  EXPECT_EQ(Narrow(panel->UserInfo->Caption_Get()), "");
  EXPECT_EQ(changed->count, 3);
  panel->FolderChanged.Listeners.Unbind(changed.Get());
}

TEST_F(FolderBrowserTest, TheSameFolderAgainIsRecordedAsUsedOnly) {
  Box box(L"browse-same");
  FolderDirectory* folder = box.Folder(box.Make(L"here"));
  ASSERT_NE(folder, nullptr);
  panel->Navigate(folder);
  testsupport::PumpUntilIdle();
  auto changed = browsertest::NewRecorder();
  panel->FolderChanged.Listeners.Bind(changed.Get(), &Recorder::On);
  LastUsedHistoryManager* used = LastUsedHistoryManager::Instance();
  used->Clear();
  int entries = panel->History.Count_Get();
  panel->Navigate(folder);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(panel->History.Count_Get(), entries);
  EXPECT_EQ(changed->count, 0);
  ASSERT_EQ(used->Items_Get().Count_Get(), 1);
  EXPECT_EQ(used->Items_Get()[0]->Item.Folder_Get(), static_cast<FolderBase*>(folder));
  panel->FolderChanged.Listeners.Unbind(changed.Get());
}

TEST_F(FolderBrowserTest, ALockShowsTheFolderItWasSetAtInBrackets) {
  Box box(L"browse-lock");
  FolderDirectory *one = nullptr, *two = nullptr;
  ASSERT_NO_FATAL_FAILURE(TwoFolders(box, L"one", L"two", one, two));
  panel->NavigationLock_Set(NavigationLockNavigate);
  EXPECT_EQ(panel->LockedFolder->Folder_Get(), static_cast<FolderBase*>(one));
  panel->Navigate(two);
  struct Step {
    const char* name;
    NavigationLock lock;
    const char* caption;
    const char* tooltip;
  };
  const Step steps[] = {
      {"locked at one, showing two", NavigationLockNavigate, "[one]", "one"},
      {"the lock changed: set again at two", NavigationLockNoNavigate, "[two]", "two"},
      {"no lock", NavigationLockNone, "two", "two"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    panel->NavigationLock_Set(s.lock);
    EXPECT_EQ(Narrow(panel->UserInfo->Caption_Get()), s.caption);
    EXPECT_EQ(Narrow(panel->UserInfo->ToolCaption_Get()), s.tooltip);
  }
  EXPECT_TRUE(panel->LockedFolder->IsEmpty());
  // A copy of a locked panel shows the same folder with the same lock, set at that folder.
  panel->NavigationLock_Set(NavigationLockSubNavigate);
  second = Show(0, 0, 300, 200);
  second->AssignFrom(panel);
  EXPECT_EQ(second->CurrentFolder_Get(), two);
  EXPECT_EQ(second->NavigationLock_Get(), NavigationLockSubNavigate);
  EXPECT_EQ(Narrow(second->UserInfo->Caption_Get()), "[two]");
  panel->NavigationLock_Set(NavigationLockNone);
  // A drive's tab shows its letter and colon.
  panel->Navigate(dynamic_cast<FolderDirectory*>(one->Drive_Get()));
  EXPECT_EQ(Narrow(panel->UserInfo->Caption_Get()), "S:");
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(panel->UserInfo->Image_Get().IsEmpty()) << "the tab gets the folder's icon";
}

TEST_F(FolderBrowserTest, TheXmlRoundTripKeepsFolderLockAndNavigatorSettings) {
  Box box(L"browse-xml");
  FolderDirectory *locked = nullptr, *shown = nullptr;
  ASSERT_NO_FATAL_FAILURE(TwoFolders(box, L"locked", L"shown", locked, shown));
  panel->NavigationLock_Set(NavigationLockSubNavigate);
  panel->Navigate(shown);
  panel->FavoritesNavigator_Set(true);
  XmlNode element;
  Written(*panel, element);
  EXPECT_EQ(ChildValue(element, L"FolderPath"), Narrow(shown->Path_Get().Text_Get()));
  EXPECT_EQ(ChildValue(element, L"LockedFolderPath"), Narrow(locked->Path_Get().Text_Get()));
  EXPECT_NE(XmlNode::FindItem(element.children, L"DirFolderList"), nullptr);
  EXPECT_EQ(Attribute(&element, L"FolderNavigator"), "False");
  EXPECT_EQ(Attribute(&element, L"FavoritesNavigator"), "True");
  EXPECT_EQ(Attribute(&element, L"NavigatorQuota"), "0.33");
  EXPECT_EQ(Attribute(&element, L"NavigationLock"), "SubNavigate");
  std::string order;
  for (int i = 0; i < element.attributes.Count_Get(); ++i) order += Narrow(element.attributes[i]->name) + " ";
  EXPECT_EQ(order, "FolderNavigator FavoritesNavigator NavigatorQuota NavigationLock Caption ");

  second = Show(0, 0, 300, 200);
  second->ReadXml(&element);
  EXPECT_EQ(second->CurrentFolder_Get(), shown);
  EXPECT_EQ(second->NavigationLock_Get(), NavigationLockSubNavigate);
  EXPECT_EQ(second->LockedFolder->Folder_Get(), static_cast<FolderBase*>(locked));
  EXPECT_EQ(Narrow(second->UserInfo->Caption_Get()), "[locked]");
  EXPECT_TRUE(second->ShowFavoritesNavigator);
  EXPECT_FALSE(second->ShowFolderNavigator);

  // A stored folder that went leaves its nearest existing ancestor. (A folder a panel shows is
  // watched, and Wine removes a watched folder only when the watch ends: both panels leave first.)
  panel->Navigate(locked);
  second->Navigate(locked);
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(RemoveDirectoryW((box.root + L"\\shown").c_str()));
  second->ReadXml(&element);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(second->CurrentFolder_Get(), box.Folder(box.root));
}

// Clicks in the panel's parts never move it: the list's, the selector's and the drives bar's
// requests leave through the panel, the list's for the nearest existing item.
TEST_F(FolderBrowserTest, OpenRequestsLeaveThroughThePanel) {
  Box box(L"browse-requests");
  std::wstring gone = box.Make(L"here\\gone");
  FolderDirectory* here = box.Folder(box.root + L"\\here");
  FolderDirectory* goneFolder = box.Folder(gone);
  FolderDirectory* other = box.Folder(box.Make(L"other"));
  ASSERT_TRUE(here && goneFolder && other);
  panel->Navigate(here);
  ASSERT_TRUE(RemoveDirectoryW(gone.c_str()));
  goneFolder->Refresh(true);
  ASSERT_FALSE(goneFolder->Exists_Get());
  RefPtr<Requests> requests;
  requests.Attach(new Requests());
  panel->Process.Bind(requests.Get(), &Requests::On);
  FolderDrive* drive = dynamic_cast<FolderDrive*>(here->Drive_Get());
  struct Case {
    const char* name;
    std::function<void()> act;
    FolderBase* requested;
  };
  const Case cases[] = {
      {"a row of a folder that went", [&] { panel->List->RaiseProcess(goneFolder); }, here},
      {"a row of an existing folder", [&] { panel->List->RaiseProcess(other); }, other},
      {"another folder picked in the selector", [&] { panel->Selector->SetFolder(other); }, other},
      {"a drive button of a panel without a side", [&] { panel->Drives->OpenDrive(drive); }, drive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests->folders.clear();
    c.act();
    ASSERT_EQ(requests->folders.size(), 1u);
    EXPECT_EQ(requests->folders[0], c.requested);
    EXPECT_EQ(panel->CurrentFolder_Get(), here) << "the panel stays until the request is answered";
  }
  panel->Process.Unbind(requests.Get());
  // The path list drops down on the next timer pass.
  panel->DropDownPathList();
  ComboBox* combo = panel->Selector->Combo_Get().Combo.Get();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return combo->IsDroppedDown(); }));
  combo->SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(FolderBrowserTest, NavigatorQuotaIsClampedAndFlagsReadIgnoringCase) {
  struct Case {
    const wchar_t* text;
    double quota;
    const char* written;
  };
  const Case cases[] = {{L"0.01", 0.05, "0.05"}, {L"2", 0.95, "0.95"}, {L"0.5", 0.5, "0.5"},
                        {L"nonsense", 0.05, "0.05"}, {L"0.25", 0.25, "0.25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(std::wstring(c.text)));
    XmlNode element;
    XmlNode::SetAttribute(element.attributes, L"NavigatorQuota", c.text);
    XmlNode::SetAttribute(element.attributes, L"FolderNavigator", L"tRUE");
    panel->ReadXml(&element);
    EXPECT_DOUBLE_EQ(panel->NavigatorQuota, c.quota);
    EXPECT_TRUE(panel->ShowFolderNavigator);
    XmlNode out;
    Written(*panel, out);
    EXPECT_EQ(Attribute(&out, L"NavigatorQuota"), c.written);
    EXPECT_EQ(Attribute(&out, L"FolderNavigator"), "True");
  }
  // At most one navigator is on.
  panel->FolderNavigator_Set(true);
  panel->FavoritesNavigator_Set(true);
  EXPECT_FALSE(panel->ShowFolderNavigator);
  EXPECT_FALSE(panel->FolderNavigatorButton->Checked_Get());
  panel->FolderNavigator_Set(true);
  EXPECT_FALSE(panel->ShowFavoritesNavigator);
  // The folder tree stands left of the list at the quota's share, its button pressed.
  ASSERT_FALSE(panel->FolderTree.IsEmpty());
  EXPECT_TRUE(panel->FolderNavigatorButton->Checked_Get());
  RECT client = panel->GetClientRect();
  RECT tree = panel->FolderTree->GetBounds();
  EXPECT_EQ(tree.left, client.left);
  EXPECT_GT(panel->List->GetBounds().left, tree.left);
  // Without navigators the list fills the row below the selector, and the quota stays stored.
  panel->FolderNavigator_Set(false);
  EXPECT_TRUE(panel->FolderTree.IsEmpty());
  EXPECT_DOUBLE_EQ(panel->NavigatorQuota, 0.25);
  RECT list = panel->List->GetBounds();
  EXPECT_EQ(list.left, client.left);
  EXPECT_EQ(list.right, client.right);
  EXPECT_EQ(list.top, panel->Selector->GetBounds().bottom);
}

TEST_F(FolderBrowserTest, APanelInsideAnArchiveStoresTheFolderHoldingIt) {
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\panel-fixtures";
  Box box(L"browse-zip");
  FolderDirectory* zip = box.Folder(fixtures + L"\\box.zip");
  FolderDirectory* holder = box.Folder(fixtures);
  ASSERT_TRUE(zip && holder);
  zip->Refresh(true);
  FolderDirectory* inside = zip->Children.FindDir(L"dir");
  ASSERT_NE(inside, nullptr);
  panel->Navigate(inside);
  ASSERT_EQ(panel->CurrentFolder_Get(), inside);
  panel->NavigationLock_Set(NavigationLockNavigate);
  XmlNode element;
  Written(*panel, element);
  EXPECT_EQ(ChildValue(element, L"FolderPath"), Narrow(holder->Path_Get().Text_Get()));
  EXPECT_EQ(ChildValue(element, L"LockedFolderPath"), Narrow(holder->Path_Get().Text_Get()));
  // Back out of the lock: the element it reuses loses the locked folder.
  panel->NavigationLock_Set(NavigationLockNone);
  panel->WriteXml(&element);
  EXPECT_EQ(XmlNode::FindItem(element.children, L"LockedFolderPath"), nullptr);
}

TEST_F(FolderBrowserTest, ThePanelAsAPersonSeesIt) {
  Box box(L"browse-picture");
  box.Make(L"Documents");
  box.Make(L"Projects");
  testsupport::WriteFileBytes(box.root + L"\\notes.txt", "some notes");
  testsupport::WriteFileBytes(box.root + L"\\report.csv", "a,b\n1,2\n");
  panel->Navigate(box.Folder(box.root));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return panel->List->View_Get()->Count_Get() == 5; }));
  RECT drives = panel->Drives->GetBounds();
  RECT selector = panel->Selector->GetBounds();
  RECT hotlist = panel->HotlistButton->GetBounds();
  EXPECT_EQ(drives.top, 0);
  EXPECT_EQ(selector.top, drives.bottom);
  EXPECT_EQ(selector.left, 2 * panel->ButtonSize);
  EXPECT_EQ(hotlist.left, selector.right);
  EXPECT_EQ(hotlist.right - hotlist.left, panel->ButtonSize);
  EXPECT_EQ(panel->FolderNavigatorButton->GetBounds().right, panel->ButtonSize);
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"panels-folder-browser.png"));
}

// In a panel too narrow for one row of drive buttons the bar wraps them onto more rows, every one
// inside the panel, and the path selector stands below the last row; a wider panel takes them back
// onto one row.
TEST_F(FolderBrowserTest, TheDrivesBarWrapsItsButtonsInANarrowPanel) {
  Toolbar& bar = panel->Drives->Bar_Get();
  ASSERT_GE(bar.Count_Get(), 4) << "the sandbox's drives";
  // Each row's top, and whether every button stands inside the bar.
  auto rows = [&] {
    std::vector<LONG> tops;
    for (int i = 0; i < bar.Count_Get(); ++i) {
      RECT b = bar.Item_Get(i)->GetBounds();
      EXPECT_LE(b.right, panel->Drives->GetClientRect().right) << "button " << i;
      EXPECT_LE(b.bottom, bar.GetClientRect().bottom) << "button " << i;
      if (tops.empty() || tops.back() != b.top) tops.push_back(b.top);
    }
    return tops.size();
  };
  auto selectorBelowTheBar = [&] { return panel->Selector->GetBounds().top == panel->Drives->GetBounds().bottom; };
  EXPECT_EQ(rows(), 1u);
  RECT wide = panel->GetBounds();
  LONG oneRow = panel->Drives->GetBounds().bottom;
  RECT first = bar.Item_Get(0)->GetBounds();
  LONG narrow = wide.left + 3 * (first.right - first.left) / 2 + 2 * panel->ButtonSize;
  panel->SetBounds(wide.left, wide.top, narrow, wide.bottom);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_GE(rows(), 2u);
  EXPECT_GT(panel->Drives->GetBounds().bottom, oneRow);
  EXPECT_TRUE(selectorBelowTheBar());
  EXPECT_TRUE(paneltest::ShootClient(panel->Handle_Get(), L"panels-drives-bar-wrapped.png"));
  panel->SetBounds(wide.left, wide.top, wide.right, wide.bottom);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(panel->Drives->GetBounds().bottom, oneRow);
  EXPECT_TRUE(selectorBelowTheBar());
}

// A layout that gives the selector and the drives bar the room they had leaves them where they
// stand: each move of the selector resizes and repaints its combo box.
TEST_F(FolderBrowserTest, ALayoutInTheSameRoomMovesNoPart) {
  struct Moves : Object {
    int n = 0;
    void On(Object*&, WndMsgArgs& args) { n += args.Msg == WM_WINDOWPOSCHANGED ? 1 : 0; }
  };
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  RefPtr<Moves> selector, drives;
  selector.Attach(new Moves());
  drives.Attach(new Moves());
  panel->Selector->Message.Bind(selector.Get(), &Moves::On);
  panel->Drives->Message.Bind(drives.Get(), &Moves::On);
  RECT before = panel->Selector->GetBounds();
  panel->DoLayout();
  panel->DoLayout();
  EXPECT_EQ(selector->n, 0);
  EXPECT_EQ(drives->n, 0);
  RECT after = panel->Selector->GetBounds();
  EXPECT_TRUE(EqualRect(&before, &after));
  // A narrower panel places both again.
  RECT b = panel->GetBounds();
  panel->SetBounds(b.left, b.top, b.right - 40, b.bottom);
  panel->DoLayout();
  EXPECT_GT(selector->n, 0);
  EXPECT_EQ(panel->Selector->GetBounds().right, before.right - 40);
  panel->Selector->Message.Unbind(selector.Get());
  panel->Drives->Message.Unbind(drives.Get());
}

// A panel that is not shown leaves the listing of a local folder to its show, which starts the
// folder's watch first: one listing before the first paint, and no change lost on either side
// of it. Later shows after a hide read the folder again, as does a change the watch reports.
TEST_F(FolderBrowserTest, AHiddenPanelListsItsFolderOnceWhenShown) {
  Box box(L"browse-hidden");
  FolderDirectory *folder = nullptr, *vanished = nullptr;
  TwoFolders(box, L"shown", L"shown\\gone", folder, vanished);
  ASSERT_TRUE(folder && vanished);
  std::wstring root = box.root + L"\\shown", gone = root + L"\\gone";
  testsupport::WriteFileBytes(root + L"\\before.txt", "1");
  panel->SetVisible(false);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_FALSE(panel->List->IsShown());
  // A folder that is gone is still left for its parent, without a listing.
  ASSERT_TRUE(RemoveDirectoryW(gone.c_str()));
  uint64_t listings = folder->ListingCount_Get(), vanishedListings = vanished->ListingCount_Get();
  panel->Navigate(vanished);
  EXPECT_EQ(panel->CurrentFolder_Get(), folder);
  EXPECT_EQ(vanished->ListingCount_Get(), vanishedListings) << "nothing is listed while the panel is hidden";
  panel->Navigate(folder);
  EXPECT_EQ(folder->ListingCount_Get(), listings);
  // Made between the navigation and the show: the show's listing sees it.
  testsupport::WriteFileBytes(root + L"\\between.txt", "2");
  panel->SetVisible(true);
  auto rows = [&] { return panel->List->View_Get()->Count_Get(); };
  ASSERT_TRUE(testsupport::PumpUntil([&] { return rows() == 3; })) << rows();  // parent row and two files
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(folder->ListingCount_Get(), listings + 1);
  // Made after the show: the watch reports it.
  testsupport::WriteFileBytes(root + L"\\after.txt", "3");
  EXPECT_TRUE(testsupport::PumpUntil([&] { return rows() == 4; })) << rows();
  // Hidden and shown again: read again.
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  uint64_t shownOnce = folder->ListingCount_Get();
  panel->SetVisible(false);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  panel->SetVisible(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(folder->ListingCount_Get(), shownOnce + 1);
}

// The folder tree beside the list follows the panel, and a click on one of its nodes asks for that
// folder through the panel, as a row's open request does; the panel moves when the request is
// answered, and the tree stays on the panel's folder meanwhile.
TEST_F(FolderBrowserTest, TheFolderTreeFollowsThePanelAndAClickedNodeAsksToOpenItsFolder) {
  Box box(L"browse-tree");
  FolderDirectory* deep = box.Folder(box.Make(L"one\\two\\three"));
  FolderDirectory* side = box.Folder(box.Make(L"one\\side"));
  ASSERT_TRUE(deep && side);
  panel->Navigate(deep);
  panel->FolderNavigator_Set(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  FolderTreeCtrl* tree = panel->FolderTree.Peek();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->FocusedFolder_Get(), deep) << "shown with the panel's folder revealed";

  // ".." in the list: the panel goes up and the tree's selection follows.
  panel->Navigate(dynamic_cast<FolderDirectory*>(deep->Parent_Get()));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(tree->FocusedFolder_Get(), deep->Parent_Get());
  panel->Navigate(side);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(tree->FocusedFolder_Get(), side);
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"folder-browser-tree.png"));

  RefPtr<Requests> requests;
  requests.Attach(new Requests());
  panel->Process.Bind(requests.Get(), &Requests::On);
  UserTreeViewNode* target = tree->NodeOf(deep->Parent_Get());
  ASSERT_NE(target, nullptr);
  ASSERT_GE(target->Row, 0);
  RECT label = target->LabelRect();
  HWND view = tree->Tree_Get().Handle_Get();
  LPARAM at = MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2);
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(view, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !requests->folders.empty(); }));
  EXPECT_EQ(requests->folders[0], deep->Parent_Get());
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(panel->CurrentFolder_Get(), side) << "nobody answered the request";
  EXPECT_EQ(tree->FocusedFolder_Get(), side) << "the tree went back to the panel's folder";
  panel->Process.Unbind(requests.Get());
}
