// The search tab on a real form over a sandbox tree: starting and stopping, the end of a search,
// the search-in text and its pieces, the text switch, the picker's ticks and the folding section.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "controls/DialogTestSupport.h"
#include "panels/PanelFormSupport.h"
#include "folders/FolderPath.h"
#include "folders/FolderPtr.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FolderFtpItem.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "tools/SearchTool.h"
#include "tools/SearchTestSupport.h"
#include "services/RecentEntryHistory.h"

namespace {

// Drives a real SearchTool on a shown form through its own controls and checks what a user would
// see: the listed hits, the enabled buttons and the progress strip. SearchToolTest makes new
// histories, form and tool for each test over one tree written once. A test fills the boxes,
// mostly with Criteria, calls StartSearch, waits in PumpUntilIdleTool and reads the list with
// Hits. WorkerHook lets a test hold or watch the search's worker; the hooks refer to locals of the
// test, so they must be cleared before those locals go.
bool Enabled(Control& control) { return IsWindowEnabled(control.Handle_Get()) != FALSE; }

// Pumps until the tool has gone idle; false when it is still running after a generous wait.
bool PumpUntilIdleTool(SearchTool& tool) {
  // Limits the wait to 2000 rounds, so a search that does not end fails the test instead of
  // hanging it. Sleeping alone would not do: the tool hears of the end on this thread, which must
  // keep handling its messages.
  for (int i = 0; i < 2000 && tool.Running_Get(); ++i) {
    testsupport::PumpUntilIdle();
    if (tool.Running_Get()) Sleep(1);
  }
  // One more round handles what was posted together with the end of the search; it also runs when
  // the tool was idle from the start.
  testsupport::PumpUntilIdle();
  return !tool.Running_Get();
}

// The tests only read the shared tree, which is why one copy serves the whole suite. Whatever a
// test changes in the tool, the form or the histories goes with TearDown.
class SearchToolTest : public ::testing::Test {
protected:
  // Of the three .txt files one.txt and four.txt hold "needle" and three.txt holds "hay": the mask
  // *.txt alone gives three hits, with the text it gives two. No file lies directly in root, so a
  // search there depends on going into subfolders.
  static void SetUpTestSuite() {
    root = testsupport::FreshDir(L"search-tool");
    CreateDirectoryW((root + L"\\a").c_str(), nullptr);
    CreateDirectoryW((root + L"\\b").c_str(), nullptr);
    CreateDirectoryW((root + L"\\b\\deep").c_str(), nullptr);
    testsupport::WriteFileBytes(root + L"\\a\\one.txt", "needle");
    testsupport::WriteFileBytes(root + L"\\a\\two.log", "hay");
    testsupport::WriteFileBytes(root + L"\\b\\three.txt", "hay");
    testsupport::WriteFileBytes(root + L"\\b\\deep\\four.txt", "needle");
  }
  void SetUp() override {
    // The histories are made before the tool and released after it, so they exist for as long as
    // the tool may use them.
    inHistory.Attach(new SearchInHistory());
    textHistory.Attach(new SearchTextHistory());
    filterHistory.Attach(new FileNameFilterHistory());
    form = paneltest::ShowForm(640, 560);
    tool.Attach(new SearchTool());
    tool->Parent_Set(form.Get());
    tool->SetBounds(0, 0, 640, 560);
    tool->SetVisible(true);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
  }
  // Undoes SetUp in reverse: the tool leaves its parent before its reference is dropped, and the
  // form goes after it.
  void TearDown() override {
    tool->Parent_Set(nullptr);
    tool.Release();
    form.Release();
    filterHistory.Release();
    textHistory.Release();
    inHistory.Release();
  }

  // Sets just the place and the mask; the text, its switch and the subfolders box keep what an
  // earlier step gave them. searchIn may name several places, separated by semicolons.
  void Criteria(const std::wstring& searchIn, const wchar_t* mask) {
    tool->Form_Get().SearchInBox_Get().SetText(searchIn.c_str());
    tool->Form_Get().Filter_Get().MaskBox_Get().SetText(mask);
  }
  // The names of the listed hits, sorted.
  std::vector<std::wstring> Hits() {
    std::vector<std::wstring> names;
    FolderListCtrl::SourceFolders& sources = tool->Results_Get().List_Get().SourceFolders_Get();
    for (int i = 0; i < sources.Count_Get(); ++i) names.push_back(sources.Item_Get(i)->Name_Get().Text());
    // Sorting keeps the comparisons independent of the order in which the search walks the
    // folders. Names without paths are enough, as the tree's files all have different ones.
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::wstring root;
  RefPtr<SearchInHistory> inHistory;
  RefPtr<SearchTextHistory> textHistory;
  RefPtr<FileNameFilterHistory> filterHistory;
  RefPtr<Form> form;
  RefPtr<SearchTool> tool;
};

std::wstring SearchToolTest::root;

TEST_F(SearchToolTest, ASearchRunsOnceListsItsHitsAndEndsIdle) {
  EXPECT_TRUE(Enabled(tool->StartButton_Get()));
  EXPECT_FALSE(Enabled(tool->StopButton_Get())) << "idle";
  tool->StopSearch();
  EXPECT_FALSE(tool->Running_Get()) << "stop when idle does nothing";

  Criteria(root, L"*.txt");
  // Held on its first item, the search is running when the second click comes.
  bool held = true;
  tool->Task_Get().WorkerHook = [&held](FolderBase*) {
    while (held) Sleep(1);
  };
  tool->StartSearch();
  ASSERT_TRUE(tool->Running_Get());
  EXPECT_FALSE(Enabled(tool->StartButton_Get()));
  EXPECT_TRUE(Enabled(tool->StopButton_Get()));
  ASSERT_NE(tool->Progress_Get(), nullptr) << "the strip while running";
  paneltest::ShootClient(tool->Handle_Get(), L"search-tool-running.png");
  // A copy, so that the check after the second start does not compare the tool's options with
  // themselves.
  const SearchOptions first = tool->Options_Get();
  // Other criteria go into the boxes while the first search runs; neither they nor the second
  // start may change it.
  Criteria(root + L"\\a", L"*.log");
  tool->StartSearch();
  EXPECT_EQ(tool->Options_Get().StartFolders.Count_Get(), first.StartFolders.Count_Get()) << "a second start is ignored";
  held = false;
  ASSERT_TRUE(PumpUntilIdleTool(*tool));

  // These are the hits of the first criteria. Had the second start been taken, two.log would be
  // listed instead.
  EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"four.txt", L"one.txt", L"three.txt"}));
  EXPECT_TRUE(Enabled(tool->StartButton_Get()));
  EXPECT_FALSE(Enabled(tool->StopButton_Get()));
  EXPECT_EQ(tool->Progress_Get(), nullptr) << "the strip goes with the search";
  paneltest::ShootClient(tool->Handle_Get(), L"search-tool-hits.png");

  // The next start empties the list first.
  tool->Task_Get().WorkerHook = nullptr;
  Criteria(root + L"\\a", L"*.log");
  tool->StartSearch();
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"two.log"}));

  // Stopped while its worker is held: idle at once, and what the worker still reports brings no
  // strip back.
  held = true;
  tool->Task_Get().WorkerHook = [&held](FolderBase*) {
    while (held) Sleep(1);
  };
  Criteria(root, L"*");
  tool->StartSearch();
  ASSERT_TRUE(tool->Running_Get());
  // The worker is let go just before the stop. With held still true it would loop in the hook and
  // could not finish.
  held = false;
  tool->StopSearch();
  // Nothing has been pumped since the stop, so it is StopSearch itself that resets the state, the
  // strip and the buttons, not an event that arrives later.
  EXPECT_FALSE(tool->Running_Get());
  EXPECT_EQ(tool->Progress_Get(), nullptr);
  EXPECT_TRUE(Enabled(tool->StartButton_Get()));
  EXPECT_FALSE(Enabled(tool->StopButton_Get()));
  // Gives reports still on their way the chance to arrive; the two checks after it show that they
  // change nothing.
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(tool->Running_Get());
  EXPECT_EQ(tool->Progress_Get(), nullptr) << "late reports are ignored while idle";
  tool->Task_Get().WorkerHook = nullptr;
}

// Enter typed into the form's fields starts the search, as a dialog's default button would; on the
// browse button it starts none.
TEST_F(SearchToolTest, EnterInTheFormsFieldsStartsTheSearch) {
  // Atomic because the hook sets it on the worker's thread while this thread reads it.
  std::atomic<bool> searched{false};
  tool->Task_Get().WorkerHook = [&searched](FolderBase*) { searched = true; };
  SearchOptionsCtrl& options = tool->Form_Get();
  const struct {
    const char* name;
    Window* field;
    bool starts;
  } cases[] = {{"search-in box", &options.SearchInBox_Get(), true},
               {"file name box", &options.Filter_Get().MaskBox_Get(), true},
               {"subfolders box", &options.SubfoldersBox_Get(), true},
               {"browse button", &options.BrowseButton_Get(), false}};
  for (const auto& c : cases) {
    Criteria(root, L"*.txt");
    // The flag and not the list tells whether a search ran: for the browse button the list still
    // shows the hits of the case before.
    searched = false;
    c.field->SetFocus(true);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    HWND focus = GetFocus();
    // A combo box passes the focus on to its inner edit window, so a child of the field counts as
    // the field.
    ASSERT_TRUE(focus == c.field->Handle_Get() || IsChild(c.field->Handle_Get(), focus)) << c.name;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dlgtest::PressKeyInto(form->Handle_Get(), VK_RETURN); })) << c.name;
    // Lets the key reach the form and start the search. Without this PumpUntilIdleTool could find
    // the tool idle, skip its loop, start the search in its last round and return false.
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(PumpUntilIdleTool(*tool)) << c.name;
    EXPECT_EQ(c.starts, searched.load()) << c.name;
    if (c.starts) {
      EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"four.txt", L"one.txt", L"three.txt"})) << c.name;
    }
  }
  tool->Task_Get().WorkerHook = nullptr;
}

TEST_F(SearchToolTest, SearchInPiecesAreTrimmedAndThoseThatNameNothingAreDropped) {
  Strings pieces;
  // Splitting at the semicolons gives four pieces. Each loses its outer blanks and tabs and then a
  // closing backslash, so the second, "S:\" and a tab, becomes "S:". The empty piece stays, and x
  // is kept without a look at whether it exists.
  SearchOptionsCtrl::SplitSearchIn(L" C:\\Windows\\ ;S:\\\t;;x", pieces);
  ASSERT_EQ(pieces.Count_Get(), 4);
  EXPECT_STREQ(pieces[0].Text(), L"C:\\Windows");
  EXPECT_STREQ(pieces[1].Text(), L"S:");
  EXPECT_STREQ(pieces[2].Text(), L"");
  EXPECT_STREQ(pieces[3].Text(), L"x");

  Criteria(root + L"\\a\\;" + root + L"\\nowhere;" + root + L"\\b\\deep\\", L"*.txt");
  tool->StartSearch();
  // Read before any pumping: StartSearch has resolved the pieces to folders by the time it
  // returns.
  EXPECT_EQ(tool->Options_Get().StartFolders.Count_Get(), 2) << "the piece that names nothing is dropped";
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"four.txt", L"one.txt"}));

  Criteria(root + L"\\nowhere", L"*");
  tool->StartSearch();
  EXPECT_EQ(tool->Options_Get().StartFolders.Count_Get(), 0);
  ASSERT_TRUE(PumpUntilIdleTool(*tool)) << "nothing to search: it ends at once";
  // The two hits of the search before are gone, so a start without any folder still empties the
  // list.
  EXPECT_TRUE(Hits().empty());
}

TEST_F(SearchToolTest, TheTextSwitchAndTheHistories) {
  SearchOptionsCtrl& options = tool->Form_Get();
  EXPECT_FALSE(Enabled(options.TextBox_Get())) << "switch off";
  EXPECT_FALSE(Enabled(options.CaseBox_Get()));
  EXPECT_FALSE(Enabled(options.UnicodeBox_Get()));
  EXPECT_TRUE(options.SubfoldersBox_Get().SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED);

  Criteria(root, L"*.txt");
  // The box is disabled, but its text can still be set from code; this gives the start a text that
  // it must leave out of the criteria.
  options.TextBox_Get().SetText(L"needle");
  tool->StartSearch();
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  EXPECT_EQ(Hits().size(), 3u) << "the text takes no part with the switch off";
  ASSERT_EQ(textHistory->Entries_Get().Count_Get(), 1) << "yet it joins its history";
  EXPECT_STREQ(textHistory->Entries_Get()[0].Text(), L"needle");
  EXPECT_STREQ(inHistory->Entries_Get()[0].Text(), root.c_str());
  // The box takes over the new history entry while messages are handled, so its items are counted
  // after a pump.
  testsupport::PumpUntilIdle();
  EXPECT_EQ(options.TextBox_Get().Items.Count_Get(), 1) << "the box offers it";

  options.TextSwitch_Get().SetChecked(true);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(Enabled(options.TextBox_Get()));
  EXPECT_TRUE(Enabled(options.CaseBox_Get()));
  EXPECT_TRUE(Enabled(options.UnicodeBox_Get()));
  // The place, the mask and the text are still in their boxes, so the switch is the one
  // difference: three.txt, which holds "hay", drops out.
  tool->StartSearch();
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"four.txt", L"one.txt"}));
}

TEST_F(SearchToolTest, PickedFoldersFillTheBoxAndFoldingMovesTheList) {
  FolderPtrList picked;
  picked.Add(ItemAt(root + L"\\a").Folder_Get());
  picked.Add(ItemAt(root + L"\\b").Folder_Get());
  // The paths go into the same box that Criteria fills, joined by the semicolon at which
  // SplitSearchIn cuts them apart.
  tool->Form_Get().ApplyPickedFolders(picked);
  EXPECT_EQ(std::wstring(tool->Form_Get().SearchInBox_Get().GetText().Text()), root + L"\\a;" + root + L"\\b");

  int expandedTop = tool->Results_Get().GetBounds().top;
  tool->Rollup_Get().Expanded_Set(false);
  // The new layout may come through messages, so the list's position is read after a pump.
  testsupport::PumpUntilIdle();
  int foldedTop = tool->Results_Get().GetBounds().top;
  EXPECT_LT(foldedTop, expandedTop);
  paneltest::ShootClient(tool->Handle_Get(), L"search-tool-folded.png");
  tool->Rollup_Get().Expanded_Set(true);
  testsupport::PumpUntilIdle();
  // Unfolding must bring back the exact position, not just move the list down again.
  EXPECT_EQ(tool->Results_Get().GetBounds().top, expandedTop);
}

// A folder of an FTP site picked as the place to search: the list shows the site's own items, by
// name and by content, and passes over what the server refuses to list or to send.
TEST_F(SearchToolTest, AnFtpFolderListsTheSitesItems) {
  // Declared first, so the site outlives the picked list and both searches; its destructor takes
  // the site out of the book again.
  SearchFtpSite ftpSite;
  ASSERT_TRUE(ftpSite.Error.empty()) << ftpSite.Error;
  // Checked apart from Error, which stays empty when the server runs but the site or its folder
  // could not be found.
  ASSERT_NE(ftpSite.Start, nullptr);
  FolderPtrList picked;
  picked.Add(ftpSite.Start);
  tool->Form_Get().ApplyPickedFolders(picked);
  tool->Form_Get().Filter_Get().MaskBox_Get().SetText(L"*.txt");
  // The site's items, as "remote path" texts; "!" for a hit that is not one of the site's.
  auto siteHits = [&] {
    std::vector<std::wstring> out;
    FolderListCtrl::SourceFolders& sources = tool->Results_Get().List_Get().SourceFolders_Get();
    for (int i = 0; i < sources.Count_Get(); ++i) {
      auto* fd = dynamic_cast<FolderFtpFd*>(sources.Item_Get(i));
      // Compares object identity: the hit must belong to the very site object in this thread's
      // tree, not to another one with the same address.
      bool ours = fd && static_cast<FolderBase*>(fd->Site_Get()) == ftpSite.Site.Folder_Get();
      out.push_back(ours ? std::wstring(fd->RemotePath_Get().Text()) : L"!");
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  tool->StartSearch();
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  // unread.txt is found because a search by name does not open it. unlisted.txt fits the mask too,
  // but its folder cannot be listed, so it does not turn up.
  EXPECT_EQ(siteHits(), (std::vector<std::wstring>{L"search\\a.txt", L"search\\denied-read\\unread.txt", L"search\\sub\\b.txt"}));

  tool->Form_Get().TextSwitch_Get().SetChecked(true);
  tool->Form_Get().TextBox_Get().SetText(L"needle");
  tool->StartSearch();
  ASSERT_TRUE(PumpUntilIdleTool(*tool));
  // unread.txt holds the text as well, but its content cannot be fetched, so it counts as no match
  // and the search goes on.
  EXPECT_EQ(siteHits(), (std::vector<std::wstring>{L"search\\a.txt", L"search\\sub\\b.txt"}));
  paneltest::ShootClient(tool->Handle_Get(), L"search-tool-ftp-hits.png");
}

}  // namespace
