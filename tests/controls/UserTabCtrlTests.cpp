// The owner-drawn tab strip on real windows: layouts on each side, overflow and scrolling, clicks
// and tab drags by real input, the drag hover on a hand clock, re-measuring, and which way the
// text of turned and flipped tabs reads on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/docking/UserTabCtrl.h"
#include "gui/window/WindowTestSupport.h"
#include "support/Screenshot.h"
#include "tests/controls/InnerDockTestSupport.h"

using namespace wintest;
using namespace innerdock;

namespace {

// Tests a tab strip on a real, shown form: tests compare tab rectangles, send mouse input or read
// pixels back from the screen. The fixture's helper makes a strip as a child of the form, adds the
// tabs, numbers, measures and lays them out, so a test can use the rectangles at once. Events are
// bound to a log object whose handlers append words such as moved0>2; joined with spaces, they
// check in one string which events came and in what order. The hover test swaps the strip's static
// clock for a function that reads a shared, hand-set time, and has to put the real clock back.
struct ItemLog : Object {
  std::vector<std::string> names;
  std::string Joined() const {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
    return all;
  }
  void Right(Object*&, ItemEventArgs& a) { names.push_back("right" + std::to_string(a.Index)); }
  void SelectedClick(Object*&, ItemEventArgs& a) { names.push_back("selclick" + std::to_string(a.Index)); }
  void DragStart(Object*&, ItemEventArgs& a) { names.push_back("dragstart" + std::to_string(a.Index)); }
  void Moved(Object*&, ItemEventArgs& a) {
    // Writes the old place, then the asked-for one: a request to bring tab 0 to place 2 reads
    // moved0>2.
    names.push_back("moved" + std::to_string(a.Index) + ">" + std::to_string(a.NewIndex));
  }
  void Hover(Object*&, DragDropArgs& a) { names.push_back("hover" + std::to_string(a.ItemIndex)); }
  void Changed(Object*&, EventArgs&) { names.push_back("changed"); }
};

// Lives at namespace scope because the strip's clock is a plain function pointer, which cannot
// carry captured state.
DateTime handNow;
DateTime HandNow() { return handNow; }

class UserTabCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(50, 50, 650, 450);
    form->SetVisible(true);
    // Real mouse input goes to whatever window lies under the cursor, so the form is brought to
    // the front before a test clicks.
    SetForegroundWindow(form->Handle_Get());
    // A new log per test, so the expected strings can start from empty.
    log = Make<ItemLog>();
    testsupport::PumpUntilIdle();
  }
  // The next test shows its own form at the same place on the screen, so this one must not stay
  // visible there.
  void TearDown() override { form->SetVisible(false); }

  // Builds a shown strip with one tab per text. The rectangle holds edges, not a size: {10, 10,
  // 400, 38} is a strip 28 high.
  RefPtr<UserTabCtrl> Strip(DockSide side, RECT bounds, const std::vector<const wchar_t*>& texts) {
    RefPtr<UserTabCtrl> strip = Make<UserTabCtrl>();
    strip->Side_Set(side);
    strip->Parent_Set(form);
    strip->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    strip->SetVisible(true);
    for (size_t i = 0; i < texts.size(); ++i) {
      // Inserting at i, the current count, appends, so the tabs keep the order of the texts.
      UserTabItem* item = strip->InsertItem(static_cast<int>(i));
      item->Owner = strip;
      item->Text_Set(texts[i]);
    }
    // The order matters: tabs get their indexes, then the strip is told that measuring is due, and
    // the layout after it places them by the measured widths. The pump lets messages posted on the
    // way settle before a test looks.
    strip->Renumber();
    strip->MeasurePending_Set();
    strip->DoLayout();
    testsupport::PumpUntilIdle();
    return strip;
  }
  // RECT has no comparison operator; a vector can be compared by EXPECT_EQ and shows its four
  // numbers when a test fails.
  static std::vector<LONG> R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

  RefPtr<LogForm> form;
  RefPtr<ItemLog> log;
};

TEST_F(UserTabCtrlTest, LayoutsPerSide) {
  struct Case {
    const char* name;
    DockSide side;
    RECT given;
    RECT strip;  // after the layout: 28 thick from its side's edge
  };
  // The given rectangles are 100 thick, so the layout has to cut them down while keeping the strip
  // on its own edge: for bottom and right the near edge moves to 100 - 28 = 72.
  const std::vector<Case> cases = {
    {"top", DockSideTop, {0, 0, 500, 100}, {0, 0, 500, 28}},
    {"bottom", DockSideBottom, {0, 0, 500, 100}, {0, 72, 500, 100}},
    {"left", DockSideLeft, {0, 0, 100, 380}, {0, 0, 28, 380}},
    {"right", DockSideRight, {0, 0, 100, 380}, {72, 0, 100, 380}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<UserTabCtrl> strip = Strip(c.side, c.given, {L"One", L"Two", L"Three"});
    EXPECT_EQ(R(strip->GetBounds()), R(c.strip));
    bool vertical = c.side == DockSideLeft || c.side == DockSideRight;
    // Across: 4 from the edge, 20 deep.
    RECT a = strip->Item_Get(0)->ItemRect;
    // Tab rectangles are relative to the strip, so for bottom and right the gap is counted back
    // from the strip's thickness of 28. With 20 for the tab, 4 is left on both sides.
    int edgeGap = c.side == DockSideTop ? a.top : c.side == DockSideBottom ? 28 - a.bottom
                  : c.side == DockSideLeft ? a.left : 28 - a.right;
    EXPECT_EQ(edgeGap, 4);
    EXPECT_EQ(vertical ? a.right - a.left : a.bottom - a.top, 20);
    // Along: from 3, one after the other, each text + 12 (+1 for the measure).
    EXPECT_EQ(vertical ? a.top : a.left, 3);
    for (int i = 0; i < 3; ++i) {
      UserTabItem* t = strip->Item_Get(i);
      // The measure includes one extra pixel, so a width of 1 would mean that no text was
      // measured.
      EXPECT_GT(t->TextWidth, 1);
      EXPECT_EQ(vertical ? t->ItemRect.bottom - t->ItemRect.top : t->ItemRect.right - t->ItemRect.left,
                t->TextWidth + 12);
    }
    // The selected tab grows by 3 before, after and towards the edge; the next one stays put.
    RECT nextBefore = strip->Item_Get(2)->ItemRect;
    // Tab 1 sits in the middle, so its growth can be checked against a neighbour on both sides.
    // The gap to the edge shrinks from 4 to 4 - 3 = 1.
    strip->SelIndex_Set(1);
    strip->DoLayout();
    RECT b = strip->Item_Get(1)->ItemRect, before = strip->Item_Get(0)->ItemRect;
    if (vertical) {
      EXPECT_EQ(b.top, before.bottom - 3);
      EXPECT_EQ(c.side == DockSideLeft ? b.left : 28 - b.right, 1);
    } else {
      EXPECT_EQ(b.left, before.right - 3);
      EXPECT_EQ(c.side == DockSideTop ? b.top : 28 - b.bottom, 1);
    }
    // The grown tab overlaps its neighbour instead of pushing it along; otherwise tabs would shift
    // with each selection.
    EXPECT_EQ(R(strip->Item_Get(2)->ItemRect), R(nextBefore));
    EXPECT_FALSE(strip->BackButton_Get()->IsVisible());
    // The strips of all four cases are children of one form, so a finished one is hidden before
    // the next is laid over the same area.
    strip->SetVisible(false);
  }
}

TEST_F(UserTabCtrlTest, OverflowShowsArrowsAndScrollingStopsWhenTheLastTabsFill) {
  std::vector<const wchar_t*> texts(12, L"Tab text");
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 300, 28}, texts);
  EXPECT_TRUE(strip->BackButton_Get()->IsVisible());
  // The arrows are 18 square and sit at the far end: forward from 300 - 18 = 282, back from 282 -
  // 18 = 264, both centred across the strip at (28 - 18) / 2 = 5. The tabs get what is left, up to
  // 264.
  EXPECT_EQ(R(strip->ForwardButton_Get()->GetBounds()), (std::vector<LONG>{282, 5, 300, 23}));
  EXPECT_EQ(R(strip->BackButton_Get()->GetBounds()), (std::vector<LONG>{264, 5, 282, 23}));
  EXPECT_EQ(strip->TabsArea_Get().right, 264);
  EXPECT_EQ(R(strip->ButtonsArea_Get()), (std::vector<LONG>{264, 0, 300, 28}));
  int length = strip->Item_Get(0)->ItemRect.right - strip->Item_Get(0)->ItemRect.left;
  // Whole tabs that fit before the arrows. With a length of 60, say, 264 / 60 gives 4, and
  // scrolling has to stop at tab 12 - 4 = 8.
  int fit = 264 / length;
  // Twenty steps are more than the twelve tabs, so the loop runs into the stop at the end; the one
  // below does the same at the start.
  for (int i = 0; i < 20; ++i) strip->ScrollForward(), strip->DoLayout();
  EXPECT_EQ(strip->FirstVisible_Get(), 12 - fit);
  // Once scrolled, the first visible tab begins at 0, without the lead of 3 that an unscrolled
  // strip has.
  EXPECT_EQ(strip->Item_Get(12 - fit)->ItemRect.left, 0);
  for (int i = 0; i < 20; ++i) strip->ScrollBack(), strip->DoLayout();
  EXPECT_EQ(strip->FirstVisible_Get(), 0);
  // Selecting a tab out of view scrolls just far enough to show it.
  strip->SelIndex_Set(7);
  strip->DoLayout();
  int first = strip->FirstVisible_Get();
  EXPECT_GT(first, 0);
  EXPECT_LE(strip->Item_Get(7)->ItemRect.right, 264);
  strip->EnsureVisible(0);
  EXPECT_EQ(strip->FirstVisible_Get(), 0);
  // Holding the forward arrow scrolls one tab per repeat.
  POINT arrow = strip->ClientToScreen(291, 14);
  // The point is the middle of the forward arrow: 291 between 282 and 300, 14 between 5 and 23.
  // Pressed and let go at once, it gives a single step from tab 0 to tab 1.
  MouseAt(arrow, MOUSEEVENTF_LEFTDOWN);
  MouseAt(arrow, MOUSEEVENTF_LEFTUP);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(strip->FirstVisible_Get(), 1);
}

// Multi-line tabs wrap instead of scrolling: the strip grows a row per wrap, the selected tab's row
// stands next to the content, and a drag moves a tab only to where it would lie under the cursor.
TEST_F(UserTabCtrlTest, MultiLineTabsWrapOntoRowsWithTheSelectedRowNextToTheContent) {
  std::vector<const wchar_t*> texts(12, L"Tab text");
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 300, 28}, texts);
  strip->MultiLine_Set(true);
  // The area offered is 200 deep, so there is room to grow; the strip takes what its rows need and
  // returns that rectangle, which must also be its new bounds.
  RECT placed = strip->PlaceAlong(RECT{0, 0, 300, 200});
  int length = strip->Item_Get(0)->ItemRect.right - strip->Item_Get(0)->ItemRect.left;
  // A row keeps 3 free at both ends, and the row count is rounded up. With a length of 60, 294 /
  // 60 gives 4 per row and (12 + 3) / 4 gives 3 rows, so the strip is 8 + 60 = 68 high.
  int perRow = (300 - 3 - 3) / length;
  int rows = (12 + perRow - 1) / perRow;
  // With a single row the checks on the second row below would mean nothing.
  ASSERT_GT(rows, 1);
  EXPECT_EQ(rows, strip->Rows_Get());
  EXPECT_EQ(R(placed), (std::vector<LONG>{0, 0, 300, 8 + 20 * rows}));
  EXPECT_EQ(R(strip->GetBounds()), R(placed));
  EXPECT_FALSE(strip->BackButton_Get()->IsVisible());
  EXPECT_EQ(R(strip->Item_Get(perRow)->ItemRect), (std::vector<LONG>{3, 24, 3 + length, 44})) << "the second row";
  for (int i = 0; i < 12; ++i) EXPECT_LE(strip->Item_Get(i)->ItemRect.right, 300 - 3) << i;

  // Selecting a tab of the first row turns the rows: its row comes last, next to the content.
  strip->SelIndex_Set(1);
  strip->DoLayout();
  // The last row starts at 4 + 20 * (rows - 1), and the selected tab reaches 3 further up: with 3
  // rows, 44 - 3 = 41. The former second row moves up to 4.
  EXPECT_EQ(4 + 20 * (rows - 1) - 3, strip->Item_Get(1)->ItemRect.top);
  EXPECT_EQ(4, strip->Item_Get(perRow)->ItemRect.top);
  EXPECT_EQ(strip->Item_Get(1), strip->ItemAt(strip->Item_Get(1)->ItemRect.left + 5, strip->Item_Get(1)->ItemRect.top + 10));

  // The selected tab, moved to the first place, still lies on the content's row.
  RECT sel = strip->Item_Get(1)->ItemRect;
  // The point is 2 into the first place, at the height of the selected row. The two checks after
  // it miss by one coordinate each: y = 10 lies in the top row, and x lies 5 past the end of the
  // moved tab.
  EXPECT_TRUE(strip->CursorOverMovedTab(1, 0, 3 + 2, sel.bottom - 5));
  EXPECT_FALSE(strip->CursorOverMovedTab(1, 0, 3 + 2, 10)) << "a row away from the content";
  EXPECT_FALSE(strip->CursorOverMovedTab(1, 0, 3 + length + 5, sel.bottom - 5));

  strip->MultiLine_Set(false);
  // Back on one line, the height is 8 + 20 = 28 again and the overflow arrows return.
  EXPECT_EQ(R(strip->PlaceAlong(RECT{0, 0, 300, 200})), (std::vector<LONG>{0, 0, 300, 28}));
  EXPECT_EQ(1, strip->Rows_Get());
  EXPECT_TRUE(strip->BackButton_Get()->IsVisible());
}

TEST_F(UserTabCtrlTest, ClicksSelectionClicksAndTabDragsByRealInput) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 500, 28}, {L"One", L"Two", L"Three"});
  strip->SelectedItemClick.Bind(log.Get(), &ItemLog::SelectedClick);
  strip->ItemRightClick.Bind(log.Get(), &ItemLog::Right);
  strip->ItemDragStart.Bind(log.Get(), &ItemLog::DragStart);
  strip->SelectionChanged.Bind(log.Get(), &ItemLog::Changed);
  // Gives the middle of a tab in screen coordinates, which the mouse input needs; 14 is half of
  // the strip's 28.
  auto center = [&](int i) {
    RECT r = strip->Item_Get(i)->ItemRect;
    return strip->ClientToScreen((r.left + r.right) / 2, 14);
  };
  POINT p = center(1);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(p, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "changed");  // an unselected tab: selected, no selected-click
  EXPECT_EQ(strip->SelIndex_Get(), 1);
  p = center(1);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{p.x + 1, p.y});  // 1 pixel: no drag
  MouseAt(POINT{p.x + 1, p.y}, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "changed selclick1");
  log->names.clear();
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{p.x + 15, p.y});
  // A second move past the drag distance shows that the start is reported once per press, not once
  // per move.
  MouseAt(POINT{p.x + 25, p.y});
  MouseAt(POINT{p.x + 25, p.y}, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "dragstart1");  // once, and the drag is no selected-click
  log->names.clear();
  p = center(2);
  MouseAt(p, MOUSEEVENTF_RIGHTDOWN);
  MouseAt(p, MOUSEEVENTF_RIGHTUP);
  // SelectionChanged is bound as well, so this also shows that a right click leaves the selection
  // alone.
  EXPECT_EQ(log->Joined(), "right2");
}

TEST_F(UserTabCtrlTest, ATabDraggedPastANeighbourAsksToMove) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 500, 28}, {L"One", L"Two", L"Three"});
  strip->ItemMoved.Bind(log.Get(), &ItemLog::Moved);
  RECT a = strip->Item_Get(0)->ItemRect, c = strip->Item_Get(2)->ItemRect;
  POINT p = strip->ClientToScreen(a.left + 5, 14);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(strip->ClientToScreen(c.right - 10, 14));
  MouseAt(strip->ClientToScreen(c.right - 10, 14), MOUSEEVENTF_LEFTUP);
  ASSERT_FALSE(log->names.empty());
  // Just the last request is compared, since the strip may ask for places on the way as well.
  EXPECT_EQ(log->names.back(), "moved0>2");
  // The strip only asks: the owner moves the tab.
  EXPECT_STREQ(strip->Item_Get(0)->Text_Get().Text(), L"One");
  strip->MoveItem(0, 2);
  EXPECT_STREQ(strip->Item_Get(2)->Text_Get().Text(), L"One");
  EXPECT_EQ(strip->Item_Get(2)->Index, 2);
}

TEST_F(UserTabCtrlTest, AMoveIsTakenOnlyWhenTheCursorWouldLieOverTheMovedTab) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 500, 28}, {L"W", L"A much wider tab"});
  // Tabs start at 3, so these are plain lengths. Take narrow = 20 and wide = 110: in front, the
  // wide tab would cover 3 to 113, which holds x = 25 but not 118. Behind it, the narrow tab would
  // cover 113 to 133, which holds 114 but not 25.
  int narrow = strip->Item_Get(0)->ItemRect.right - 3, wide = strip->Item_Get(1)->ItemRect.right - 3 - narrow;
  // The wide tab, pressed near its start, moved to the front still lies under the cursor.
  EXPECT_TRUE(strip->CursorOverMovedTab(1, 0, 3 + narrow + 2, 14));
  EXPECT_FALSE(strip->CursorOverMovedTab(1, 0, 3 + wide + 5, 14));
  // The narrow tab moved behind the wide one would not: a tab resting there does not swap back.
  EXPECT_FALSE(strip->CursorOverMovedTab(0, 1, 3 + narrow + 2, 14));
  EXPECT_TRUE(strip->CursorOverMovedTab(0, 1, 3 + wide + 1, 14));
}

TEST_F(UserTabCtrlTest, ADragRestingOnOneTabHoversAfter500Ms) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 500, 28}, {L"One", L"Two", L"Three"});
  strip->ItemDropEnabled = true;
  strip->ItemDragHover.Bind(log.Get(), &ItemLog::Hover);
  UserTabCtrl::Now = &HandNow;
  handNow = DateTime(1000000000);
  RECT r = strip->Item_Get(1)->ItemRect;
  // The drag arguments below set nothing but their kind, so the cursor has to rest on tab 1
  // beforehand.
  SetCursorPos(strip->ClientToScreen(r.left + 3, 14).x, strip->ClientToScreen(r.left + 3, 14).y);
  struct Step {
    int kind;
    int64_t ms;
    const char* log;
  };
  // The log text is cumulative. At exactly 500 ms nothing happens, at 501 the hover comes, and at
  // 900 it is not repeated. Leaving and entering again at 1000 starts a new wait, so 1600, which
  // is 600 ms later, gives a second hover.
  const Step steps[] = {{DragDropArgs::DragEnter, 0, ""},   {DragDropArgs::DragOver, 400, ""},
                        {DragDropArgs::DragOver, 500, ""},  {DragDropArgs::DragOver, 501, "hover1"},
                        {DragDropArgs::DragOver, 900, "hover1"}, {DragDropArgs::DragLeave, 901, "hover1"},
                        {DragDropArgs::DragEnter, 1000, "hover1"}, {DragDropArgs::DragOver, 1600, "hover1 hover1"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    // The clock counts in units of 100 ns, 10000 to the millisecond.
    handNow = DateTime(1000000000 + s.ms * 10000);
    DragDropArgs args;
    args.Kind = s.kind;
    strip->OnDragDrop(args);
    EXPECT_EQ(log->Joined(), s.log);
  }
  // The clock is static and outlives this strip; left on the hand-set time, it would stand still
  // for later tests.
  UserTabCtrl::Now = &DateTime::UtcNow;
}

TEST_F(UserTabCtrlTest, OnlyTheChangedTabIsMeasuredAgain) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {0, 0, 500, 28}, {L"One", L"Two"});
  // The planted width acts as a marker: if tab 0 were measured again, 77 would be replaced.
  strip->Item_Get(0)->TextWidth = 77;  // a width that measuring would change
  strip->Item_Get(1)->Text_Set(L"Second text");
  // Setting a text marks the width as unknown with -1; the new one arrives while messages are
  // pumped, not inside the call.
  EXPECT_EQ(strip->Item_Get(1)->TextWidth, -1);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(strip->Item_Get(0)->TextWidth, 77);
  EXPECT_GT(strip->Item_Get(1)->TextWidth, 20);
  // Tab 1 starts after the lead of 3 and tab 0's 77 + 12, at 92, so the layout did use the planted
  // width.
  EXPECT_EQ(strip->Item_Get(1)->ItemRect.left, 3 + 77 + 12);
}

// The hot tab follows the cursor only while the strip shows: a hidden strip laid out under the
// cursor has none.
TEST_F(UserTabCtrlTest, OnlyAShownStripHasATabUnderTheCursor) {
  RefPtr<UserTabCtrl> strip = Strip(DockSideTop, {10, 10, 400, 38}, {L"One", L"Two"});
  RECT first = strip->ClientToScreenRect(strip->Item_Get(0)->ItemRect);
  ASSERT_TRUE(SetCursorPos((first.left + first.right) / 2, (first.top + first.bottom) / 2));
  strip->SetVisible(false);
  // No messages are pumped from here on, so the hot tab has to come from these calls and the
  // cursor position, not from a mouse move.
  strip->DoLayout();
  EXPECT_EQ(nullptr, strip->HotItem_Get());
  strip->SetVisible(true);
  strip->DoLayout();
  EXPECT_EQ(strip->Item_Get(0), strip->HotItem_Get());
}

// Ink (dark text pixels) of the text block of tab 0 in upright coordinates, read from the screen
// through the side's mapping.
std::vector<bool> TextInk(UserTabCtrl* strip) {
  UserTabItem* t = strip->Item_Get(0);
  RECT r = strip->ClientToScreenRect(t->ItemRect);
  RECT area = r;
  // The pixels come row by row, w to a row, so the one at (sx, sy) is at sy * w + sx.
  std::vector<uint32_t> px = ReadScreen(area);
  int w = r.right - r.left;
  bool vertical = strip->Orientation_Get() == 2;
  int len = vertical ? r.bottom - r.top : w, thick = vertical ? w : r.bottom - r.top;
  std::vector<bool> ink;
  // Here u runs along the text and v across it from its top. The walk leaves out 4 at both long
  // edges and starts at 6, half of the 12 added to the text width, which keeps the tab's border
  // out.
  for (int v = 4; v < thick - 4; ++v)
    for (int u = 6; u < 6 + t->TextWidth && u < len; ++u) {
      int sx = u, sy = v;
      switch (strip->Side_Get()) {
        // On the left the text starts at the bottom: with a length of 60, u = 6 is read at y = 53.
        // On the right it starts at the top and its upper side faces right, so v counts back from
        // the right edge.
        case DockSideLeft: sx = v, sy = len - 1 - u; break;
        case DockSideRight: sx = thick - 1 - v, sy = u; break;
        default: break;
      }
      // Masks off the top byte and counts pure black alone, so the blended edges of letters are
      // not ink.
      ink.push_back((px[static_cast<size_t>(sy) * w + sx] & 0xFFFFFF) == 0);
    }
  return ink;
}

TEST_F(UserTabCtrlTest, TurnedTextReadsBottomToTopOnTheLeftTopToBottomOnTheRightUprightAtTheBottom) {
  RefPtr<UserTabCtrl> top = Strip(DockSideTop, {10, 10, 300, 38}, {L"Fjord"});
  RefPtr<UserTabCtrl> bottom = Strip(DockSideBottom, {10, 60, 300, 88}, {L"Fjord"});
  RefPtr<UserTabCtrl> left = Strip(DockSideLeft, {350, 10, 378, 300}, {L"Fjord"});
  RefPtr<UserTabCtrl> right = Strip(DockSideRight, {400, 10, 428, 300}, {L"Fjord"});
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  std::vector<bool> upright = TextInk(top);
  // Four blank tabs would also equal each other; the upright one must show real ink before the
  // comparisons count.
  ASSERT_GT(std::count(upright.begin(), upright.end(), true), 10);
  // The vectors hold one entry per pixel in the same upright order, so equality means the same
  // letters in the same direction, not just as much ink.
  EXPECT_EQ(TextInk(bottom), upright);
  EXPECT_EQ(TextInk(left), upright);
  EXPECT_EQ(TextInk(right), upright);
}

TEST_F(UserTabCtrlTest, AnOverlongTabIsDrawnWhole) {
  std::wstring text(400, L'W');
  text += L"end";
  // The strip is 380 long, so nearly all of this tab lies beyond its end.
  RefPtr<UserTabCtrl> strip = Strip(DockSideLeft, {0, 0, 28, 380}, {text.c_str()});
  UserTabItem* t = strip->Item_Get(0);
  ASSERT_GT(t->ItemRect.bottom - t->ItemRect.top, 2048);
  // The turned tab reaches the visible part of the strip: it is drawn, not left blank.
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  // Reads a band inside both the tab's depth, 4 to 24, and the strip's visible length, where part
  // of the long text has to show.
  std::vector<uint32_t> px = ReadScreen(strip->ClientToScreenRect(RECT{4, 100, 24, 300}));
  EXPECT_GT(std::count_if(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0; }), 50);
}

TEST_F(UserTabCtrlTest, Screenshot) {
  std::vector<const wchar_t*> many(9, L"Overflowing");
  RefPtr<UserTabCtrl> top = Strip(DockSideTop, {0, 0, 600, 28}, many);
  top->SelIndex_Set(2);
  RefPtr<UserTabCtrl> left = Strip(DockSideLeft, {0, 40, 28, 300}, {L"Folders", L"Search"});
  left->SelIndex_Set(0);
  RefPtr<UserTabCtrl> right = Strip(DockSideRight, {560, 40, 600, 300}, {L"Viewer", L"Notes"});
  right->SelIndex_Set(1);
  // The given depth of 100 is more than a strip takes; the layout keeps the lower 28.
  RefPtr<UserTabCtrl> bottom = Strip(DockSideBottom, {40, 300, 560, 400}, {L"Output", L"Log", L"Find"});
  bottom->SelIndex_Set(1);
  testsupport::PumpUntilIdle();
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  // Checks that the picture could be saved, not what it shows; that is for a person to look at.
  EXPECT_TRUE(testsupport::SaveScreenArea(form->GetScreenBounds(), L"user_tab_strips.png"));
}

}  // namespace
