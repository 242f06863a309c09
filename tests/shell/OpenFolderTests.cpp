// Opening folders and files in the real main window, with a folder browser on each side: the lock
// rules and the side and modifier keys, a folder already shown on the target side, archives good
// and corrupt, a local file of a registered type, the refresh after finished operations, and the
// history and path commands of the panels.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "DispatchTestSupport.h"
#include "ShownPanelsFixture.h"
#include "folders/FolderPath.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "panels/LayoutCtrl.h"
#include "shell/GuiFolderManager.h"
#include "shell/MainCtrl.h"
#include "shell/ResultManager.h"
#include "services/FolderHotlistManager.h"

using namespace dispatchtest;

namespace {

std::vector<int> tips;
void RecordTip(int type) { tips.push_back(type); }

std::vector<std::wstring> boxes;
int WINAPI RecordBox(HWND, const wchar_t* text, const wchar_t*, UINT) {
  boxes.push_back(text);
  return IDOK;
}

// Holds Ctrl down for the thread's key state while it lives.
struct CtrlHeld {
  CtrlHeld() { Set(0x80); }
  ~CtrlHeld() { Set(0); }
  static void Set(BYTE value) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = value;
    SetKeyboardState(keys);
  }
};

class OpenFolder : public ShownPanelsFixture {
protected:
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    GuiFolderManager::ShowTip = RecordTip;
    ResultManager::ShowBox = RecordBox;
    tips.clear();
    boxes.clear();
    ASSERT_NE(nullptr, Panel(1));
    ASSERT_NE(nullptr, Panel(2));
  }
  void TearDown() override {
    GuiFolderManager::ShowTip = nullptr;
    ResultManager::ShowBox = MessageBoxW;
    ShownPanelsFixture::TearDown();
  }
  int Tabs(uint32_t side) { return Side(side)->Tools_Get().Count_Get(); }
  FolderDirectory* Dir(const std::wstring& path) {
    keep.Add(Local(path).Folder_Get());
    return dynamic_cast<FolderDirectory*>(keep.Item_Get(keep.Count_Get() - 1));
  }
  // Both panels show path and active has the focus, which makes it the active panel.
  bool ShowBothWithActive(const std::wstring& path, FolderBrowser* active) {
    Show(Panel(1), path);
    Show(Panel(2), path);
    SetFocus(active->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
    return FolderBrowserManager::Instance()->Active_Get() == active;
  }
  // The panel asks for item, as Enter on its row does.
  void Open(FolderBrowser* panel, FolderBase* item) {
    panel->RaiseProcess(item);
    testsupport::PumpUntilIdle();
  }
  std::wstring PathOf(FolderBrowser* panel) {
    FolderDirectory* folder = panel ? panel->CurrentFolder_Get() : nullptr;
    return folder ? GetFolderFdPath(folder).Text() : L"";
  }
  FolderPtrList keep;
};

}  // namespace

TEST_F(OpenFolder, LockSideAndModifiersChooseThePanel) {
  Box box(L"open-locks");
  box.Dir(L"a");
  box.Dir(L"a\\b");
  box.Dir(L"c");
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);

  // NoNavigate: the folder opens in a new tab of the other side, with the tip.
  Show(left, box.dir);
  Show(right, box.At(L"c"));
  left->NavigationLock_Set(NavigationLockNoNavigate);
  int rightTabs = Tabs(2);
  Open(left, Dir(box.At(L"a")));
  EXPECT_EQ(box.dir, PathOf(left));
  EXPECT_EQ(rightTabs + 1, Tabs(2));
  EXPECT_EQ(box.At(L"a"), PathOf(Panel(2)));
  EXPECT_EQ(std::vector<int>{GuiFolderManager::TipOpenInSamePanel}, tips);

  // With Ctrl held it stays on its own side, without the tip.
  tips.clear();
  int leftTabs = Tabs(1);
  {
    CtrlHeld ctrl;
    Open(left, Dir(box.At(L"a\\b")));
  }
  EXPECT_EQ(leftTabs + 1, Tabs(1));
  EXPECT_EQ(box.At(L"a\\b"), PathOf(Panel(1)));
  EXPECT_EQ(box.dir, PathOf(left)) << "the locked panel stays";
  EXPECT_TRUE(tips.empty());

  // A folder shown in a tab of the target side is navigated again there, not opened twice.
  rightTabs = Tabs(2);
  Open(left, Dir(box.At(L"c")));
  EXPECT_EQ(rightTabs, Tabs(2));
  EXPECT_EQ(right, Panel(2)) << "the tab that shows it becomes the active one";
  EXPECT_EQ(box.At(L"c"), PathOf(right));
}

// The hotlist is no tool: an entry picked from it opens in the active panel, here the right one.
TEST_F(OpenFolder, AHotlistEntryOpensInTheActivePanel) {
  Box box(L"open-hotlist");
  box.Dir(L"a");
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);
  ASSERT_TRUE(ShowBothWithActive(box.dir, right));
  FolderHotlistManager* hotlist = FolderHotlistManager::Instance();
  ASSERT_NE(nullptr, hotlist);
  hotlist->List_Get().Clear();
  hotlist->AddFolder(Dir(box.At(L"a")));
  ASSERT_EQ(1, hotlist->List_Get().Count_Get());

  EXPECT_TRUE(hotlist->OpenItem(hotlist->List_Get()[0]));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(box.At(L"a"), PathOf(right));
  EXPECT_EQ(box.dir, PathOf(left));
  hotlist->List_Get().Clear();
}

// Whatever asks from outside every tool opens in the active panel, as the hotlist does; a list's
// own request, raised on its way up through its panel, is left to the panel: the right list's row
// opens on the right, and the active left panel stays where it is.
TEST_F(OpenFolder, ARequestFromOutsideEveryToolOpensInTheActivePanelAndAListsIsLeftToItsPanel) {
  Box box(L"open-outside");
  box.Dir(L"a");
  box.Dir(L"b");
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);
  ASSERT_TRUE(ShowBothWithActive(box.dir, left));

  struct Outside : IFolderProcessable {} outside;
  outside.RaiseProcess(Dir(box.At(L"a")));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(box.At(L"a"), PathOf(left));
  EXPECT_EQ(box.dir, PathOf(right));

  Show(left, box.dir);
  int tabs = Tabs(1) + Tabs(2);
  right->List->RaiseProcess(Dir(box.At(L"b")));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(box.At(L"b"), PathOf(right));
  EXPECT_EQ(box.dir, PathOf(left)) << "the request was taken a second time, for the active panel";
  EXPECT_EQ(tabs, Tabs(1) + Tabs(2));
}

TEST_F(OpenFolder, SubNavigateOpensBelowTheLockedFolderInPlaceAndAboveItElsewhere) {
  Box box(L"open-sub");
  box.Dir(L"a");
  box.Dir(L"a\\b");
  FolderBrowser* left = Panel(1);
  Show(left, box.At(L"a"));
  left->NavigationLock_Set(NavigationLockSubNavigate);
  int rightTabs = Tabs(2);
  // The parent row of the locked folder passes the shown folder: its parent opens on the right.
  Open(left, left->CurrentFolder_Get());
  EXPECT_EQ(box.At(L"a"), PathOf(left));
  EXPECT_EQ(box.dir, PathOf(Panel(2)));
  EXPECT_EQ(rightTabs + 1, Tabs(2));
  // A subfolder opens in place; its parent row goes back up to the locked folder in place.
  Open(left, Dir(box.At(L"a\\b")));
  EXPECT_EQ(box.At(L"a\\b"), PathOf(left));
  Open(left, left->CurrentFolder_Get());
  EXPECT_EQ(box.At(L"a"), PathOf(left));
  EXPECT_EQ(Dir(box.At(L"a\\b")), left->List->View_Get()->FocusedFolder_Get()) << "the folder left is focused";
  EXPECT_EQ(rightTabs + 1, Tabs(2));
}

// A place picked in the path box of a locked tab opens in a tab on the other side; the locked
// tab's path box shows its own folder again at once, and still after that tab has closed. So for
// a folder above the locked one (a drive) under the lock that allows subfolders.
TEST_F(OpenFolder, ALockedTabsPathBoxShowsItsOwnFolderAfterAPick) {
  Box box(L"open-pathbox");
  box.Dir(L"a");
  box.Dir(L"b");
  struct Case {
    const char* name;
    NavigationLock lock;
    std::wstring picked;
  } cases[] = {{"no navigation, a sibling", NavigationLockNoNavigate, box.At(L"b")},
               {"subfolders, the drive", NavigationLockSubNavigate, box.dir.substr(0, 2) + L"\\"}};
  FolderBrowser* left = Panel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    left->NavigationLock_Set(NavigationLockNone);
    Show(left, box.At(L"a"));
    left->NavigationLock_Set(c.lock);
    int rightTabs = Tabs(2);
    FolderDirectory* picked = Dir(c.picked);
    ASSERT_NE(nullptr, picked);
    left->Selector->SetFolder(picked);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(box.At(L"a"), PathOf(left));
    ASSERT_EQ(rightTabs + 1, Tabs(2));
    GuiTool* opened = Side(2)->ActiveTool_Get();
    EXPECT_EQ(picked, dynamic_cast<FolderBrowser*>(opened)->CurrentFolder_Get());
    EXPECT_EQ(left->CurrentFolder_Get(), left->Selector->Folder_Get()) << "at once";
    Side(2)->CloseTool(opened);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(left->CurrentFolder_Get(), left->Selector->Folder_Get()) << "after the new tab closed";
    int selected = left->Selector->Combo_Get().Combo->SelectedIndex();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(left->CurrentFolder_Get(), left->Selector->ItemFolder_Get(selected)) << "the box's selected row";
  }
  left->NavigationLock_Set(NavigationLockNone);
}

TEST_F(OpenFolder, ArchivesOpenInThePanelAndACorruptOneIsReportedOnce) {
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\dispatch-fixtures";
  FolderBrowser* left = Panel(1);
  Show(left, fixtures);
  FolderPtr zip = Local(fixtures + L"\\box.zip");
  ASSERT_FALSE(zip.IsEmpty());
  Open(left, zip.Folder_Get());
  EXPECT_EQ(zip.Folder_Get(), left->CurrentFolder_Get());
  EXPECT_TRUE(boxes.empty());
  Open(left, left->CurrentFolder_Get());
  EXPECT_EQ(fixtures, PathOf(left)) << "the parent row leaves the archive";

  FolderPtr broken = Local(fixtures + L"\\broken.zip");
  ASSERT_FALSE(broken.IsEmpty());
  Open(left, broken.Folder_Get());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(L"Error in archive: " + fixtures + L"\\broken.zip", boxes[0]);
}

TEST_F(OpenFolder, ALocalFileRunsWithTheCommandOfItsTypeAndAFailureIsReportedOnce) {
  Box box(L"open-file");
  box.File(L"doc.kvtest");
  std::wstring out = box.At(L"args.txt");
  ArgWriterType type(out);
  FolderBrowser* left = Panel(1);
  Show(left, box.dir);
  FolderPtr doc = Local(box.At(L"doc.kvtest"));
  Open(left, doc.Folder_Get());
  // Read, not only seen: Wine's move keeps the writer's handle on the file for a moment after it
  // stands in place, and a read that shares no deletion fails until that handle is closed.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !testsupport::ReadFileBytes(out).empty(); }))
      << (boxes.empty() ? "" : testsupport::Narrow(boxes[0].c_str()));
  EXPECT_EQ(testsupport::Narrow(box.At(L"doc.kvtest").c_str()) + "\n", testsupport::ReadFileBytes(out));
  EXPECT_TRUE(boxes.empty());

  // A file gone since it was listed: the run reports it, and nothing reports it again.
  DeleteFileW(box.At(L"doc.kvtest").c_str());
  Open(left, doc.Folder_Get());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(std::wstring::npos, boxes[0].find(L"\r\n")) << "one line";
  EXPECT_NE(std::wstring::npos, boxes[0].find(L"File or folder does not exist: "));
}

// A data file that no program opens: the system's text names the file, with no "%1" left in it.
TEST_F(OpenFolder, AFileNothingOpensIsReportedByItsPath) {
  Box box(L"open-data");
  box.File(L"data.kvnone");
  FolderBrowser* left = Panel(1);
  Show(left, box.dir);
  FolderPtr data = Local(box.At(L"data.kvnone"));
  ASSERT_FALSE(data.IsEmpty());
  Open(left, data.Folder_Get());
  ASSERT_EQ(1u, boxes.size());
  std::wstring text = boxes[0];
  EXPECT_NE(std::wstring::npos, text.find(box.At(L"data.kvnone"))) << testsupport::Narrow(text.c_str());
  EXPECT_EQ(std::wstring::npos, text.find(L'%')) << testsupport::Narrow(text.c_str());
}

TEST_F(OpenFolder, AFinishedOperationRereadsTheFoldersItChanged) {
  Box l(L"refresh-left"), r(L"refresh-right");
  l.File(L"f.txt");
  Show(Panel(1), l.dir);
  Show(Panel(2), r.dir);
  FolderDirectory* left = Panel(1)->CurrentFolder_Get();
  FolderDirectory* right = Panel(2)->CurrentFolder_Get();
  FolderPtr source = Local(l.At(L"f.txt"));
  struct Case {
    int32_t code;
    int left;
    int right;
  } const cases[] = {{OperCodeDelete, 1, 0}, {OperCodeCopy, 0, 1}, {OperCodeMove, 1, 1}, {OperCodeRename, 1, 0},
                     {OperCodePack, 0, 1}};
  for (const Case& c : cases) {
    RefPtr<OperTask> task;
    task.Attach(new OperTask());
    task->Request.Code = c.code;
    task->Snapshot.Code = c.code;
    task->Snapshot.Sources.Add(source.Folder_Get());
    task->Snapshot.Target = FolderPtr(right);
    uint64_t leftBefore = left->ListingCount_Get(), rightBefore = right->ListingCount_Get();
    OperTaskArgs args;
    args.Task = task.Get();
    OperTaskManager::Instance()->TaskFinished.Invoke(args);
    EXPECT_EQ(static_cast<uint64_t>(c.left), left->ListingCount_Get() - leftBefore) << "code " << c.code;
    EXPECT_EQ(static_cast<uint64_t>(c.right), right->ListingCount_Get() - rightBefore) << "code " << c.code;
    testsupport::PumpUntilIdle();
  }
}

void SetRememberViewType(bool on);
int RememberedViewType(FolderBase* folder);

TEST_F(OpenFolder, PanelCommandsGoUpToTheRootAndAcrossWithTheFolderLeftFocused) {
  Box box(L"panel-commands");
  box.Dir(L"a");
  box.Dir(L"a\\b");
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);
  Show(left, box.At(L"a\\b"));
  SetFocus(left->List->View_Get()->Handle_Get());
  testsupport::PumpUntilIdle();
  ASSERT_EQ(left, FolderBrowserManager::Instance()->Active_Get());
  FolderBase* a = Dir(box.At(L"a"));
  FolderBase* top = Dir(box.dir);

  RunCommand(CmdType::GotoUpper);
  EXPECT_EQ(box.At(L"a"), PathOf(left));
  EXPECT_EQ(Dir(box.At(L"a\\b")), left->List->View_Get()->FocusedFolder_Get());
  RunCommand(CmdType::GotoRoot);
  FolderDirectory* drive = left->CurrentFolder_Get();
  ASSERT_NE(nullptr, drive);
  EXPECT_EQ(nullptr, drive->ParentDrive_Get());
  EXPECT_TRUE(drive->IsAncestorOf(a)) << "the root of the folder's drive";
  FolderBase* child = top;
  while (child->Parent_Get() != drive) child = child->Parent_Get();
  EXPECT_EQ(child, left->List->View_Get()->FocusedFolder_Get()) << "the folder below the root is focused";
  RunCommand(CmdType::GotoRoot);
  EXPECT_EQ(RootFolders::ThreadDesktop_Get(), left->CurrentFolder_Get()) << "from a root to the Desktop";

  // The history, then the other panel shown the active panel's folder.
  RunCommand(CmdType::GotoPrevDir);
  EXPECT_EQ(drive, left->CurrentFolder_Get());
  RunCommand(CmdType::GotoNextDir);
  EXPECT_EQ(RootFolders::ThreadDesktop_Get(), left->CurrentFolder_Get());
  Show(left, box.At(L"a"));
  RunCommand(CmdType::EqualFolders);
  EXPECT_EQ(box.At(L"a"), PathOf(right));

  // With the memory on, a view mode chosen in the panel is kept for its folder.
  SetRememberViewType(true);
  RunCommand(CmdType::FileViewIcons);
  EXPECT_EQ(3, left->List->View_Get()->ViewType_Get());
  EXPECT_EQ(3, RememberedViewType(left->CurrentFolder_Get()));
  Show(left, box.dir);
  Show(left, box.At(L"a"));
  EXPECT_EQ(3, left->List->View_Get()->ViewType_Get()) << "back in the folder, its mode comes back";
  SetRememberViewType(false);

  // The tab commands on the active container.
  int tabs = Tabs(1);
  RunCommand(CmdType::DuplicateTab);
  EXPECT_EQ(tabs + 1, Tabs(1));
  EXPECT_TRUE(Cmd(CmdType::CloseAllTabsButActive)->Enabled_Get());
  RunCommand(CmdType::CloseTab);
  EXPECT_EQ(tabs, Tabs(1));
}
