// The workspace as a person meets it, through the UI driver: a first start shows a folder panel on
// each side of one layout, on the Desktop; closing saves the layouts and the command line in
// "MainForm"; a saved file with a folder on each side brings both back; closing tabs keeps the
// command line's folder text and a panel's last folder tab.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/commands/CmdType.h"
#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::Sandbox;
using uidriver::State;

namespace {

// The element text from "<name" to its end tag, empty when missing.
std::string Element(const std::string& text, const std::string& name) {
  size_t at = text.find("<" + name);
  if (at == std::string::npos) return std::string();
  size_t end = text.find("</" + name + ">", at);
  return end == std::string::npos ? std::string() : text.substr(at, end - at);
}

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class WorkspaceScenario : public e2e::ScenarioFixture {
protected:
  // Asks until holds() is true, letting the program's loop run between the questions.
  static bool Until(Program& program, const std::function<bool()>& holds) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < Program::Patience) {
      program.WaitIdle();
      if (holds()) return true;
    }
    return false;
  }
};

// One side of a layout: a folder tab per folder, the tab at selected active.
std::string PanelTabs(const char* element, const std::vector<std::wstring>& folders, int selected) {
  std::string tools;
  for (const std::wstring& folder : folders)
    tools += "<Tool Type=\"FolderBrowser\"><FolderPath Value=\"" + uidriver::StoredFolderPath(folder) + "\"></FolderPath></Tool>";
  return std::string("<") + element + "><Groups SelIndex=\"0\"><Group Caption=\"Group\"><Tools SelIndex=\"" +
         std::to_string(selected) + "\">" + tools + "</Tools></Group></Groups></" + element + ">";
}

std::string TabSettings(const std::vector<std::wstring>& left, int leftSelected, const std::vector<std::wstring>& right) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\"><MainForm><MainCtrl>") +
         "<Layouts SelIndex=\"0\"><Layout Name=\"Tabs\" SplitRatio=\"0.5\">" + PanelTabs("LeftToolLayout", left, leftSelected) +
         PanelTabs("RightToolLayout", right, 0) + "</Layout></Layouts></MainCtrl></MainForm>" + uidriver::TipSeenSection() +
         "</Settings>";
}

// Pixels of text (dark in every channel) in the right half of the screen rectangle, whose text is
// right-aligned; the rows at its edges are left out.
int TextPixelsAtRight(const RECT& area) {
  RECT half{(area.left + area.right) / 2, area.top + 4, area.right, area.bottom - 4};
  if (half.right <= half.left || half.bottom <= half.top) return 0;
  int dark = 0;
  for (uint32_t pixel : testsupport::ReadScreen(half))
    if ((pixel & 0xff) < 0x80 && ((pixel >> 8) & 0xff) < 0x80 && ((pixel >> 16) & 0xff) < 0x80) ++dark;
  return dark;
}

// The screen rectangle of the side's tab at index.
RECT TabRect(const State& s, int side, int index) {
  std::wstring all = s.Get(L"panel." + std::to_wstring(side) + L".tabrects") + L"|";
  for (size_t at = 0, i = 0; at < all.size(); ++i) {
    size_t bar = all.find(L'|', at);
    if (static_cast<int>(i) == index) {
      RECT r = {};
      swscanf(all.substr(at, bar - at).c_str(), L"%ld,%ld,%ld,%ld", &r.left, &r.top, &r.right, &r.bottom);
      return r;
    }
    at = bar + 1;
  }
  return RECT{};
}

}  // namespace

TEST_F(WorkspaceScenario, AFirstStartShowsTwoPanelsOnTheDesktopAndClosingSavesThem) {
  Sandbox sandbox(L"e2e-workspace-first");
  Program program;
  StartPainted(program, sandbox);
  State s = program.SyncQuery();
  EXPECT_EQ(1, s.Int(L"layouts"));
  EXPECT_EQ(0, s.Int(L"layout.sel"));
  EXPECT_TRUE(s.Flag(L"cmdline"));
  for (const wchar_t* side : {L"panel.1", L"panel.2"}) {
    std::wstring key(side);
    EXPECT_EQ(L"FolderBrowser", s.Get(key)) << testsupport::Narrow(key);
    EXPECT_EQ(L"Desktop", s.Get(key + L".folder")) << testsupport::Narrow(key);
    EXPECT_EQ(1, s.Int(key + L".tabs")) << testsupport::Narrow(key);
    EXPECT_GT(s.Int(key + L".rows"), 0) << testsupport::Narrow(key);
  }
  RECT left = s.Rect(L"panel.1.rect"), right = s.Rect(L"panel.2.rect");
  EXPECT_LT(left.left, right.left);
  EXPECT_LE(left.right, right.left);
  EXPECT_GT(left.right - left.left, 100);
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-workspace-first-start.png"));

  EXPECT_EQ(0u, program.Close());
  std::string saved = sandbox.ReadSettings();
  std::string main = Element(Element(saved, "MainForm"), "MainCtrl");
  ASSERT_FALSE(main.empty()) << saved;
  std::string layouts = Element(main, "Layouts");
  EXPECT_EQ(1, Count(layouts, "<Layout ")) << layouts;
  EXPECT_NE(std::string::npos, layouts.find("<Layout Name=\"Layout1\" SplitRatio=\"0.5\">")) << layouts;
  EXPECT_EQ(2, Count(layouts, "<Tool Type=\"FolderBrowser\"")) << layouts;
  EXPECT_EQ(2, Count(layouts, "<FolderPath Value=\"Desktop,0xad\">")) << layouts;
  EXPECT_NE(std::string::npos, main.find("<CmdLine")) << main;
  EXPECT_LT(main.find("</Layouts>"), main.find("<CmdLine")) << main;
}

TEST_F(WorkspaceScenario, ASavedFolderOnEachSideComesBack) {
  Sandbox sandbox(L"e2e-workspace-restore");
  std::wstring leftFolder = sandbox.Folder() + L"\\left", rightFolder = sandbox.Folder() + L"\\right side";
  ASSERT_TRUE(CreateDirectoryW(leftFolder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(rightFolder.c_str(), nullptr));
  sandbox.WriteSettings(uidriver::TwoPanelSettings("Work", "0.4", leftFolder, rightFolder));
  Program program;
  StartPainted(program, sandbox);
  State s = program.SyncQuery();
  EXPECT_EQ(L"FolderBrowser", s.Get(L"panel.1"));
  EXPECT_EQ(leftFolder, s.Get(L"panel.1.folder"));
  EXPECT_EQ(rightFolder, s.Get(L"panel.2.folder"));
  // The start gives the left panel's list the focus; the command line works in its folder.
  EXPECT_EQ(leftFolder + L"\\", s.Get(L"cmdline.folder"));
  // An empty folder shows its parent row only.
  EXPECT_EQ(1, s.Int(L"panel.1.rows"));
  EXPECT_EQ(1, s.Int(L"panel.2.rows"));
  RECT left = s.Rect(L"panel.1.rect"), right = s.Rect(L"panel.2.rect");
  EXPECT_LT(left.right - left.left, right.right - right.left);  // the left side's share is 0.4
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-workspace-restored.png"));

  EXPECT_EQ(0u, program.Close());
  std::string layouts = Element(sandbox.ReadSettings(), "Layouts");
  EXPECT_NE(std::string::npos, layouts.find("<Layout Name=\"Work\" SplitRatio=\"0.4\">")) << layouts;
  EXPECT_NE(std::string::npos, layouts.find(uidriver::StoredFolderPath(rightFolder))) << layouts;
}

// Ctrl+W on the middle of three folder tabs, then on the first: each time the folder text left of
// the command line is the active panel's folder, painted whole. The last folder tab stays, and
// the commands that would close or move it show disabled.
TEST_F(WorkspaceScenario, ClosingFolderTabsShowsTheNextFolderAndKeepsTheLastOne) {
  Sandbox sandbox(L"e2e-workspace-tabs");
  std::wstring root = sandbox.Folder();
  std::vector<std::wstring> left = {root + L"\\first", root + L"\\second tab", root + L"\\the third tab"};
  for (const std::wstring& folder : left) ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((root + L"\\right").c_str(), nullptr));
  sandbox.WriteSettings(TabSettings(left, 1, {root + L"\\right"}));
  Program program;
  StartPainted(program, sandbox);
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  State s = program.SyncQuery();
  ASSERT_EQ(left[1], s.Get(L"panel.1.folder"));
  ASSERT_EQ(left[1] + L"\\", s.Get(L"cmdline.folder"));

  const std::wstring close = L"cmd." + std::to_wstring(static_cast<int>(CmdType::CloseTab));
  const std::wstring move = L"cmd." + std::to_wstring(static_cast<int>(CmdType::MoveTabOtherPanel));
  const std::wstring closeAll = L"cmd." + std::to_wstring(static_cast<int>(CmdType::CloseAllTabs));
  struct Step {
    const char* name;
    int tabs;
    std::wstring folder;
    bool canClose;
  };
  const Step steps[] = {
      {"the middle tab closed: the one after it", 2, left[2], true},
      {"the last tab closed: the one before it", 1, left[0], false},
      {"the only folder tab stays", 1, left[0], false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    program.Keys({VK_CONTROL, 'W'});
    ASSERT_TRUE(Until(program, [&] { return program.SyncQuery().Int(L"panel.1.tabs") == step.tabs; }));
    s = program.SyncQuery();
    EXPECT_EQ(step.folder, s.Get(L"panel.1.folder"));
    EXPECT_EQ(step.folder + L"\\", s.Get(L"cmdline.folder"));
    EXPECT_GT(TextPixelsAtRight(s.Rect(L"cmdline.area")), 0) << testsupport::Narrow(s.Get(L"cmdline.area").c_str());
    EXPECT_EQ(step.canClose, s.Flag(close));
    EXPECT_EQ(step.canClose, s.Flag(move));
    EXPECT_EQ(step.canClose, s.Flag(closeAll));
    if (step.tabs == 2) {
      EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-workspace-cmdline-after-close.png"));
    }
  }
  EXPECT_EQ(0u, program.Close());
}

// A viewer tab beside a panel's only folder tab: the commands and the tab menu never close or
// move the folder tab; closing all tabs keeps it with its folder.
TEST_F(WorkspaceScenario, ThePanelsOnlyFolderTabStaysBesideAViewer) {
  Sandbox sandbox(L"e2e-workspace-viewertab");
  std::wstring files = sandbox.Folder() + L"\\files", right = sandbox.Folder() + L"\\right";
  ASSERT_TRUE(CreateDirectoryW(files.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(right.c_str(), nullptr));
  testsupport::WriteFileBytes(files + L"\\note.txt", "a note\r\n");
  sandbox.WriteSettings(TabSettings({files}, 0, {right}));
  Program program;
  StartPainted(program, sandbox);
  ASSERT_TRUE(Until(program, [&] { return program.Ask(L"active focus note.txt") == L"ok\n"; }));
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_F3});
  ASSERT_TRUE(Until(program, [&] { return program.SyncQuery().Get(L"panel.2") == L"Viewer"; }));
  EXPECT_EQ(2, program.SyncQuery().Int(L"panel.2.tabs"));

  // The right panel's tab menus, each shown on the screen: on the viewer only "all but active" has
  // nothing to close; on the folder tab (the right click chooses it first) neither closing it nor
  // moving it away can be chosen.
  struct Menu {
    int tab;
    std::wstring disabled;
  };
  const Menu menus[] = {{1, L"Close all tabs &but Active"}, {0, L"&Close tab|&Move tab to other panel"}};
  for (const Menu& m : menus) {
    SCOPED_TRACE(m.tab);
    RECT tab = TabRect(program.SyncQuery(), 2, m.tab);
    ASSERT_GT(tab.right, tab.left);
    RECT window;
    GetWindowRect(program.MainWindow(), &window);
    std::vector<uint32_t> before = testsupport::ReadScreen(window);
    program.RightClick((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    HWND menu = nullptr;
    ASSERT_TRUE(Until(program, [&] { return (menu = e2e::ShownMenu(program.ProcessId())) != nullptr; }));
    EXPECT_EQ(m.disabled, program.Ask(L"menu disabled")) << testsupport::Narrow(program.Ask(L"menu").c_str());
    // The menu's window is drawn by the system after it shows: the picture waits for a change in
    // its place, and what shows there must differ from what shows once the menu has gone.
    RECT shown;
    GetWindowRect(menu, &shown);
    auto changedInMenu = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
      int changed = 0, width = window.right - window.left;
      for (int y = shown.top; y < shown.bottom && y < window.bottom; ++y)
        for (int x = shown.left; x < shown.right && x < window.right; ++x) {
          size_t at = static_cast<size_t>(y - window.top) * width + (x - window.left);
          if (at < a.size() && at < b.size() && a[at] != b[at]) ++changed;
        }
      return changed;
    };
    EXPECT_TRUE(Until(program, [&] { return changedInMenu(testsupport::ReadScreen(window), before) > 100; }));
    ASSERT_TRUE(program.WaitIdle());
    std::vector<uint32_t> withMenu = testsupport::ReadScreen(window);
    EXPECT_TRUE(Program::Screenshot(program.MainWindow(), m.tab == 0 ? L"e2e-workspace-only-folder-tab-menu.png"
                                                                      : L"e2e-workspace-viewer-tab-menu.png"));
    program.Keys({VK_ESCAPE});
    ASSERT_TRUE(Until(program, [&] { return e2e::ShownMenu(program.ProcessId()) == nullptr; }));
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_GT(changedInMenu(withMenu, testsupport::ReadScreen(window)), 100) << "the menu showed";
  }

  // The viewer active: Ctrl+Shift+W leaves the folder tab. The folder tab active: Ctrl+W leaves it.
  struct Keys {
    int tab;
    std::vector<WORD> chord;
  };
  const Keys presses[] = {{1, {VK_CONTROL, VK_SHIFT, 'W'}}, {0, {VK_CONTROL, 'W'}}};
  for (const Keys& k : presses) {
    RECT tab = TabRect(program.SyncQuery(), 2, k.tab);
    program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(program.WaitIdle());
    program.Keys(k.chord);
    ASSERT_TRUE(program.WaitIdle());
    State s = program.SyncQuery();
    EXPECT_EQ(2, s.Int(L"panel.2.tabs")) << k.tab;
  }

  // Close all tabs from the folder tab's menu: the viewer goes, the folder tab stays where it was.
  RECT tab = TabRect(program.SyncQuery(), 2, 0);
  program.RightClick((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ASSERT_TRUE(Until(program, [&] { return e2e::ShownMenu(program.ProcessId()) != nullptr; }));
  program.Keys({'A'});
  ASSERT_TRUE(Until(program, [&] { return program.SyncQuery().Int(L"panel.2.tabs") == 1; }));
  State s = program.SyncQuery();
  EXPECT_EQ(L"FolderBrowser", s.Get(L"panel.2"));
  EXPECT_EQ(right, s.Get(L"panel.2.folder"));
  EXPECT_EQ(1, s.Int(L"panel.1.tabs"));
  EXPECT_EQ(0u, program.Close());
}
