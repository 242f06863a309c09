// The thin wrappers: status bar panels and their edges, the separator's orientation, tree nodes in
// their order and the selection.
#include <windows.h>
#include <commctrl.h>

#include "gui/window/WindowTestSupport.h"

#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Separator.h"
#include "controls/StatusBar.h"
#include "controls/TreeView.h"

using namespace wintest;

namespace {

// Compares what thin control wrappers hold with what the native windows report, by sending window
// messages and reading style bits. In the status bar, separator and tree tests a LogForm becomes
// the parent of the control, and the native window is queried after that. SentEdges asks the
// status bar itself for its right edges, so a test can tell the panels the wrapper keeps from the
// parts the control received.
std::vector<int> SentEdges(StatusBar& bar) {
  // Four slots beyond MaxParts leave room for a count above the limit to show up as a longer
  // vector.
  int edges[StatusBar::MaxParts + 4] = {};
  int parts = static_cast<int>(::SendMessageW(bar.Handle_Get(), SB_GETPARTS, StatusBar::MaxParts + 4,
                                              reinterpret_cast<LPARAM>(edges)));
  return std::vector<int>(edges, edges + parts);
}

TEST(StatusBarTest, EdgesOfThePanels) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<StatusBar> bar;
  bar.Attach(new StatusBar());
  // The panel and its text exist before the bar has a parent, so both must reach the control when
  // its window is made.
  StatusBar::Panel* first = bar->AddPanel(100);
  first->Text_Set(L"before the window");
  bar->Parent_Set(form);
  EXPECT_EQ(SentEdges(*bar), std::vector<int>{-1});
  wchar_t text[64] = {};
  ::SendMessageW(bar->Handle_Get(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"before the window");
  bar->AddPanel(80);
  // Edges are right-hand positions, not widths. The first panel now ends at 100, and the last one
  // gets -1, which runs to the window's border, whatever its own width of 80.
  EXPECT_EQ(SentEdges(*bar), (std::vector<int>{100, -1}));
  bar->Panel_Get(1)->Text_Set(L"second");
  ::SendMessageW(bar->Handle_Get(), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"second");
}

TEST(StatusBarTest, MorePanelsThanTheControlTakes) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<StatusBar> bar;
  bar.Attach(new StatusBar());
  bar->Parent_Set(form);
  for (int i = 0; i < 300; ++i) bar->AddPanel(10);
  EXPECT_EQ(bar->PartEdges_Get().Count_Get(), 300);
  std::vector<int> sent = SentEdges(*bar);
  ASSERT_EQ(sent.size(), static_cast<size_t>(StatusBar::MaxParts));
  EXPECT_EQ(sent[0], 10);
  // The last part sent stretches to the border, even though the wrapper holds further panels after
  // it.
  EXPECT_EQ(sent.back(), -1);
  bar->Panel_Get(299)->Text_Set(L"beyond the control");  // kept, not sent
  EXPECT_TRUE(bar->Panel_Get(299)->Text_Get().Equals(L"beyond the control"));
}

TEST(SeparatorTest, VerticalAndBack) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<Separator> line;
  line.Attach(new Separator());
  line->Parent_Set(form);
  // The static types are values, not single flags: SS_ETCHEDHORZ is 0x10 and SS_ETCHEDVERT 0x11.
  // The whole type field is therefore masked out and compared.
  auto type = [&] { return static_cast<DWORD>(GetWindowLongW(line->Handle_Get(), GWL_STYLE)) & SS_TYPEMASK; };
  EXPECT_EQ(type(), static_cast<DWORD>(SS_ETCHEDHORZ));
  line->Orientation_Set(Separator::Vertical);
  EXPECT_EQ(type(), static_cast<DWORD>(SS_ETCHEDVERT));
  line->Orientation_Set(Separator::Horizontal);
  EXPECT_EQ(type(), static_cast<DWORD>(SS_ETCHEDHORZ));
  RefPtr<GroupBox> group;
  group.Attach(new GroupBox());
  group->Parent_Set(form);
  EXPECT_EQ(GetWindowLongW(group->Handle_Get(), GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
}

struct SelectionCounter : Object {
  int changes = 0;
  void On(Object*&, EventArgs&) { ++changes; }
};

TEST(TreeViewTest, InsertionOrderAndSelection) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<TreeView> tree;
  tree.Attach(new TreeView());
  tree->SetBounds(0, 0, 200, 200);
  tree->Parent_Set(form);
  TreeViewNode* root = tree->Root_Get();
  // Positions count the siblings at the time of the call: b, then a before it, then c at 2, which
  // is the end, giving a, b, c.
  TreeViewNode* b = root->Insert(0);
  b->Text_Set(L"b");
  TreeViewNode* a = root->Insert(0);
  a->Text_Set(L"a");
  TreeViewNode* c = root->Insert(2);
  c->Text_Set(L"c");
  // A child of b, so the walk over top-level siblings below must not meet it.
  TreeViewNode* inner = b->Insert(0);
  inner->Text_Set(L"b1");
  // The window holds the items in the same order.
  std::vector<std::wstring> shown;
  auto item = reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_GETNEXTITEM, TVGN_ROOT, 0));
  for (; item; item = reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    wchar_t text[16] = {};
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = 16;
    tree->SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(tree->FindNode(inner->Handle), inner);
  EXPECT_EQ(tree->FindNode(nullptr), nullptr);
  RefPtr<SelectionCounter> counter;
  counter.Attach(new SelectionCounter());
  tree->SelectionChanged.Bind(counter.Get(), &SelectionCounter::On);
  tree->SelectedNode_Set(inner);
  EXPECT_EQ(tree->SelectedNode_Get(), inner);
  // No messages are pumped before this, so the event has to arrive within SelectedNode_Set itself.
  EXPECT_EQ(counter->changes, 1);
  tree->SelectedNode_Set(inner);
  EXPECT_EQ(counter->changes, 1);
  EXPECT_TRUE(tree->HasButtons_Get() && tree->HasLines_Get() && tree->LinesAtRoot_Get() && tree->FullRowSelect_Get() &&
              tree->ShowSelAlways_Get());
  tree->HasLines_Set(false);
  EXPECT_EQ(GetWindowLongW(tree->Handle_Get(), GWL_STYLE) & TVS_HASLINES, 0);
}

}  // namespace
