// The command dispatch and the command states on two real lists over sandbox folders: views and
// their memory, sorts and their marks, the selection commands with the parent row, the folder
// comparison, names to the clipboard, running a program, and the states that menus show.
#include <gtest/gtest.h>

#include <fstream>

#include "DispatchTestSupport.h"
#include "foundation/FileSystem.h"
#include "panels/FolderSortSettings.h"
#include "shell/CmdManager.h"
#include "shell/ResultManager.h"

using namespace dispatchtest;

namespace {

// Starts one KorvaneApp before the first test and ends it after the last, so all tests here share
// its commands, settings and message loop. gtest owns the environment object and deletes it
// itself. Exit comes before ReleaseRef because the reference must still be held while the app
// shuts down.
class Services : public ::testing::Environment {
public:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
  }
  void TearDown() override {
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneApp* app = nullptr;
};
::testing::Environment* const services = ::testing::AddGlobalTestEnvironment(new Services);

// An empty result means the clipboard could not be opened or holds no Unicode text, so a failed
// copy shows up as a plain mismatch. The text is copied out before the unlock, since the memory
// belongs to the clipboard and is not freed here.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::vector<std::wstring> boxes;
// Has the signature of MessageBoxW, so it can take its place in ResultManager::ShowBox. It keeps
// the text in boxes and answers OK at once, where a real modal box would hold up the test.
int WINAPI RecordBox(HWND, const wchar_t* text, const wchar_t*, UINT) {
  boxes.push_back(text);
  return IDOK;
}

class Dispatch : public TwoLists {};

}  // namespace

TEST_F(Dispatch, ViewsAndSortsActOnTheActiveListAndShowTheirMarks) {
  Box box(L"views");
  box.File(L"a.txt");
  Show(0, box.dir, 2);
  Show(1, box.dir, 2);
  Activate(1);
  struct Case {
    CmdType id;
    int view;
  } const views[] = {{CmdType::FileViewIcons, 3}, {CmdType::FileViewList, 2}, {CmdType::FileViewTiles, 4},
                     {CmdType::FileViewThumbs, 5}, {CmdType::FileViewDetails, 1}};
  // After every command all five marks are compared, so a mark left on from the previous mode
  // fails too: after FileViewIcons the active list must report 3, the other list still 1, and only
  // the Icons mark may be set.
  for (const Case& c : views) {
    RunCommand(c.id);
    EXPECT_EQ(c.view, View(1)->ViewType_Get()) << "command " << static_cast<int>(c.id);
    EXPECT_EQ(1, View(0)->ViewType_Get()) << "the inactive list keeps its mode";
    for (const Case& other : views) EXPECT_EQ(other.id == c.id, Cmd(other.id)->Checked_Get()) << static_cast<int>(other.id);
  }

  FolderSortSettings* sort = View(1)->SortSettings_Get();
  RunCommand(CmdType::FileSortBySize);
  EXPECT_EQ(FolderSortType::Size, sort->Type_Get());
  EXPECT_TRUE(Cmd(CmdType::FileSortBySize)->Checked_Get());
  EXPECT_FALSE(Cmd(CmdType::FileSortByName)->Checked_Get());
  EXPECT_EQ(FolderSortType::Name, View(0)->SortSettings_Get()->Type_Get());
  EXPECT_TRUE(Cmd(CmdType::FileSortAscending)->Checked_Get());
  // The marks of the directions swap at the state run that the command itself posts.
  CommandArgs none;
  // Run directly instead of through RunCommand, after which the checks above already find the
  // marks up to date. This way the moment between the changed direction and the posted state run
  // can be seen.
  CmdList::ExecuteById(CmdType::FileSortDescending, &none);
  EXPECT_EQ(SortDirection::Descend, sort->Direction_Get());
  EXPECT_TRUE(Cmd(CmdType::FileSortAscending)->Checked_Get()) << "not before the posted run";
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(Cmd(CmdType::FileSortAscending)->Checked_Get());
  EXPECT_TRUE(Cmd(CmdType::FileSortDescending)->Checked_Get());
  RunCommand(CmdType::FileSortAscending);
  RunCommand(CmdType::FileSortByName);
}

TEST_F(Dispatch, SelectionCommandsKeepTheParentRowOutOfWhatCommandsActOn) {
  Box box(L"select");
  box.Dir(L"sub");
  box.File(L"a.txt");
  box.File(L"b.Txt");
  box.File(L"c.doc");
  // The last number equals the entries plus the parent row: one folder, three files and the parent
  // make 5.
  Show(0, box.dir, 5);
  Activate(0);
  FolderListView& list = *View(0);
  // The order of the cases matters, as each starts from the selection the one before it left. The
  // first InvertSelection turns the parent row and sub into the three files; the second turns
  // those back into sub alone, without the parent row. The parameter TXT finds a.txt and b.Txt, so
  // letter case does not count.
  struct Case {
    CmdType id;
    const wchar_t* params;
    const char* selected;
  } const cases[] = {
      {CmdType::SelectAll, nullptr, "sub|a.txt|b.Txt|c.doc"},
      {CmdType::UnselectAll, nullptr, ""},
      {CmdType::SelectAllFiles, nullptr, "a.txt|b.Txt|c.doc"},
      {CmdType::SelectAllFolders, nullptr, " ..|sub"},
      {CmdType::InvertSelection, nullptr, "a.txt|b.Txt|c.doc"},
      {CmdType::InvertSelection, nullptr, "sub"},
      {CmdType::UnselectAll, nullptr, ""},
      {CmdType::SelFilesWithSameExt, L"TXT", "a.txt|b.Txt"},
  };
  for (const Case& c : cases) {
    RunCommand(c.id, c.params);
    EXPECT_EQ(c.selected, Selected(list)) << "command " << static_cast<int>(c.id);
  }
  // The parent row selected with the folders is not among what commands act on.
  RunCommand(CmdType::UnselectAll);
  RunCommand(CmdType::SelectAllFolders);
  // The same command showed two selected rows in the table above, yet this list must hold one. The
  // assertion ends the test otherwise, because the next line reads item 0.
  ASSERT_EQ(1, list.SelectedFolders_Get().Count_Get());
  EXPECT_EQ(Row(0, "sub"), list.SelectedFolders_Get().Item_Get(0));
  // Without Params the focused file's extension counts.
  RunCommand(CmdType::UnselectAll);
  list.FocusedFolder_Set(Row(0, "c.doc"));
  RunCommand(CmdType::SelFilesWithSameExt);
  EXPECT_EQ("c.doc", Selected(list));
}

TEST_F(Dispatch, CompareFoldersSelectsWhatTheOtherSideLacksOrHoldsOlder) {
  Box left(L"compare-left"), right(L"compare-right");
  // For a file on both sides, the side with the smaller number is selected: x.txt on the left (10
  // against 500), old.txt on the right (50 against 900). Equal numbers, as for y.txt, select
  // neither, and dir is on both sides and stays out. Case.txt and case.txt count as two names, so
  // each is missing from the other side.
  left.File(L"x.txt", 10);
  right.File(L"x.txt", 500);
  left.File(L"y.txt", 100);
  right.File(L"y.txt", 100);
  left.File(L"Case.txt", 100);
  right.File(L"case.txt", 100);
  left.File(L"old.txt", 900);
  right.File(L"old.txt", 50);
  left.Dir(L"dir");
  right.Dir(L"dir");
  Show(0, left.dir, 6);
  Show(1, right.dir, 6);
  Activate(0);
  // y.txt is equal on both sides, so the comparison itself would not select it; it could only
  // appear in the result if the old selection survived.
  View(1)->SelectedFolders_Get().Select(Row(1, "y.txt"));
  EXPECT_TRUE(Cmd(CmdType::CompareFolders)->Enabled_Get());
  RunCommand(CmdType::CompareFolders);
  EXPECT_EQ("Case.txt|x.txt", Selected(*View(0)));
  EXPECT_EQ("case.txt|old.txt", Selected(*View(1))) << "the earlier selection is cleared";
}

TEST_F(Dispatch, NamesAndPathsOfTheFocusedItemGoToTheClipboard) {
  Box box(L"names");
  box.File(L"report.final.txt");
  Show(0, box.dir, 2);
  Activate(0);
  View(0)->FocusedFolder_Set(Row(0, "report.final.txt"));
  std::wstring file = box.At(L"report.final.txt");
  // The four expected texts all differ, so a command that copied nothing would leave the previous
  // text behind and fail. CopyName drops only the last extension: report.final.txt gives
  // report.final.
  struct Case {
    CmdType id;
    std::wstring text;
  } const cases[] = {{CmdType::CopyName, L"report.final"},
                     {CmdType::CopyFullName, L"report.final.txt"},
                     {CmdType::CopyPath, file},
                     {CmdType::CopyFolderPath, box.dir}};
  for (const Case& c : cases) {
    RunCommand(c.id);
    EXPECT_EQ(c.text, ClipboardText()) << "command " << static_cast<int>(c.id);
  }
}

TEST_F(Dispatch, ExecuteRunsAProgramByItsFullPathOnly) {
  ResultManager::ShowBox = RecordBox;
  boxes.clear();
  RunCommand(CmdType::Execute, L"no-such-program-here.exe");
  ASSERT_EQ(1u, boxes.size()) << "a bare name found nowhere is one clear error";
  EXPECT_NE(std::wstring::npos, boxes[0].find(L"File or folder does not exist: no-such-program-here.exe"));
  // A program given by its full path runs: the tests' argument writer records its start.
  Box box(L"execute");
  // The host's root is drive Z: of the prefix.
  std::wstring writer = L"Z:" KORV_ARGWRITER;
  // Turns the slashes of the built-in path into backslashes, so /dir/tool becomes Z:\dir\tool.
  for (auto& c : writer)
    if (c == L'/') c = L'\\';
  std::wstring out = box.At(L"args.txt");
  // Set before the start, because a new process receives its environment when it is created.
  SetEnvironmentVariableW(L"KORV_ARGS_OUT", out.c_str());
  RunCommand(CmdType::Execute, writer.c_str());
  // The program runs as a process of its own, so its file is waited for. The count of boxes
  // checked next is still 1 from the first part, which shows that this start raised no error.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return GetFileAttributesW(out.c_str()) != INVALID_FILE_ATTRIBUTES; }));
  EXPECT_EQ(1u, boxes.size());
  ResultManager::ShowBox = MessageBoxW;
}

TEST_F(Dispatch, StatesFollowTheActiveListTheSelectionAndTheSettings) {
  Box box(L"states");
  box.File(L"a.txt");
  box.File(L"b.txt");
  Show(0, box.dir, 3);
  // Nothing active: the list commands are off and unchecked, the display toggles show the settings.
  CmdManager::Instance()->UpdateStates();
  for (CmdType id : {CmdType::FileViewDetails, CmdType::FileSortByName, CmdType::FileSortAscending, CmdType::SelectAll,
                     CmdType::CompareFolders, CmdType::Rename, CmdType::DelToBin, CmdType::CopyName}) {
    EXPECT_FALSE(Cmd(id)->Enabled_Get()) << static_cast<int>(id);
    EXPECT_FALSE(Cmd(id)->Checked_Get()) << static_cast<int>(id);
  }
  // The display toggles show their settings: each run of the command flips setting and mark.
  bool shown = Cmd(CmdType::StatusBar)->Checked_Get();
  RunCommand(CmdType::StatusBar);
  EXPECT_EQ(!shown, Cmd(CmdType::StatusBar)->Checked_Get());
  RunCommand(CmdType::StatusBar);
  EXPECT_EQ(shown, Cmd(CmdType::StatusBar)->Checked_Get());

  Activate(0);
  // With the selection empty, the commands have only the focused row to go by. UpdateStates is
  // called again after each change below, before the states are read.
  RunCommand(CmdType::UnselectAll);
  View(0)->FocusedFolder_Set(Row(0, "a.txt"));
  CmdManager::Instance()->UpdateStates();
  EXPECT_TRUE(Cmd(CmdType::Rename)->Enabled_Get()) << "the focused row alone";
  EXPECT_TRUE(Cmd(CmdType::CopyName)->Enabled_Get());
  EXPECT_TRUE(Cmd(CmdType::Edit)->Enabled_Get());
  ShowWindow(lists[1]->Handle_Get(), SW_HIDE);
  CmdManager::Instance()->UpdateStates();
  EXPECT_FALSE(Cmd(CmdType::CompareFolders)->Enabled_Get()) << "nothing shown on the other side";
  // a.txt still has the focus, but two selected rows now decide: Rename needs a single item, while
  // deleting, moving and copying take several.
  View(0)->SelectedFolders_Get().Select(Row(0, "a.txt"));
  View(0)->SelectedFolders_Get().Select(Row(0, "b.txt"));
  CmdManager::Instance()->UpdateStates();
  EXPECT_FALSE(Cmd(CmdType::Rename)->Enabled_Get()) << "two selected";
  for (CmdType id : {CmdType::DelToBin, CmdType::DelDirectly, CmdType::Move, CmdType::Copy})
    EXPECT_TRUE(Cmd(id)->Enabled_Get()) << static_cast<int>(id);
}

TEST_F(Dispatch, AFocusedZipEntryCanBeCopiedPackedAndEditedNotMoved) {
  std::wstring zip = testsupport::SandboxRoot() + L"\\dispatch-fixtures\\box.zip";
  FolderPtr archive = Local(zip);
  // Ends the test here if the archive cannot be opened as a folder, before a list is asked to show
  // it.
  ASSERT_FALSE(archive.IsEmpty());
  Show(0, zip, 3);
  Activate(0);
  View(0)->FocusedFolder_Set(Row(0, "a.txt"));
  CmdManager::Instance()->UpdateStates();
  EXPECT_TRUE(Cmd(CmdType::Copy)->Enabled_Get());
  EXPECT_TRUE(Cmd(CmdType::Pack)->Enabled_Get());
  EXPECT_TRUE(Cmd(CmdType::Edit)->Enabled_Get()) << "edited from a copy";
  // These four would remove the entry from the archive or rename it there, whereas Copy and Pack
  // only read it.
  for (CmdType id : {CmdType::Move, CmdType::DelToBin, CmdType::DelDirectly, CmdType::Rename})
    EXPECT_FALSE(Cmd(id)->Enabled_Get()) << static_cast<int>(id);
  EXPECT_TRUE(Cmd(CmdType::View)->Enabled_Get());
}
