// The tree's selection, mouse, key, rename, right-button, editor and drop rules, driven through its
// handlers with the key state, the cursor and the clock set as the user would leave them.
#include <algorithm>
#include <string>
#include <vector>

#include "TreeTestSupport.h"
#include "foundation/Timer.h"
#include "gui/resources/ToolTipManager.h"

using namespace listtest;
using namespace treetest;

namespace {

// Rows: a, a1, a2, a3, a4, b, b1, b2, c (a and b expanded).
struct Input {
  // Rows are numbered by the posted update, so Deliver comes last and tests can ask by row at
  // once: a is 0, a1 to a4 are 1 to 4, b is 5, b1 and b2 are 6 and 7, c is 8.
  Input() {
    a = t.Add(nullptr, L"a");
    for (const wchar_t* n : {L"a1", L"a2", L"a3", L"a4"}) t.Add(a, n);
    b = t.Add(nullptr, L"b");
    for (const wchar_t* n : {L"b1", L"b2"}) t.Add(b, n);
    t.Add(nullptr, L"c");
    a->Expanded_Set(true);
    b->Expanded_Set(true);
    t.Deliver();
  }
  UserTreeViewNode* Node(int row) { return t.tree->NodeAtRow(row); }
  // Searches the shown rows, so a node under a collapsed parent gives -1. Callers pass the result
  // straight on to Node or At, which means they must name a visible node.
  int Row(const char* text) {
    for (int r = 0; r < t.tree->RowCount; ++r)
      if (Narrow(Node(r)->Text) == text) return r;
    return -1;
  }
  // The tree counts as active after the focus change has been delivered. A failed ASSERT here
  // leaves just this helper, not the calling test.
  void Activate() {
    t.tree->SetFocus(true);
    t.Deliver();
    ASSERT_TRUE(t.tree->ActiveWithin);
  }
  // On the label of the row's node, with the cursor there too.
  MouseArgs At(int row, int dx = 44) {
    // dx counts from the left of the node's row: 5 is in the expand box, 24 in the image and 44 on
    // the label, which starts at 40. Rows are 18 high, so row 2 gives y = 45. FirstRow is not
    // considered, so this holds for an unscrolled tree.
    MouseArgs args;
    args.X = t.tree->NodeAtRow(row)->RowRect().left + dx;
    args.Y = row * 18 + 9;
    // The real cursor moves along with the arguments, because the pending rename looks at the
    // cursor when its timer fires.
    POINT p = t.tree->ClientToScreen(args.X, args.Y);
    SetCursorPos(p.x, p.y);
    return args;
  }
  // Sets all three keys either way, so "" releases them and "c" leaves Ctrl alone down.
  static void Modifiers(const std::string& mods) {
    SetKeyDown(VK_CONTROL, mods.find('c') != std::string::npos);
    SetKeyDown(VK_SHIFT, mods.find('s') != std::string::npos);
    SetKeyDown(VK_MENU, mods.find('a') != std::string::npos);
  }
  // The button state changes before each handler is called, as it would for a real click: down for
  // OnMouseDown, already up for OnMouseUp. The modifiers are released at the end so the next click
  // starts without them.
  void Click(int row, const char* mods = "", int dx = 44) {
    Modifiers(mods);
    MouseArgs args = At(row, dx);
    SetKeyDown(VK_LBUTTON, true);
    t.tree->OnMouseDown(args);
    SetKeyDown(VK_LBUTTON, false);
    t.tree->OnMouseUp(args);
    Modifiers("");
  }
  // Lists the nodes in the order the selection holds them, which can differ from row order.
  std::string Selection() {
    std::string out;
    for (int i = 0; i < t.tree->SelectedNodes.Count_Get(); ++i)
      out += (out.empty() ? "" : " ") + Narrow(t.tree->SelectedNodes.GetAt(i)->Text);
    return out;
  }
  std::string Focus() {
    UserTreeViewNode* f = t.tree->FocusedNode();
    return f ? Narrow(f->Text) : "-";
  }
  ShownTree t;
  UserTreeViewNode* a;
  UserTreeViewNode* b;
};

TEST(TreeInput, ClickCtrlAndShiftSequences) {
  struct Case {
    const char* name;
    bool multi;
    std::vector<std::pair<const char*, const char*>> clicks;  // node, modifiers
    const char* selection;
    const char* focus;
  };
  // In the upward range the anchor stays a3: Shift on a4 gives a3 a4, then Shift on a1 drops a4
  // and adds a1 and a2 behind a3. Toggling a1 off still moves the focus to it. Under another
  // parent neither Ctrl nor Shift extends the selection; the clicked node replaces it.
  const Case cases[] = {
      {"single: ctrl selects only the node", false, {{"a1", ""}, {"a3", "c"}}, "a3", "a3"},
      {"single: shift selects only the node", false, {{"a1", ""}, {"a3", "s"}}, "a3", "a3"},
      {"multi: ctrl adds a sibling", true, {{"a1", ""}, {"a3", "c"}}, "a1 a3", "a3"},
      {"multi: ctrl toggles off", true, {{"a1", ""}, {"a2", "c"}, {"a1", "c"}}, "a2", "a1"},
      {"multi: ctrl on another parent replaces", true, {{"a1", ""}, {"b1", "c"}}, "b1", "b1"},
      {"multi: shift range", true, {{"a1", ""}, {"a4", "s"}}, "a1 a2 a3 a4", "a4"},
      {"multi: shift range upwards keeps the anchor", true, {{"a3", ""}, {"a4", "s"}, {"a1", "s"}}, "a3 a1 a2", "a1"},
      {"multi: shift across parents toggles", true, {{"a1", ""}, {"b2", "s"}}, "b2", "b2"},
      {"multi: plain click on a selected node keeps one", true, {{"a1", ""}, {"a2", "c"}, {"a2", ""}}, "a2", "a2"},
  };
  for (const Case& c : cases) {
    // A new tree for each case, as selection, focus and anchor would otherwise carry over.
    Input in;
    in.t.tree->MultiSelect = c.multi;
    for (auto& click : c.clicks) in.Click(in.Row(click.first), click.second);
    EXPECT_EQ(in.Selection(), c.selection) << c.name;
    EXPECT_EQ(in.Focus(), c.focus) << c.name;
  }
}

TEST(TreeInput, ExpandBoxClickKeepsSelectionAndFocus) {
  Input in;
  in.Click(in.Row("a2"));
  // The expand box covers 1 to 11 pixels from the row's left, so 5 hits it.
  MouseArgs box = in.At(in.Row("b"), 5);
  in.t.tree->OnMouseDown(box);
  in.t.tree->OnMouseUp(box);
  EXPECT_FALSE(in.b->Expanded);
  EXPECT_EQ(in.Selection(), "a2");
  EXPECT_EQ(in.Focus(), "a2");
  MouseArgs twice = in.At(in.Row("a"), 44);
  in.t.tree->OnMouseDoubleClick(twice);
  EXPECT_FALSE(in.a->Expanded);  // a double click on a parent toggles it
}

TEST(TreeInput, KeysMoveFocusAndFirstRow) {
  struct Case {
    int from;  // focused row, -1 none
    UINT key;
    int focus;
    int firstRow;
  };
  // 300 pixels hold 16 whole rows of 18. End goes to row 39 with 39 - 16 + 1 = 24 on top. Page
  // Down first goes to the last visible row, 15, without scrolling; from there it moves 15 on to
  // 30, and 30 - 16 + 1 = 15 comes to the top. Page Up from 39 stops at the top visible row, 24.
  const Case cases[] = {
      {-1, VK_DOWN, 0, 0}, {0, VK_UP, 0, 0},       {-1, VK_END, 39, 24}, {39, VK_HOME, 0, 0},
      {0, VK_NEXT, 15, 0}, {15, VK_NEXT, 30, 15}, {39, VK_PRIOR, 24, 24}, {5, VK_DOWN, 6, 0},
  };
  for (const Case& c : cases) {
    ShownTree t;
    for (int i = 0; i < 40; ++i) t.Add(nullptr, L"n");
    t.Deliver();
    t.tree->SetFocus(true);
    t.Deliver();
    if (c.from >= 0) {
      t.tree->SelectNode(t.tree->NodeAtRow(c.from));
      // Scrolls to the starting row first, so that from row 39 the key finds FirstRow at 24, not
      // at 0.
      t.tree->EnsureVisible(t.tree->FocusedNode());
    }
    KeyArgs key;
    key.Key = c.key;
    t.tree->OnKeyDown(key);
    EXPECT_TRUE(key.Handled);
    UserTreeViewNode* f = t.tree->FocusedNode();
    EXPECT_EQ(f ? f->Row : -1, c.focus) << c.from << " key " << c.key;
    EXPECT_EQ(t.tree->FirstRow, c.firstRow) << c.from << " key " << c.key;
    EXPECT_TRUE(f && f->Selected);
  }
}

TEST(TreeInput, EnterActivatesLeavesAndTogglesParents) {
  Input in;
  in.Activate();
  // The modifiers are held just for the one key, so a later Enter is a plain one.
  auto enter = [&](const char* mods) {
    Input::Modifiers(mods);
    KeyArgs key;
    key.Key = VK_RETURN;
    in.t.tree->OnKeyDown(key);
    Input::Modifiers("");
  };
  in.t.tree->SelectNode(in.Node(in.Row("a2")));
  // Alt+Enter must not activate the node, so the log is still empty.
  enter("a");
  EXPECT_TRUE(in.t.tree->log.empty());
  enter("");
  EXPECT_EQ(in.t.tree->log, std::vector<std::string>{"activated a2"});
  in.t.tree->SelectNode(in.b);
  enter("");
  EXPECT_FALSE(in.b->Expanded);
  // b has children, so Enter collapsed it instead of activating it; the log still holds the one
  // entry of a2.
  EXPECT_EQ(in.t.tree->log.size(), 1u);
}

// A rename needs a second click on the label of a node already selected, then RenameDelay without
// a double click, with the button up and the cursor still on that node. Each failing case breaks
// one of these conditions.
TEST(TreeInput, RenameBySecondSlowClick) {
  struct Case {
    const char* name;
    int dx;                         // where the second click lands in the row
    void (*between)(Input& in);     // before the timer fires
    bool renames;
  };
  const Case cases[] = {
      {"on the label", 44, [](Input&) {}, true},
      {"on the image", 24, [](Input&) {}, false},
      {"button held", 44, [](Input&) { SetKeyDown(VK_LBUTTON, true); }, false},
      {"cursor moved to another node", 44, [](Input& in) { in.At(in.Row("a3")); }, false},
      {"double click", 44, [](Input& in) {
         MouseArgs args = in.At(in.Row("a2"));
         in.t.tree->OnMouseDoubleClick(args);
       }, false},
  };
  for (const Case& c : cases) {
    Input in;
    FakeClock clock;
    in.Activate();
    in.Click(in.Row("a2"));
    in.Click(in.Row("a2"), "", c.dx);
    // Runs after the second click has started the wait and before the clock moves, so it changes
    // what the timer finds.
    c.between(in);
    clock.Advance(UserTreeView::RenameDelay);
    // Called by hand once the clock has been advanced, so the test neither waits nor depends on a
    // real timer message.
    TimerManager::TimerProc(nullptr, 0, 0, 0);
    // Searches the log instead of comparing all of it, since other events may be logged on the
    // way.
    bool renamed = std::find(in.t.tree->log.begin(), in.t.tree->log.end(), "edit a2") != in.t.tree->log.end();
    EXPECT_EQ(renamed, c.renames) << c.name;
    ReleaseKeys();
  }
}

TEST(TreeInput, RightButtonModes) {
  // Leaves the button down, so the caller chooses between a short click and a hold. The arguments
  // are returned for a release at the same point.
  auto rightDown = [](Input& in, const char* node) {
    MouseArgs args = in.At(in.Row(node));
    SetKeyDown(VK_RBUTTON, true);
    in.t.tree->OnRightMouseDown(args);
    return args;
  };
  {  // Plain mode: the node is selected and its menu opens at the release.
    Input in;
    MouseArgs args = rightDown(in, "a3");
    SetKeyDown(VK_RBUTTON, false);
    in.t.tree->OnRightMouseUp(args);
    EXPECT_EQ(in.Selection(), "a3");
    EXPECT_EQ(in.t.tree->log, std::vector<std::string>{"menu a3"});
    MouseArgs empty;
    empty.X = 100;
    // The nine rows end at 9 * 18 = 162, so 250 is empty space and the menu event comes with a
    // null node, logged as "-".
    empty.Y = 250;
    in.t.tree->OnRightMouseDown(empty);
    in.t.tree->OnRightMouseUp(empty);
    EXPECT_EQ(in.t.tree->log.back(), "menu -");
  }
  {  // Selection mode, short click: toggles the node, no menu.
    Input in;
    FakeClock clock;
    in.t.tree->RightButtonSelects = true;
    in.t.tree->MultiSelect = true;
    in.Click(in.Row("a1"));
    MouseArgs args = rightDown(in, "a3");
    SetKeyDown(VK_RBUTTON, false);
    in.t.tree->OnRightMouseUp(args);
    // The hold time passes after the release, which shows that the release ended the wait and no
    // late menu opens.
    clock.Advance(UserTreeView::RightHoldDelay);
    TimerManager::TimerProc(nullptr, 0, 0, 0);
    EXPECT_EQ(in.Selection(), "a1 a3");
    EXPECT_TRUE(in.t.tree->log.empty());
  }
  {  // Selection mode, held 600 ms: the menu of the node.
    Input in;
    FakeClock clock;
    in.t.tree->RightButtonSelects = true;
    in.t.tree->MultiSelect = true;
    rightDown(in, "a3");
    // The button is still down and no release is sent: the timer alone selects the node and opens
    // its menu.
    clock.Advance(UserTreeView::RightHoldDelay);
    TimerManager::TimerProc(nullptr, 0, 0, 0);
    EXPECT_EQ(in.Selection(), "a3");
    EXPECT_EQ(in.t.tree->log, std::vector<std::string>{"menu a3"});
    ReleaseKeys();
  }
}

TEST(TreeInput, HoverTipsPerNode) {
  Input in;
  ToolTipManager* tips = ToolTipManager::Instance();
  ASSERT_NE(tips, nullptr);
  // Row -1 stands for the empty area; y = 280 lies below the last row, which ends at 162.
  auto hover = [&](int row) {
    MouseArgs args = row >= 0 ? in.At(row) : MouseArgs();
    if (row < 0) {
      POINT p = in.t.tree->ClientToScreen(100, 280);
      SetCursorPos(p.x, p.y);
      args.X = 100;
      args.Y = 280;
    }
    in.t.tree->OnMouseMove(args);
  };
  hover(in.Row("a2"));
  EXPECT_TRUE(tips->Visible_Get());
  EXPECT_EQ(Narrow(tips->Text_Get()), "tip a2");
  hover(in.Row("b"));  // a parent answers no text: the old tip goes, none comes
  EXPECT_FALSE(tips->Visible_Get());
  hover(in.Row("b1"));
  EXPECT_EQ(Narrow(tips->Text_Get()), "tip b1");
  hover(-1);
  EXPECT_FALSE(tips->Visible_Get());
}

class DragListener : public Object {
public:
  // Notes Cancel as it arrives and leaves it unchanged, so binding this handler refuses the drag.
  void Query(Object*&, UserTreeView::NodeArgs& args) { queries.push_back(args.Cancel); }
  void Starting(Object*&, EventArgs&) { ++starts; }
  std::vector<bool> queries;
  int starts = 0;
};

TEST(TreeInput, DragQueryRefusedAndDragStarting) {
  Input in;
  RefPtr<DragListener> listener;
  listener.Attach(new DragListener());
  in.t.tree->DragStarting.Bind(listener.Get(), &DragListener::Starting);
  in.t.tree->BeginDrag();  // nobody asked: the plain drag event
  EXPECT_EQ(listener->starts, 1);
  in.t.tree->DragQuery.Bind(listener.Get(), &DragListener::Query);
  in.t.tree->BeginDrag();  // no selection: the query is not asked
  EXPECT_TRUE(listener->queries.empty());
  EXPECT_EQ(listener->starts, 2);
  in.t.tree->SelectNode(in.Node(in.Row("a1")));
  in.t.tree->BeginDrag();  // asked with Cancel preset; left set, nothing starts
  EXPECT_EQ(listener->queries, std::vector<bool>{true});
  EXPECT_EQ(listener->starts, 2);
}

TEST(TreeInput, EditorEscapeAndEnter) {
  for (bool enter : {false, true}) {
    Input in;
    in.Activate();
    UserTreeViewNode* node = in.Node(in.Row("a2"));
    in.t.tree->BeginEditNode(node, L"a2");
    ASSERT_TRUE(in.t.tree->IsEditing());
    RECT r = in.t.tree->LabelEditor.Peek()->GetBounds();
    EXPECT_EQ(r.left, node->LabelRect().left);
    // The text is put straight into the editor's window, so both keys meet the same changed text:
    // Enter reports it, Escape throws it away.
    SetWindowTextW(in.t.tree->LabelEditor.Peek()->Handle_Get(), L"new");
    SendKey(*in.t.tree->LabelEditor.Peek(), enter ? VK_RETURN : VK_ESCAPE);
    in.t.Deliver();
    EXPECT_FALSE(in.t.tree->IsEditing());
    // The entry reads "a2:new" because the event comes while the node still has its old text; the
    // new one is in args.Text.
    if (enter) EXPECT_EQ(in.t.tree->log, std::vector<std::string>{"renamed a2:new"});
    else EXPECT_TRUE(in.t.tree->log.empty());
  }
}

TEST(TreeInput, FileDragsAndTheOwnSelection) {
  Input in;
  auto drag = [&](int kind, const char* node, int format = DragDropArgs::FormatFiles, ObjectId id = ObjectId()) {
    DragDropArgs args;
    args.Format = format;
    args.Kind = kind;
    args.Id = id;
    // Drag arguments take screen coordinates, unlike the client coordinates of MouseArgs.
    POINT p = in.t.tree->ClientToScreen(60, node ? in.Row(node) * 18 + 9 : 280);
    args.X = p.x;
    args.Y = p.y;
    in.t.tree->OnDragDrop(args);
    return args.Effect;
  };
  drag(DragDropArgs::DragEnter, "a1");
  drag(DragDropArgs::DragOver, "a1");
  drag(DragDropArgs::DragOver, "a3");
  // The leave event goes to the node too, and its handler in LogTree sets DROPEFFECT_COPY, which
  // comes back here.
  EXPECT_EQ(drag(DragDropArgs::DragLeave, "a3"), DROPEFFECT_COPY);
  drag(DragDropArgs::DragEnter, "b");
  drag(DragDropArgs::Drop, "b");
  EXPECT_TRUE(in.t.tree->DropTargetNode.IsEmpty());
  // Crossing from a1 to a3 within one drag gives a leave for the old node and then "over a3", with
  // no "enter a3"; enter comes just from DragEnter.
  EXPECT_EQ(in.t.tree->log, (std::vector<std::string>{"enter a1", "over a1", "leave a1", "over a3", "leave a3", "enter b",
                                                       "drop b"}));
  in.t.tree->log.clear();
  in.t.tree->SelectNode(in.Node(in.Row("a2")));
  // The tree knows its own drag by the identifier of its SelectedNodes collection. The tree's own
  // identifier is not accepted: the effect stays 0 and nothing more is logged.
  ObjectId own = in.t.tree->SelectedNodes.ObjectId_Get();
  EXPECT_EQ(drag(DragDropArgs::DragOver, "b1", DragDropArgs::FormatObject, own), DROPEFFECT_MOVE);
  EXPECT_EQ(drag(DragDropArgs::DragOver, "b1", DragDropArgs::FormatObject, in.t.tree->ObjectId_Get()), 0);
  EXPECT_EQ(in.t.tree->log, std::vector<std::string>{"dropped b1"});
}

}  // namespace
