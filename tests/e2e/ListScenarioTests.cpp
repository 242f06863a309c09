// A panel's list as a person meets it in a running korvx with the default settings: the order the
// rows keep after F2 and after Ctrl+R, what a right press highlights before its menu, and where
// the keys go after Tab and after the docked Favorites pane is closed. The keys and clicks are
// real input; the probe reads the rows, the focused and selected rows and the focused window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/PanelScenario.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Contains;
using e2e::ShownMenu;
using uidriver::Program;
using uidriver::State;

namespace {

class ListScenario : public e2e::PanelScenario {
protected:
  ListScenario() : PanelScenario(L"e2e-lists") {}
  State Now() { return program.SyncQuery(); }
  // The middle of the list's row at that index (the parent row is row 0).
  POINT Row(int index) {
    RECT first = Panel().Rect(L"active.row0rect");
    int height = first.bottom - first.top;
    return POINT{first.left + 40, first.top + index * height + height / 2};
  }
  // A right click on the row; the menu it opens is looked at and closed with Escape.
  bool RightClickRow(int index, const wchar_t* shot) {
    POINT p = Row(index);
    program.RightClick(p.x, p.y);
    if (!Wait([&] { return ShownMenu(program.ProcessId()) != nullptr; })) return false;
    if (shot) Shoot(program.MainWindow(), shot);
    program.Keys({VK_ESCAPE});
    return Wait([&] { return ShownMenu(program.ProcessId()) == nullptr; });
  }
};

std::string N(const std::wstring& text) { return testsupport::Narrow(text.c_str()); }

}  // namespace

// F2 sorted by name: the renamed row stands in its new place with the cursor on it; sorted by size,
// a file that grew takes its place after Ctrl+R, and the cursor stays on it.
TEST_F(ListScenario, TheRowsKeepTheirSortOrderAfterARenameAndARefresh) {
  std::wstring dir = testsupport::FreshDir(L"e2e-lists-order");
  for (const wchar_t* name : {L"note1.txt", L"note2.txt", L"note3.txt", L"note4.txt", L"note5.txt"})
    testsupport::WriteFileBytes(dir + L"\\" + name, "n");
  ASSERT_TRUE(Open(dir, L"note5.txt"));
  ASSERT_TRUE(Focus(L"note4.txt"));
  program.Keys({VK_F2});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Flag(L"active.editing"); }));
  program.Keys({VK_HOME});
  program.Keys({VK_SHIFT, VK_END});
  Type("renamed4");
  program.Keys({VK_RETURN});
  EXPECT_TRUE(WaitPanel([](const State& s) {
    return s.Get(L"active.rows") == L"note1.txt|note2.txt|note3.txt|note5.txt|renamed4" && s.Int(L"tasks") == 0;
  })) << N(Panel().Get(L"active.rows"));
  ASSERT_TRUE(program.WaitIdle());
  State s = Panel();
  EXPECT_EQ(s.Get(L"active.rows"), L"note1.txt|note2.txt|note3.txt|note5.txt|renamed4");
  EXPECT_EQ(s.Get(L"active.focused"), L"renamed4");
  EXPECT_EQ(s.Get(L"active.selected"), L"renamed4");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-lists-renamed.png"));

  std::wstring sized = testsupport::FreshDir(L"e2e-lists-sized");
  testsupport::WriteFileBytes(sized + L"\\seven.txt", std::string(7, 's'));
  testsupport::WriteFileBytes(sized + L"\\many.txt", std::string(885, 'm'));
  testsupport::WriteFileBytes(sized + L"\\grows.txt", std::string(100, 'g'));
  ASSERT_TRUE(Open(sized, L"grows.txt"));
  program.Keys({VK_CONTROL, VK_F6});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.rows") == L"seven.txt|grows.txt|many.txt"; }))
      << N(Panel().Get(L"active.rows"));
  ASSERT_TRUE(Focus(L"grows.txt"));
  testsupport::WriteFileBytes(sized + L"\\grows.txt", std::string(40000, 'g'));
  program.Keys({VK_CONTROL, 'R'});
  EXPECT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.rows") == L"seven.txt|many.txt|grows.txt"; }))
      << N(Panel().Get(L"active.rows"));
  EXPECT_EQ(Panel().Get(L"active.focused"), L"grows.txt");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-lists-grown.png"));
  program.Keys({VK_CONTROL, VK_F3});
  EXPECT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.rows") == L"grows.txt|many.txt|seven.txt"; }));
}

// A right press on an unselected row, with the parent row highlighted, highlights that row alone
// and puts the cursor on it, the row the menu acts on; on a row of a selection it keeps the
// selection and moves the cursor.
TEST_F(ListScenario, ARightPressHighlightsWhatTheMenuActsOn) {
  std::wstring dir = testsupport::FreshDir(L"e2e-lists-right");
  for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"}) testsupport::WriteFileBytes(dir + L"\\" + name, "r");
  ASSERT_TRUE(Open(dir, L"c.txt"));
  ASSERT_TRUE(Focus(L"a.txt"));
  program.Keys({VK_HOME});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Flag(L"active.parentselected"); }))
      << N(Panel().Get(L"active.selected")) << " / " << N(Panel().Get(L"active.focused"));

  ASSERT_TRUE(RightClickRow(3, L"e2e-lists-right-press-menu.png"));
  State s = Panel();
  EXPECT_EQ(s.Get(L"active.selected"), L"c.txt");
  EXPECT_EQ(s.Get(L"active.focused"), L"c.txt");
  EXPECT_FALSE(s.Flag(L"active.parentselected")) << "the parent row stayed highlighted";

  // A click on a.txt, then a Shift+click on b.txt.
  POINT a = Row(1), b = Row(2);
  program.Click(a.x, a.y);
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.selected") == L"a.txt"; }));
  INPUT shift{};
  shift.type = INPUT_KEYBOARD;
  shift.ki.wVk = VK_SHIFT;
  SendInput(1, &shift, sizeof(shift));
  program.Click(b.x, b.y);
  shift.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &shift, sizeof(shift));
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.selected") == L"a.txt|b.txt"; }))
      << N(Panel().Get(L"active.selected")) << " / " << N(Panel().Get(L"active.focused"));
  ASSERT_TRUE(RightClickRow(2, nullptr));
  s = Panel();
  EXPECT_EQ(s.Get(L"active.selected"), L"a.txt|b.txt");
  EXPECT_EQ(s.Get(L"active.focused"), L"b.txt");
}

// Tab puts the keys in the other panel on a row the user sees; the docked Favorites pane, opened,
// given the focus and closed with its close button, gives the keys back to the panel's list.
TEST_F(ListScenario, TabAndClosingTheFavoritesPaneLeaveTheKeysOnAPanelRow) {
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  ASSERT_TRUE(Wait([&] { return Now().Flag(L"panel.1.keyfocus"); }));
  program.Keys({VK_TAB});
  ASSERT_TRUE(Wait([&] { return Now().Flag(L"panel.2.keyfocus"); }));
  State s = Now();
  EXPECT_NE(s.Get(L"panel.2.focused"), L"") << "the other panel shows no cursor";
  std::wstring first = s.Get(L"panel.2.focused");
  program.Keys({VK_DOWN});
  EXPECT_TRUE(Wait([&] { return Now().Get(L"panel.2.focused") != first; }));
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-lists-after-tab.png"));
  std::wstring before = Now().Get(L"panel.2.focused");

  RECT tab = Now().Rect(L"side.1.tab0");
  ASSERT_LT(tab.top, tab.bottom) << "no Favorites tab";
  program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ASSERT_TRUE(Wait([&] { return Now().Has(L"side.1.close"); })) << "the pane did not open";
  RECT pane = Now().Rect(L"side.1.close");
  // Into the pane's body, below its caption, to give the favourites the keys.
  program.Click(pane.left - 60, pane.bottom + 80);
  ASSERT_TRUE(Wait([&] { return !Now().Flag(L"panel.2.keyfocus"); }));
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-lists-favorites-open.png"));
  program.Click((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
  ASSERT_TRUE(Wait([&] { return !Now().Has(L"side.1.close"); })) << "the pane did not close";
  s = Now();
  EXPECT_TRUE(s.Flag(L"activewindow")) << "the main window lost the keyboard";
  EXPECT_TRUE(s.Flag(L"panel.2.keyfocus")) << "the keys did not go back to the panel";
  EXPECT_EQ(s.Get(L"panel.2.focused"), before);
  program.Keys({VK_DOWN});
  EXPECT_TRUE(Wait([&] { return Now().Get(L"panel.2.focused") != before; })) << "Down did nothing";
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-lists-favorites-closed.png"));
}
