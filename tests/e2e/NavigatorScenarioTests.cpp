// The panel's navigators as a person uses them in a running korvx: the folder tree shown by its
// button follows Enter and the parent row in the list, a click on a node moves the panel, a ZIP
// archive's node opens through its box, and a file dragged from the other panel onto a node asks
// to copy it into that node's folder. The favourites beside the list get a group from their menu
// and a folder dragged from the list, and they, the navigator and its width come back after a
// restart. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "e2e/PanelScenario.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

using e2e::Exists;
using uidriver::Program;
using uidriver::State;

namespace {

POINT PointOf(const std::wstring& text) {
  POINT p{0, 0};
  swscanf(text.c_str(), L"%ld,%ld", &p.x, &p.y);
  return p;
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct TextSearch {
  std::wstring prefix, found;
};

BOOL CALLBACK FindTextWithPrefix(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<TextSearch*>(param);
  wchar_t text[1024] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, Program::Patience, &ignored);
  if (std::wstring(text).compare(0, s->prefix.size(), s->prefix) != 0) return TRUE;
  s->found = text;
  return FALSE;
}

class NavigatorScenario : public e2e::PanelScenario {
protected:
  NavigatorScenario() : PanelScenario(L"e2e-navigators") {}
  // The test's folders go once the program that showed them has closed.
  void TearDown() override {
    PanelScenario::TearDown();
    if (!data.empty()) testsupport::RemoveTree(data);
  }
  std::wstring data;

  // The left panel's navigator, and one node of it by its folder's or favourite's path.
  State Tree() { return State(program.Ask(L"tree 1 state")); }
  // The probe scrolls the node into view first, and answers before the tree has painted what the
  // scroll uncovered: the program is left idle, its paint done, before anything looks at the screen.
  State Node(const std::wstring& name) {
    State node(program.Ask(L"tree 1 node " + name));
    program.WaitIdle();
    return node;
  }
  std::string Dump() { return testsupport::Narrow(program.Ask(L"tree 1 state").c_str()); }

  bool WaitTree(const std::function<bool(const State&)>& holds) {
    return Wait([&] { return holds(Tree()); });
  }
  bool WaitFolder(const std::wstring& folder) {
    return Wait([&] { return program.SyncQuery().Get(L"panel.1.folder") == folder; });
  }

  // A click on a point of the main window, in front first.
  void ClickAt(POINT p) {
    ASSERT_TRUE(program.BringToFront(program.MainWindow()));
    program.Click(p.x, p.y);
    ASSERT_TRUE(program.WaitIdle());
  }
  void KeysIdle(const std::vector<WORD>& chord) {
    program.Keys(chord);
    ASSERT_TRUE(program.WaitIdle());
  }

  // A drag with the left button from one point to a node of the left navigator, moved in steps
  // until the navigator shows that node as the drop target, then let go.
  bool DragOnto(POINT from, const std::wstring& node) {
    if (!program.BringToFront(program.MainWindow())) return false;
    POINT to = PointOf(Node(node).Get(L"label"));
    program.Press(from.x, from.y);
    program.WaitIdle();
    bool over = false;
    for (int step = 1; step <= 40 && !over; ++step) {
      int s = step > 20 ? 20 : step;
      program.MoveTo(from.x + (to.x - from.x) * s / 20, from.y + (to.y - from.y) * s / 20);
      program.WaitIdle();
      over = Tree().Get(L"droptarget") == node;
    }
    program.Release(to.x, to.y);
    program.WaitIdle();
    return over;
  }

  // The left navigator's splitter dragged by dx pixels; each part of the drag is taken before the
  // next, as the splitter measures from where the cursor was at the press.
  void DragSplitter(int dx) {
    POINT split = Middle(Tree().Rect(L"splitter"));
    ASSERT_NE(0, split.x) << Dump();
    ASSERT_TRUE(program.BringToFront(program.MainWindow()));
    program.Press(split.x, split.y);
    ASSERT_TRUE(program.WaitIdle());
    program.MoveTo(split.x + dx / 2, split.y);
    ASSERT_TRUE(program.WaitIdle());
    program.MoveTo(split.x + dx, split.y);
    ASSERT_TRUE(program.WaitIdle());
    program.Release(split.x + dx, split.y);
    ASSERT_TRUE(program.WaitIdle());
  }

  // The middle of the active panel's row of that name, selected alone.
  POINT RowPoint(const std::wstring& row) {
    if (!Focus(row)) return POINT{0, 0};
    return Middle(Panel().Rect(L"active.focusrect"));
  }
};

}  // namespace

TEST_F(NavigatorScenario, FolderTreeFollowsTheListMovesThePanelOpensAZipAndTakesADrop) {
  data = testsupport::FreshDir(L"e2e-navigators-tree");
  std::wstring left = data + L"\\left", src = data + L"\\src";
  for (const std::wstring& dir : {left, left + L"\\alpha", left + L"\\alpha\\inner", left + L"\\beta", src})
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW((testsupport::SandboxRoot() + L"\\dispatch-fixtures\\box.zip").c_str(), (left + L"\\x.zip").c_str(), FALSE));
  testsupport::WriteFileBytes(src + L"\\drop.txt", "dropped on a node");
  ASSERT_TRUE(Wait([&] {
    return program.Ask(L"navigate 2 " + src) == L"ok\n" && program.Ask(L"navigate 1 " + left) == L"ok\n" &&
           program.WaitIdle() && program.SyncQuery().Get(L"panel.1.folder") == left;
  }));

  // The tree's button shows the tree, on the panel's folder.
  ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Tree().Rect(L"button.folder"))));
  ASSERT_TRUE(WaitTree([&](const State& t) { return t.Get(L"nav") == L"folder" && t.Get(L"focused") == left; })) << Dump();
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-navigators-tree-shown.png"));

  // Enter on "alpha" in the list: the tree's selection goes along; the parent row brings it back.
  ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Tree().Rect(L"list"))));
  KeysIdle({VK_HOME});
  KeysIdle({VK_DOWN});
  ASSERT_EQ(L"alpha", program.SyncQuery().Get(L"panel.1.focused"));
  KeysIdle({VK_RETURN});
  ASSERT_TRUE(WaitFolder(left + L"\\alpha"));
  EXPECT_TRUE(WaitTree([&](const State& t) { return t.Get(L"focused") == left + L"\\alpha"; })) << Dump();
  EXPECT_EQ(1, Tree().Int(L"selected"));
  KeysIdle({VK_HOME});
  KeysIdle({VK_RETURN});
  ASSERT_TRUE(WaitFolder(left));
  EXPECT_TRUE(WaitTree([&](const State& t) { return t.Get(L"focused") == left; })) << Dump();

  // The tree's deeper nodes lie beyond its right edge: the splitter makes room for them.
  ASSERT_NO_FATAL_FAILURE(DragSplitter(120));

  // A click on the node of "beta" moves the panel there.
  State beta = Node(left + L"\\beta");
  ASSERT_TRUE(beta.Flag(L"shown")) << Dump();
  ASSERT_NO_FATAL_FAILURE(ClickAt(PointOf(beta.Get(L"label"))));
  EXPECT_TRUE(WaitFolder(left + L"\\beta")) << testsupport::Narrow(program.SyncQuery().Get(L"panel.1.folder").c_str());
  EXPECT_TRUE(WaitTree([&](const State& t) { return t.Get(L"focused") == left + L"\\beta"; })) << Dump();

  // The archive's node opens through its box and shows the archive's folder.
  std::wstring zip = left + L"\\x.zip";
  State closed = Node(zip);
  ASSERT_TRUE(closed.Flag(L"shown")) << Dump();
  EXPECT_FALSE(closed.Flag(L"expanded"));
  ASSERT_NO_FATAL_FAILURE(ClickAt(PointOf(closed.Get(L"box"))));
  EXPECT_TRUE(Wait([&] {
    State open = Node(zip);
    return open.Flag(L"expanded") && open.Get(L"children") == zip + L"\\dir";
  })) << testsupport::Narrow(program.Ask(L"tree 1 node " + zip).c_str());
  EXPECT_TRUE(Node(zip + L"\\dir").Flag(L"shown"));
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-navigators-tree-zip.png"));

  // drop.txt dragged from the right list onto "alpha": the copy asks with alpha as the target and
  // copies the file there.
  ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(State(program.Ask(L"tree 2 state")).Rect(L"list"))));
  POINT file = RowPoint(L"drop.txt");
  ASSERT_NE(0, file.x);
  ASSERT_TRUE(DragOnto(file, left + L"\\alpha")) << Dump();
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  TextSearch target{left + L"\\alpha\\", L""};
  EnumChildWindows(box, FindTextWithPrefix, reinterpret_cast<LPARAM>(&target));
  EXPECT_EQ(target.found, left + L"\\alpha\\drop.txt");
  EXPECT_TRUE(Shoot(box, L"e2e-navigators-tree-drop.png"));
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  EXPECT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && Exists(left + L"\\alpha\\drop.txt"); }));
  EXPECT_EQ(testsupport::ReadFileBytes(left + L"\\alpha\\drop.txt"), "dropped on a node");
  EXPECT_TRUE(Exists(src + L"\\drop.txt"));
}

TEST_F(NavigatorScenario, FavouritesAndTheNavigatorsWidthComeBackAfterARestart) {
  data = testsupport::FreshDir(L"e2e-navigators-favourites");
  std::wstring left = data + L"\\left";
  for (const std::wstring& dir : {left, left + L"\\alpha", left + L"\\beta"})
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  ASSERT_TRUE(Open(left, L"alpha"));

  ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Tree().Rect(L"button.favorites"))));
  ASSERT_TRUE(WaitTree([](const State& t) { return t.Get(L"nav") == L"favorites"; })) << Dump();

  // A group from the menu of the navigator's empty part, named in the box it asks with.
  RECT nav = Tree().Rect(L"nav.rect");
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.RightClick((nav.left + nav.right) / 2, nav.bottom - 20);
  ASSERT_TRUE(Wait([&] { return e2e::ShownMenu(program.ProcessId()) != nullptr; }));
  program.Keys({'A'});
  HWND ask = WaitBox();
  ASSERT_NE(ask, nullptr);
  program.BringToFront(ask);
  program.Keys({VK_HOME});
  program.Keys({VK_SHIFT, VK_END});
  program.Type(L"Work");
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_TRUE(Shoot(ask, L"e2e-navigators-favourites-group.png"));
  program.Keys({VK_RETURN});
  std::wstring work;
  ASSERT_TRUE(WaitTree([&](const State& t) {
    std::wstring nodes = L"|" + t.Get(L"nodes") + L"|";
    size_t end = nodes.find(L"\\Work|");
    if (end == std::wstring::npos) return false;
    size_t start = nodes.rfind(L'|', end) + 1;
    work = nodes.substr(start, end + 5 - start);
    return true;
  })) << Dump();

  // "alpha" dragged from the list onto the group: an entry of it there.
  POINT alpha = RowPoint(L"alpha");
  ASSERT_NE(0, alpha.x);
  ASSERT_TRUE(DragOnto(alpha, work)) << Dump();
  std::wstring entry = work + L"\\alpha";
  ASSERT_TRUE(WaitTree([&](const State& t) { return e2e::Contains(t.Get(L"nodes"), entry); })) << Dump();

  // The splitter dragged to the right widens the navigator.
  double before = _wtof(Tree().Get(L"quota").c_str());
  ASSERT_NO_FATAL_FAILURE(DragSplitter(80));
  double quota = _wtof(Tree().Get(L"quota").c_str());
  EXPECT_GT(quota, before + 0.05) << Dump();
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-navigators-favourites.png"));

  // Alt+F4 saves; the next start shows the navigator as wide, with the group and its entry.
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_MENU, VK_F4});
  ASSERT_EQ(0u, program.WaitExit());
  ASSERT_NO_FATAL_FAILURE(StartPainted(program, sandbox));
  ASSERT_TRUE(WaitTree([&](const State& t) { return e2e::Contains(t.Get(L"nodes"), entry); })) << Dump();
  State again = Tree();
  EXPECT_EQ(L"favorites", again.Get(L"nav"));
  EXPECT_NEAR(quota, _wtof(again.Get(L"quota").c_str()), 1e-4);

  // The new entry was selected and so moved the panel to its folder; after the restart the
  // navigator selects it again for the panel's folder.
  EXPECT_TRUE(WaitFolder(left + L"\\alpha"));
  EXPECT_TRUE(WaitTree([&](const State& t) { return t.Get(L"focused") == entry; })) << Dump();

  // The parent row leads to a folder no favourite names: the selection goes, the panel stays.
  ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Tree().Rect(L"list"))));
  KeysIdle({VK_HOME});
  KeysIdle({VK_RETURN});
  ASSERT_TRUE(WaitFolder(left));
  EXPECT_TRUE(WaitTree([&](const State& t) { return t.Get(L"focused").empty(); })) << Dump();
  EXPECT_EQ(left, program.SyncQuery().Get(L"panel.1.folder"));

  // A click on the entry moves the panel to its folder.
  State node = Node(entry);
  ASSERT_TRUE(node.Flag(L"shown")) << Dump();
  ASSERT_NO_FATAL_FAILURE(ClickAt(PointOf(node.Get(L"label"))));
  EXPECT_TRUE(WaitFolder(left + L"\\alpha"));
  EXPECT_EQ(entry, Tree().Get(L"focused"));

  // Its right click opens the folder's own menu, not the favourites' one.
  POINT p = PointOf(node.Get(L"label"));
  program.RightClick(p.x, p.y);
  HWND menu = nullptr;
  ASSERT_TRUE(Wait([&] { return (menu = e2e::ShownMenu(program.ProcessId())) != nullptr; }));
  RECT shown, window, both;
  GetWindowRect(menu, &shown);
  GetWindowRect(program.MainWindow(), &window);
  UnionRect(&both, &shown, &window);
  EXPECT_TRUE(testsupport::SaveScreenArea(both, L"e2e-navigators-favourite-menu.png"));
  std::wstring entries = program.Ask(L"menu");
  EXPECT_FALSE(entries.empty());
  EXPECT_FALSE(e2e::Contains(entries, L"&Add group")) << testsupport::Narrow(entries.c_str());
  program.Keys({VK_ESCAPE});
  EXPECT_TRUE(Wait([&] { return e2e::ShownMenu(program.ProcessId()) == nullptr; }));
}
