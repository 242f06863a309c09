// Browsing as a person does it, through the UI driver and real keys: Enter opens a folder in its
// panel and ".." goes back up with the folder left focused, Alt+Left and Alt+Right walk the
// history, a ZIP archive is opened by Enter and left by "..", and Tab moves between the panels.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::Sandbox;
using uidriver::State;

namespace {

class BrowseScenario : public e2e::ScenarioFixture {
protected:
  // Keys to the program, then its state once it is idle.
  State Press(Program& program, const std::vector<WORD>& chord) {
    program.Keys(chord);
    EXPECT_TRUE(program.WaitIdle());
    return program.SyncQuery();
  }
  static void Shot(Program& program, const wchar_t* name) {
    EXPECT_TRUE(Program::Screenshot(program.MainWindow(), name)) << testsupport::Narrow(name);
  }
};

}  // namespace

TEST_F(BrowseScenario, EnterParentRowHistoryArchiveAndTab) {
  Sandbox sandbox(L"e2e-browse");
  std::wstring left = sandbox.Folder() + L"\\left";
  ASSERT_TRUE(CreateDirectoryW(left.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((left + L"\\sub").c_str(), nullptr));
  ASSERT_TRUE(CopyFileW((testsupport::SandboxRoot() + L"\\dispatch-fixtures\\box.zip").c_str(), (left + L"\\x.zip").c_str(), FALSE));
  Program program;
  ASSERT_NO_FATAL_FAILURE(StartPainted(program, sandbox));
  ASSERT_EQ(L"ok\n", program.Ask(L"navigate 1 " + left));
  ASSERT_TRUE(program.WaitIdle());
  State s = program.SyncQuery();
  ASSERT_EQ(left, s.Get(L"panel.1.folder"));
  ASSERT_EQ(3, s.Int(L"panel.1.rows")) << "the parent row, sub and x.zip";

  // Into the left list, onto "sub" (after the parent row), and Enter.
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  RECT r = s.Rect(L"panel.1.rect");
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(program.WaitIdle());
  s = Press(program, {VK_HOME});
  EXPECT_TRUE(s.Flag(L"panel.1.keyfocus"));
  s = Press(program, {VK_DOWN});
  EXPECT_EQ(L"sub", s.Get(L"panel.1.focused"));
  s = Press(program, {VK_RETURN});
  EXPECT_EQ(left + L"\\sub", s.Get(L"panel.1.folder"));
  Shot(program, L"e2e-browse-entered.png");

  // The parent row goes up and leaves the folder it came from focused.
  Press(program, {VK_HOME});
  s = Press(program, {VK_RETURN});
  EXPECT_EQ(left, s.Get(L"panel.1.folder"));
  EXPECT_EQ(L"sub", s.Get(L"panel.1.focused"));
  Shot(program, L"e2e-browse-parent-row.png");

  // The history: back into sub, forward to where we were.
  s = Press(program, {VK_MENU, VK_LEFT});
  EXPECT_EQ(left + L"\\sub", s.Get(L"panel.1.folder"));
  s = Press(program, {VK_MENU, VK_RIGHT});
  EXPECT_EQ(left, s.Get(L"panel.1.folder"));

  // The ZIP archive opens in the panel and its parent row leaves it.
  Press(program, {VK_END});
  s = Press(program, {VK_RETURN});
  EXPECT_EQ(left + L"\\x.zip", s.Get(L"panel.1.folder"));
  EXPECT_EQ(3, s.Int(L"panel.1.rows")) << "the parent row, dir and a.txt";
  Shot(program, L"e2e-browse-zip.png");
  Press(program, {VK_HOME});
  s = Press(program, {VK_RETURN});
  EXPECT_EQ(left, s.Get(L"panel.1.folder"));
  EXPECT_EQ(L"x.zip", s.Get(L"panel.1.focused"));

  // Tab to the other panel's list and back.
  s = Press(program, {VK_TAB});
  EXPECT_TRUE(s.Flag(L"panel.2.keyfocus")) << testsupport::Narrow(program.Ask(L"commands"));
  EXPECT_FALSE(s.Flag(L"panel.1.keyfocus"));
  Shot(program, L"e2e-browse-tab.png");
  s = Press(program, {VK_TAB});
  EXPECT_TRUE(s.Flag(L"panel.1.keyfocus"));
  EXPECT_EQ(0u, program.Close());
}

TEST_F(BrowseScenario, HeaderClicksAndViewsComeBackAfterAltF4AndANewStart) {
  Sandbox sandbox(L"e2e-browse-again");
  std::wstring left = sandbox.Folder() + L"\\left";
  ASSERT_TRUE(CreateDirectoryW(left.c_str(), nullptr));
  testsupport::WriteFileBytes(left + L"\\big.txt", std::string(5000, 'b'));
  testsupport::WriteFileBytes(left + L"\\small.txt", "s");
  Program program;
  ASSERT_NO_FATAL_FAILURE(StartPainted(program, sandbox));
  ASSERT_EQ(L"ok\n", program.Ask(L"navigate 1 " + left));
  ASSERT_TRUE(program.WaitIdle());
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  State s = program.SyncQuery();
  ASSERT_TRUE(s.Has(L"panel.1.sizehead"));

  // The Size header: sorted by size ascending, then descending. The two clicks lie apart, so that
  // the second is no double click.
  RECT head = s.Rect(L"panel.1.sizehead");
  program.Click((head.left + head.right) / 2 - 10, (head.top + head.bottom) / 2);
  ASSERT_TRUE(program.WaitIdle());
  s = program.SyncQuery();
  EXPECT_EQ(L"5,0", s.Get(L"panel.1.sort"));
  program.Click((head.left + head.right) / 2 + 10, (head.top + head.bottom) / 2);
  ASSERT_TRUE(program.WaitIdle());
  s = program.SyncQuery();
  EXPECT_EQ(L"5,1", s.Get(L"panel.1.sort"));
  Shot(program, L"e2e-browse-size-descending.png");

  // Ctrl+F1 in the list: the List view.
  RECT r = s.Rect(L"panel.1.rect");
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(program.WaitIdle());
  s = Press(program, {VK_CONTROL, VK_F1});
  EXPECT_EQ(L"2", s.Get(L"panel.1.view"));

  // Alt+F4 closes and saves; the next start shows the same folder, view and sort.
  program.Keys({VK_MENU, VK_F4});
  EXPECT_EQ(0u, program.WaitExit());
  Program again;
  ASSERT_NO_FATAL_FAILURE(StartPainted(again, sandbox));
  s = again.SyncQuery();
  EXPECT_EQ(left, s.Get(L"panel.1.folder"));
  EXPECT_EQ(L"2", s.Get(L"panel.1.view"));
  EXPECT_EQ(L"5,1", s.Get(L"panel.1.sort"));
  EXPECT_EQ(L"Desktop", s.Get(L"panel.2.folder"));
  Shot(again, L"e2e-browse-restored.png");
  EXPECT_EQ(0u, again.Close());
}
