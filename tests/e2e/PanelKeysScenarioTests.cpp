// What the keys leave behind in a running korvx, as a person meets it after a start with the
// default settings: the row the cursor is on after Delete, F6 and F7; the tab that Ctrl+W leaves
// active and the folder tab it never closes; "File not found!" for a command line that runs
// nothing; and a file inside a ZIP opened with Enter and F3 where no program is registered for its
// type, as in a new prefix. The keys are real input and every failure must show its reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "e2e/PanelScenario.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Contains;
using e2e::Exists;
using e2e::TempCopies;
using uidriver::Program;
using uidriver::State;

namespace {

struct LowestCombo {
  HWND found = nullptr;
  LONG bottom = -1;
};
BOOL CALLBACK FindLowestCombo(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<LowestCombo*>(param);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  RECT r;
  if (wcscmp(cls, L"ComboBox") == 0 && IsWindowVisible(h) && GetWindowRect(h, &r) && r.bottom > s->bottom) {
    s->found = h;
    s->bottom = r.bottom;
  }
  return TRUE;
}

// The system's own text for an error, without its line end.
std::wstring SystemText(DWORD code) {
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 512, nullptr);
  std::wstring s = text;
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r' || s.back() == L' ')) s.pop_back();
  return s;
}

class PanelKeysScenario : public e2e::PanelScenario {
protected:
  PanelKeysScenario() : PanelScenario(L"e2e-panelkeys") {}
  State Now() { return program.SyncQuery(); }
  std::wstring Archive() const { return testsupport::SandboxRoot() + L"\\panelkeys-fixtures\\plain.zip"; }
};

}  // namespace

// Delete and F6 leave the cursor on the row that took the gone row's place, F7 puts it on the new
// folder; none of them sends it back to "..".
TEST_F(PanelKeysScenario, TheCursorStaysInPlaceAfterDeleteAndMoveAndGoesOntoANewFolder) {
  std::wstring src = testsupport::FreshDir(L"e2e-panelkeys-src");
  std::wstring dst = testsupport::FreshDir(L"e2e-panelkeys-dst");
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
    testsupport::WriteFileBytes(src + L"\\" + std::wstring(name, name + strlen(name)), name);
  ASSERT_TRUE(Stage(src, dst, L"b.txt"));

  program.Keys({VK_DELETE});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Int(L"tasks") == 0 && !Contains(s.Get(L"active.rows"), L"b.txt"); }));
  EXPECT_FALSE(Exists(src + L"\\b.txt"));
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(Panel().Get(L"active.focused"), L"c.txt") << "Delete";
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-panelkeys-deleted.png"));

  ASSERT_TRUE(Focus(L"c.txt"));
  program.Keys({VK_F6});
  box = WaitBox();
  ASSERT_NE(box, nullptr);
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([&](const State& s) {
    return s.Int(L"tasks") == 0 && !Contains(s.Get(L"active.rows"), L"c.txt") && Exists(dst + L"\\c.txt");
  }));
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(Panel().Get(L"active.focused"), L"d.txt") << "F6";

  program.Keys({VK_F7});
  box = WaitBox();
  ASSERT_NE(box, nullptr);
  Type("made");
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"made"); }));
  EXPECT_TRUE(Exists(src + L"\\made"));
  EXPECT_TRUE(WaitPanel([](const State& s) { return s.Get(L"active.focused") == L"made"; }))
      << testsupport::Narrow(Panel().Get(L"active.focused").c_str());
  EXPECT_EQ(Panel().Get(L"active.selected"), L"made");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-panelkeys-made.png"));
}

// Ctrl+W activates the closed tab's neighbour, the one after it and else the one before, and leaves
// a panel's one folder tab where it is.
TEST_F(PanelKeysScenario, CtrlWActivatesTheNeighbourAndKeepsTheFolderTab) {
  std::wstring src = testsupport::FreshDir(L"e2e-panelkeys-tabs");
  std::wstring dst = testsupport::FreshDir(L"e2e-panelkeys-tabs-other");
  testsupport::WriteFileBytes(src + L"\\a.txt", "a");
  ASSERT_TRUE(Stage(src, dst, L"a.txt"));
  auto waitLeft = [&](const wchar_t* tool, int tabs) {
    return Wait([&] {
      State s = Now();
      return s.Get(L"panel.1") == tool && s.Int(L"panel.1.tabs") == tabs;
    });
  };
  // Folder, Links, Favourites; then Links again, in the middle.
  program.Keys({VK_CONTROL, 'L'});
  ASSERT_TRUE(waitLeft(L"Links", 2));
  program.Keys({VK_CONTROL, 'F'});
  ASSERT_TRUE(waitLeft(L"Favorites", 3));
  program.Keys({VK_CONTROL, 'L'});
  ASSERT_TRUE(waitLeft(L"Links", 3));

  program.Keys({VK_CONTROL, 'W'});
  EXPECT_TRUE(waitLeft(L"Favorites", 2)) << testsupport::Narrow(Now().Get(L"panel.1").c_str());
  program.Keys({VK_CONTROL, 'W'});
  EXPECT_TRUE(waitLeft(L"FolderBrowser", 1)) << testsupport::Narrow(Now().Get(L"panel.1").c_str());
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-panelkeys-tabs-closed.png"));

  program.Keys({VK_CONTROL, 'L'});
  ASSERT_TRUE(waitLeft(L"Links", 2));
  program.Keys({VK_CONTROL, 'W'});
  ASSERT_TRUE(waitLeft(L"FolderBrowser", 1));
  // The folder tab stays, with its folder: F5 still has a target on this side.
  program.Keys({VK_CONTROL, 'W'});
  ASSERT_TRUE(program.WaitIdle());
  State s = Now();
  EXPECT_EQ(s.Get(L"panel.1"), L"FolderBrowser");
  EXPECT_EQ(s.Int(L"panel.1.tabs"), 1);
  EXPECT_EQ(s.Get(L"panel.1.folder"), src);
  EXPECT_EQ(program.Box(), nullptr);
}

// A line that names nothing gives "File not found!" and is emptied.
TEST_F(PanelKeysScenario, ACommandLineThatRunsNothingSaysFileNotFound) {
  std::wstring src = testsupport::FreshDir(L"e2e-panelkeys-cmdline");
  std::wstring dst = testsupport::FreshDir(L"e2e-panelkeys-cmdline-other");
  testsupport::WriteFileBytes(src + L"\\a.txt", "a");
  ASSERT_TRUE(Stage(src, dst, L"a.txt"));
  LowestCombo line;
  EnumChildWindows(program.MainWindow(), FindLowestCombo, reinterpret_cast<LPARAM>(&line));
  ASSERT_NE(line.found, nullptr);
  RECT r;
  GetWindowRect(line.found, &r);
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Type("nosuchprog3");
  program.Keys({VK_RETURN});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(Program::BoxText(box), L"File not found!");
  wchar_t text[64] = {};
  GetWindowTextW(line.found, text, 64);
  EXPECT_STREQ(text, L"");
  EXPECT_TRUE(Shoot(box, L"e2e-panelkeys-cmdline-not-found.png"));
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  EXPECT_TRUE(Wait([&] { return program.Box() == nullptr; }));
}

// Enter on an entry whose type no program opens: the question, Yes, the copy in the temporary
// folder and the system's reason in a box; F3 on a text entry: the text in a viewer on the right.
TEST_F(PanelKeysScenario, AZipEntryWithoutAProgramSaysSoAndF3ShowsAnEntry) {
  for (const std::wstring& old : TempCopies(L"orphan*")) DeleteFileW(old.c_str());
  ASSERT_TRUE(Open(Archive(), L"orphan.kvnone"));
  ASSERT_TRUE(Focus(L"orphan.kvnone"));
  program.Keys({VK_RETURN});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(program.ClickCaption(L"&Yes"));
  HWND reason = nullptr;
  ASSERT_TRUE(Wait([&] {
    reason = program.Box();
    return reason && reason != box;
  })) << "no reason shown";
  EXPECT_EQ(TempCopies(L"orphan*.kvnone").size(), 1u);
  EXPECT_NE(Program::BoxText(reason).find(SystemText(ERROR_NO_ASSOCIATION)), std::wstring::npos)
      << testsupport::Narrow(Program::BoxText(reason).c_str());
  EXPECT_TRUE(Shoot(reason, L"e2e-panelkeys-zip-no-program.png"));
  program.BringToFront(reason);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));

  ASSERT_TRUE(Focus(L"top.txt"));
  program.Keys({VK_F3});
  EXPECT_TRUE(Wait([&] { return Now().Get(L"panel.2.viewer") == L"1,1,3,top.txt"; }))
      << testsupport::Narrow(Now().Get(L"panel.2.viewer").c_str());
  EXPECT_EQ(program.Box(), nullptr);
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-panelkeys-zip-viewed.png"));
}
