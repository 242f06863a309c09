// The mouse, key, rename and drop rules of the list, driven through its handlers with the key
// state and the cursor set as the user would leave them.
#include <algorithm>

#include "ListTestSupport.h"
#include "foundation/Timer.h"

using namespace listtest;
using namespace wintest;

namespace {

// Plays mouse steps on a shown list by calling its handlers directly, after setting the key state
// they go with. The default 12 rows of 18 pixels take 216 of the 300 pixels of height, so they all
// fit and the space below them belongs to no item.
struct Clicks {
  explicit Clicks(int count = 12) {
    form = ShowForm(300, 300);
    list.Attach(new RowList());
    list->Parent_Set(form);
    list->SetBounds(0, 0, 300, 300);
    list->Fill(count);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  // The key state belongs to the thread and outlives the fixture, so a button left down by a press
  // without a release would reach the next test.
  ~Clicks() { ReleaseKeys(); }
  // A client point 5 pixels into the row while the list is not scrolled: index 4 gives 4 * 18 + 5
  // = 77, and 77 / 18 leads back to 4.
  static MouseArgs At(int index, int x = 40) {
    MouseArgs args;
    args.X = x;
    args.Y = index * RowList::RowHeight + 5;
    return args;
  }
  // The arguments carry just a position here, so modifiers and button must be in the key state
  // before the handler runs.
  void Down(int index, const char* mods = "") {
    Modifiers(mods);
    SetKeyDown(VK_LBUTTON, true);
    MouseArgs args = At(index);
    list->OnMouseDown(args);
  }
  void Up(int index, const char* mods = "") {
    Modifiers(mods);
    SetKeyDown(VK_LBUTTON, false);
    MouseArgs args = At(index);
    list->OnMouseUp(args);
  }
  void Click(int index, const char* mods = "") {
    Down(index, mods);
    Up(index, mods);
    Modifiers("");
  }
  // A letter that is missing releases its key: "cs" holds Control and Shift and lets go of Alt,
  // and "" releases all three.
  static void Modifiers(const std::string& mods) {
    SetKeyDown(VK_CONTROL, mods.find('c') != std::string::npos);
    SetKeyDown(VK_SHIFT, mods.find('s') != std::string::npos);
    SetKeyDown(VK_MENU, mods.find('a') != std::string::npos);
  }
  int Anchor() { return list->IndexOf(ObjectIndex::Find<UserListItem>(list->AnchorItem)); }
  // Moves the real cursor, in screen coordinates, to the point At gives for the row. The direct
  // handler calls leave the cursor where it was.
  void CursorOn(int index) {
    POINT p = list->ClientToScreen(40, index * RowList::RowHeight + 5);
    SetCursorPos(p.x, p.y);
  }
  RefPtr<LogForm> form;
  RefPtr<RowList> list;
};

TEST(ListInput, ClicksWithTheAnchor) {
  // The clicks run in order on top of selectedBefore. The expected selection is in ascending
  // order, and an anchor of -1 means that none may be set.
  struct Case {
    const char* name;
    std::vector<int> selectedBefore;
    std::vector<std::pair<int, const char*>> clicks;
    std::vector<int> selection;
    int focus;
    int anchor;
  };
  // In the toggle case the clicks give {2}, then {2, 5}, then {5}: the last one deselects item 2
  // and still leaves both focus and anchor on it.
  const Case cases[] = {
      {"plain on unselected", {1, 2, 3}, {{6, ""}}, {6}, 6, 6},
      {"shift without anchor", {}, {{7, "s"}}, {7}, 7, -1},
      {"shift range", {}, {{2, ""}, {7, "s"}}, {2, 3, 4, 5, 6, 7}, 7, 2},
      {"shift range backwards, anchor kept", {}, {{2, ""}, {7, "s"}, {0, "s"}}, {0, 1, 2}, 0, 2},
      {"ctrl toggles and moves the anchor", {}, {{2, ""}, {5, "c"}, {2, "c"}}, {5}, 2, 2},
      {"ctrl+shift replaces like shift", {1, 9}, {{3, ""}, {5, "cs"}}, {3, 4, 5}, 5, 3},
  };
  for (const Case& c : cases) {
    Clicks t;
    for (int i : c.selectedBefore) t.list->Select(t.list->GetAt(i));
    for (auto& click : c.clicks) t.Click(click.first, click.second);
    // The list keeps the order of selecting, which is not the subject here, so the indexes are
    // sorted before they are compared.
    std::vector<int> sorted = t.list->Selection();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, c.selection) << c.name;
    EXPECT_EQ(t.list->FocusedIndex(), c.focus) << c.name;
    if (c.anchor >= 0) EXPECT_EQ(t.Anchor(), c.anchor) << c.name;
    else EXPECT_TRUE(ObjectIndex::Find(t.list->AnchorItem) == nullptr) << c.name;
  }
}

TEST(ListInput, PressOnAMultipleSelectionKeepsItTillTheRelease) {
  Clicks t;
  for (int i : {1, 4, 6}) t.list->Select(t.list->GetAt(i));
  t.Down(4);
  EXPECT_EQ(t.list->Selection(), (std::vector<int>{1, 4, 6}));
  EXPECT_EQ(t.list->FocusedIndex(), 4);
  // The release narrows {1, 4, 6} to {4}. Had the press done so, a drag begun from it would have
  // found one item left.
  t.Up(4);
  EXPECT_EQ(t.list->Selection(), std::vector<int>{4});
  // The release after a double click keeps the selection.
  for (int i : {1, 6}) t.list->Select(t.list->GetAt(i));
  MouseArgs args = Clicks::At(4);
  t.list->OnMouseDoubleClick(args);
  t.Up(4);
  EXPECT_EQ(t.list->Selection().size(), 3u);
  EXPECT_EQ(t.list->log, std::vector<std::string>{"activate 4"});
}

// The right press selects as the menu acts, whatever the right-button option (the folder tree's
// mode) says: the menu's target and the highlight never part.
TEST(ListInput, RightButton) {
  for (bool option : {true, false}) {
    SCOPED_TRACE(option ? "SelectWithRightButton on" : "SelectWithRightButton off");
    Clicks t;
    t.list->SelectWithRightButton = option;
    for (int i : {1, 2}) t.list->Select(t.list->GetAt(i));
    MouseArgs down = Clicks::At(5), up = Clicks::At(5);
    t.list->OnRightMouseDown(down);
    EXPECT_EQ(t.list->Selection(), std::vector<int>{5});
    EXPECT_EQ(t.list->FocusedIndex(), 5);
    t.list->OnRightMouseUp(up);
    EXPECT_EQ(t.list->log, std::vector<std::string>{"menu 5"});
    t.list->Select(t.list->GetAt(6));
    down = Clicks::At(6);
    t.list->OnRightMouseDown(down);
    EXPECT_EQ(t.list->Selection(), (std::vector<int>{5, 6}));  // a selected item keeps the selection
    EXPECT_EQ(t.list->FocusedIndex(), 6);
    // Pressed on item 3 and released over item 5, so the log must still hold just the first menu.
    down = Clicks::At(3);
    up = Clicks::At(5);
    t.list->OnRightMouseDown(down);
    t.list->OnRightMouseUp(up);  // released over another item: no menu
    EXPECT_EQ(t.list->log, std::vector<std::string>{"menu 5"});
  }
}

TEST(ListInput, DragStartsOneBeyondTheSystemDistance) {
  Clicks t;
  int cx = GetSystemMetrics(SM_CXDRAG);
  t.Down(2);
  EXPECT_TRUE(t.list->IsCaptured());
  MouseArgs move = Clicks::At(2);
  int x0 = move.X;
  // Half the system width, rounded up, less one. A width of 4 gives 1 pixel, which is no drag yet,
  // and 2 pixels below, which start it; a width of 5 gives 2 and 3.
  move.X = x0 + cx / 2 - 1 + cx % 2;
  t.list->OnMouseMove(move);
  EXPECT_TRUE(t.list->log.empty());
  move.X = x0 + cx / 2 + cx % 2;
  t.list->OnMouseMove(move);
  EXPECT_EQ(t.list->log, std::vector<std::string>{"drag -1"});
  EXPECT_FALSE(t.list->IsCaptured());
  // The drag has used up the press, so a further move must not log a second one.
  t.list->OnMouseMove(move);
  EXPECT_EQ(t.list->log.size(), 1u);
}

// The first click selects item 3, and the second, on an item already selected in an active list,
// arms a rename that waits for RenameDelay. Each case does one thing during the wait, and the log
// shows whether the rename still came.
TEST(ListInput, RenameBySecondSlowClick) {
  struct Case {
    const char* name;
    void (*between)(Clicks& t);  // after the second click, before the timer fires
    bool renames;
  };
  const Case cases[] = {
      {"armed", [](Clicks&) {}, true},
      {"double click", [](Clicks& t) {
         MouseArgs a = Clicks::At(3);
         t.list->OnMouseDoubleClick(a);
       }, false},
      {"button held", [](Clicks&) { SetKeyDown(VK_LBUTTON, true); }, false},
      {"cursor on another item", [](Clicks& t) { t.CursorOn(5); }, false},
      {"hover cancels", [](Clicks& t) { t.list->CancelPendingRename(); }, false},
  };
  for (const Case& c : cases) {
    Clicks t;
    // Must exist before the clicks, so that the delay is counted in fake ticks. Declared after the
    // fixture, it is destroyed first and gives the real ticks back.
    FakeClock clock;
    t.list->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    ASSERT_TRUE(t.list->ActiveWithin) << c.name;
    t.Click(3);
    t.CursorOn(3);
    t.Click(3);
    c.between(t);
    // Advancing the clock fires nothing by itself; the timer procedure is called by hand to run
    // what has come due.
    clock.Advance(UserListBase::RenameDelay);
    TimerManager::TimerProc(nullptr, 0, 0, 0);
    // Searches the log instead of comparing all of it, as the double click also logs an
    // activation.
    bool renamed = std::find(t.list->log.begin(), t.list->log.end(), "rename 3") != t.list->log.end();
    EXPECT_EQ(renamed, c.renames) << c.name;
  }
}

TEST(ListInput, RenameIsNotArmed) {
  struct Case {
    const char* name;
    bool active;
    int releaseOver;
    const char* mods;
  };
  const Case cases[] = {
      {"inactive list", false, 3, ""},
      {"released over another item", true, 4, ""},
      {"modifier at the release", true, 3, "a"},
  };
  for (const Case& c : cases) {
    Clicks t;
    if (c.active) t.list->SetFocus(true);
    else t.form->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    // Item 3 is selected and focused beforehand, so one click stands for the second slow click and
    // the case's own condition is what keeps the rename from being armed.
    t.list->Select(t.list->GetAt(3));
    t.list->SetFocusedIndex(3);
    t.list->FocusOnClick = false;  // the inactive case stays inactive
    t.Down(3);
    t.Up(c.releaseOver, c.mods);
    EXPECT_TRUE(ObjectIndex::Find(t.list->RenameCandidate) == nullptr) << c.name;
  }
}

TEST(ListInput, EnterActivatesTheFocusedItemWithoutModifiers) {
  Clicks t;
  t.list->SetFocus(true);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  KeyArgs enter;
  enter.Key = VK_RETURN;
  t.list->OnKeyDown(enter);
  EXPECT_TRUE(enter.Handled);  // no focused item: still handled
  t.list->SetFocusedIndex(2);
  // The plain key comes last: a single "activate 2" in the log proves that the three presses with
  // a modifier did nothing.
  for (const char* mods : {"c", "s", "a", ""}) {
    Clicks::Modifiers(mods);
    KeyArgs key;
    key.Key = VK_RETURN;
    t.list->OnKeyDown(key);
  }
  EXPECT_EQ(t.list->log, std::vector<std::string>{"activate 2"});
}

TEST(ListInput, DropSequences) {
  Clicks t(6);
  // An index of -1 aims at y 250, below the six rows that end at 108 but still inside the list.
  // The drop arguments take screen coordinates.
  auto drag = [&](int kind, int index) {
    DragDropArgs args;
    args.Kind = kind;
    args.Format = DragDropArgs::FormatFiles;
    POINT p = index >= 0 ? t.list->ClientToScreen(40, index * RowList::RowHeight + 5) : t.list->ClientToScreen(40, 250);
    args.X = p.x;
    args.Y = p.y;
    t.list->OnDragDrop(args);
    EXPECT_EQ(args.Effect, DROPEFFECT_COPY);  // what the handlers chose
  };
  drag(DragDropArgs::DragEnter, -1);
  EXPECT_EQ(t.list->log, (std::vector<std::string>{"enter -1", "over -1"}));
  t.list->log.clear();
  drag(DragDropArgs::DragOver, 4);
  // The empty area counts as a target of its own, -1, so moving from it to an item reports a leave
  // before the enter.
  EXPECT_EQ(t.list->log, (std::vector<std::string>{"leave -1", "enter 4", "over 4"}));
  EXPECT_EQ(t.list->DropTargetIndex, 4);
  t.list->log.clear();
  drag(DragDropArgs::DragLeave, 4);
  EXPECT_EQ(t.list->log, std::vector<std::string>{"leave 4"});
  // -2 means that no drag is over the list, as distinct from -1 for its empty area.
  EXPECT_EQ(t.list->DropTargetIndex, -2);
  t.list->log.clear();
  drag(DragDropArgs::DragEnter, 1);
  drag(DragDropArgs::Drop, 2);
  // A drop on an item other than the last target first switches targets, then reports the drop
  // with no "over" and no closing leave.
  EXPECT_EQ(t.list->log, (std::vector<std::string>{"enter 1", "over 1", "leave 1", "enter 2", "drop 2"}));
  EXPECT_EQ(t.list->DropTargetIndex, -2);
}

}  // namespace
