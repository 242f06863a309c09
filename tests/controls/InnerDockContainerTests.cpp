// The inner dock container on a real form: side layouts open, minimised and empty, the splitter's
// clamps, hit tests on tabs and on an empty side's edge, a pane's tab dragged by OLE and real input
// to another side, and the screenshot of what a person sees.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "controls/docking/InnerDockContainer.h"
#include "gui/DropSource.h"
#include "gui/draw/DC.h"
#include "gui/window/DragTestSupport.h"
#include "gui/window/WindowTestSupport.h"
#include "support/Pump.h"
#include "support/Screenshot.h"
#include "tests/controls/InnerDockTestSupport.h"

using namespace wintest;
using namespace innerdock;

namespace {

// Docks tools to the sides of a 600 by 400 container on a shown form and checks the bounds,
// visibility, selection and focus that result. Add docks a tool and keeps it in a list; Settle
// then pumps, lays out and pumps again, and bounds are read after it. Mouse input moves the real
// cursor, so the form has to be visible and in front. The OLE drag holds the test's thread until
// the drop, so its input comes from a second thread.
class Tool : public InnerDockCtrl {
public:
  explicit Tool(const wchar_t* caption) { UserInfo->Caption_Set(caption); }
};

class Centre : public Control {
public:
  // Fills with white first, so that whatever the base class paints lands on top of it.
  void Paint(DC& dc, const RECT& updateRect) override {
    dc.FillSolidRect(updateRect, RGB(255, 255, 255));
    Control::Paint(dc, updateRect);
  }
};

// RECT has no comparison operator. As a vector it can be compared in one go, and gtest prints all
// four edges when they differ.
std::vector<LONG> R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class InnerDockContainerTest : public ::testing::Test {
protected:
  // SetBounds takes edges, not a size: 60, 60, 660, 460 is 600 by 400. The form is shown once its
  // contents are in place and is then brought to the front, because clicks and focus checks depend
  // on it.
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(60, 60, 660, 460);
    container = Make<InnerDockContainer>();
    container->Parent_Set(form);
    container->SetBounds(0, 0, 600, 400);
    container->SetVisible(true);
    centre = Make<Centre>();
    container->SetClientCtrl(centre);
    form->SetVisible(true);
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  void TearDown() override { form->SetVisible(false); }
  // Tools are kept in the order they were added, so tools[1] is the second one a test docked,
  // whichever side it went to.
  RefPtr<Tool> Add(const wchar_t* caption, DockSide side) {
    RefPtr<Tool> t = Make<Tool>(caption);
    container->DockCtrl(t, side);
    tools.push_back(t);
    return t;
  }
  // The direct DoLayout lets a test write Pos.Size or Pos.Minimized and see the effect without
  // relying on a notification. The pumps around it deal with messages posted before and by the
  // layout.
  void Settle() {
    testsupport::PumpUntilIdle();
    container->DoLayout();
    testsupport::PumpUntilIdle();
  }

  // Members are destroyed in reverse order, so the references to the tools, the centre and the
  // container go before the one to the form.
  RefPtr<LogForm> form;
  RefPtr<InnerDockContainer> container;
  RefPtr<Centre> centre;
  std::vector<RefPtr<Tool>> tools;
};

// A side that never had a control has no windows for its strip, splitter and separator; its
// first control brings them, inside the side.
TEST_F(InnerDockContainerTest, AnEmptySideMakesThePartsItShowsOnlyWithItsFirstControl) {
  InnerSideDocker* bottom = container->SideDocker(DockSideBottom);
  Window* parts[] = {bottom->Tabs_Get(), bottom->Splitter_Get(), bottom->Separator_Get()};
  // The three part objects exist from the start; it is their window handles that are still null.
  for (Window* part : parts) EXPECT_EQ(part->Handle_Get(), nullptr);
  // With no control the side is 0 thick: top and bottom are both 400, the container's lower edge.
  EXPECT_EQ(R(bottom->GetBounds()), (std::vector<LONG>{0, 400, 600, 400}));
  Add(L"Output", DockSideBottom);
  Settle();
  for (Window* part : parts) {
    ASSERT_NE(part->Handle_Get(), nullptr);
    EXPECT_EQ(GetParent(part->Handle_Get()), bottom->Handle_Get());
  }
  EXPECT_TRUE(IsWindowVisible(bottom->Tabs_Get()->Handle_Get()));
  EXPECT_TRUE(IsWindowVisible(bottom->Splitter_Get()->Handle_Get()));
  // The separator gets its window along with the others but stays hidden, because it belongs to a
  // minimised side and this one is open.
  EXPECT_FALSE(IsWindowVisible(bottom->Separator_Get()->Handle_Get()));
  EXPECT_EQ(bottom->Tabs_Get()->Count_Get(), 1);
}

TEST_F(InnerDockContainerTest, SideLayoutsOpenMinimisedAndEmpty) {
  Add(L"Folders", DockSideLeft);
  Add(L"Search", DockSideLeft);
  Add(L"Output", DockSideBottom);
  container->SideDocker(DockSideBottom)->Pane_Get()->Pos.Minimized = true;
  // The size covers the whole side, not the pane alone: of the 150 pixels the strip takes 28 and
  // the splitter 4, which leaves the pane 118, from 28 to 146.
  container->SideDocker(DockSideLeft)->Pane_Get()->Pos.Size = 150;
  Settle();
  InnerSideDocker* left = container->SideDocker(DockSideLeft);
  InnerSideDocker* bottom = container->SideDocker(DockSideBottom);
  InnerSideDocker* right = container->SideDocker(DockSideRight);
  // Open Left: strip 28, pane, splitter 4; the side runs from the top to the bottom side.
  EXPECT_EQ(R(bottom->GetBounds()), (std::vector<LONG>{0, 374, 600, 400}));
  // The left side ends at 374 because the minimised bottom takes 26 of the 400 pixels across the
  // full width.
  EXPECT_EQ(R(left->GetBounds()), (std::vector<LONG>{0, 0, 150, 374}));
  EXPECT_EQ(R(left->Tabs_Get()->GetBounds()), (std::vector<LONG>{0, 0, 28, 374}));
  EXPECT_EQ(R(left->Pane_Get()->GetBounds()), (std::vector<LONG>{28, 0, 146, 374}));
  EXPECT_EQ(R(left->Splitter_Get()->GetBounds()), (std::vector<LONG>{146, 0, 150, 374}));
  EXPECT_EQ(left->Tabs_Get()->Count_Get(), 2);
  EXPECT_STREQ(left->Tabs_Get()->Item_Get(1)->Text_Get().Text(), L"Search");
  // Docking a second control does not change the selection: the first one stays chosen.
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 0);
  // Minimised Bottom: 26 thick, the strip facing the other way, a separator, no pane or splitter.
  EXPECT_EQ(bottom->Tabs_Get()->Side_Get(), DockSideTop);
  EXPECT_FALSE(bottom->Pane_Get()->IsVisible());
  EXPECT_FALSE(bottom->Splitter_Get()->IsVisible());
  EXPECT_TRUE(bottom->Separator_Get()->IsVisible());
  EXPECT_EQ(R(bottom->Separator_Get()->GetBounds()), (std::vector<LONG>{0, 0, 600, 2}));
  // While a side is minimised no tab counts as selected, although its pane still holds the
  // control.
  EXPECT_EQ(bottom->Tabs_Get()->SelIndex_Get(), -1);
  // Empty Right: 0 thick, nothing shown; the centre fills the rest.
  EXPECT_EQ(R(right->GetBounds()), (std::vector<LONG>{600, 0, 600, 400}));
  EXPECT_FALSE(right->Tabs_Get()->IsVisible());
  EXPECT_EQ(R(centre->GetBounds()), (std::vector<LONG>{150, 0, 600, 374}));
  // The pane is never wider than half the container.
  left->Pane_Get()->Pos.Size = 500;
  Settle();
  // Half of 600 is 300, so the requested 500 is cut to that.
  EXPECT_EQ(left->GetBounds().right, 300);
}

TEST_F(InnerDockContainerTest, SplitterSizesAreClamped) {
  Add(L"Folders", DockSideLeft);
  Add(L"Output", DockSideBottom);
  Add(L"Viewer", DockSideRight);
  Settle();
  struct Case {
    DockSide side;
    int width, height;  // the container's
    int start, offset, size;
  };
  // A positive offset moves the bar right or down, which widens Left but narrows Right and Bottom:
  // 200 + 30 = 230 on the left, 200 - 30 = 170 on the right, and 100 + 50 = 150 for -50 at the
  // bottom. The upper limit is half the container, 300 or 200 here; the left side stops at 32 when
  // 200 - 190 would give 10. In a container 50 high the half, 25, wins even though it is below 32,
  // and in one 18 wide the result is 10, not 9.
  const Case cases[] = {
    {DockSideLeft, 600, 400, 200, 30, 230},   {DockSideLeft, 600, 400, 200, -190, 32},
    {DockSideLeft, 600, 400, 200, 250, 300},  {DockSideRight, 600, 400, 200, 30, 170},
    {DockSideBottom, 600, 400, 100, -50, 150}, {DockSideBottom, 600, 400, 100, -500, 200},
    {DockSideLeft, 18, 400, 200, 0, 10},      {DockSideBottom, 600, 50, 100, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.width) + " " + std::to_string(c.offset));
    // There is no Settle before ClampedSize, so the limits must follow the container's new size at
    // once.
    container->SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(container->SideDocker(c.side)->ClampedSize(c.start, c.offset), c.size);
  }
}

TEST_F(InnerDockContainerTest, ASplitterDragResizesThePaneAndStopsAtTheLimit) {
  Add(L"Folders", DockSideLeft);
  Settle();
  InnerSideDocker* left = container->SideDocker(DockSideLeft);
  // The bar is 4 pixels wide, so x = 2 presses it in the middle.
  POINT p = left->Splitter_Get()->ClientToScreen(2, 100);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{p.x + 40, p.y});
  MouseAt(POINT{p.x + 40, p.y}, MOUSEEVENTF_LEFTUP);
  Settle();
  // The side started 200 wide, and the drag of 40 makes it 240.
  EXPECT_EQ(left->Pane_Get()->Pos.Size, 240);
  EXPECT_EQ(left->GetBounds().right, 240);
  // The bar has moved with the side, so its screen position has to be read again before the second
  // press.
  p = left->Splitter_Get()->ClientToScreen(2, 100);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{p.x + 200, p.y});
  // The mouse went 200 pixels, but from 240 only 60 are left before the limit of 300. The offset
  // is already held there during the drag, before the button is released.
  EXPECT_EQ(left->Splitter_Get()->Offset, 60);  // the bar stops at half the container
  MouseAt(POINT{p.x + 200, p.y}, MOUSEEVENTF_LEFTUP);
  Settle();
  EXPECT_EQ(left->Pane_Get()->Pos.Size, 300);
}

TEST_F(InnerDockContainerTest, ClickingTheActiveTabMinimisesAndAgainOpens) {
  Add(L"Folders", DockSideLeft);
  Add(L"Search", DockSideLeft);
  Settle();
  InnerSideDocker* left = container->SideDocker(DockSideLeft);
  // The tab's rectangle is read anew on each click, since minimising and opening lay the strip out
  // again. Settle at the end lets the next click meet the finished layout.
  auto clickTab = [&](int i) {
    RECT r = left->Tabs_Get()->Item_Get(i)->ItemRect;
    POINT p = left->Tabs_Get()->ClientToScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    MouseAt(p, MOUSEEVENTF_LEFTDOWN);
    MouseAt(p, MOUSEEVENTF_LEFTUP);
    Settle();
  };
  // The clicks build on each other. Tab 1 is not active at first, so the first click only selects
  // it; the second finds it active and minimises the side to 26 pixels; a click on tab 0 then
  // opens the side and selects that tab in one step.
  clickTab(1);
  EXPECT_EQ(left->Pane_Get()->SelectedCtrl_Get(), tools[1].Get());
  EXPECT_FALSE(left->Pane_Get()->Pos.Minimized);
  clickTab(1);
  EXPECT_TRUE(left->Pane_Get()->Pos.Minimized);
  EXPECT_EQ(left->GetBounds().right, 26);
  clickTab(0);
  EXPECT_FALSE(left->Pane_Get()->Pos.Minimized);
  EXPECT_EQ(left->Pane_Get()->SelectedCtrl_Get(), tools[0].Get());
}

// The control that holds the keyboard focus leaves its pane, by a real click on the close button
// or as the tab menu's Close removes it: the focus comes back before the control's windows go,
// where the owner puts it when it binds the event, else to the main control, and the form keeps
// the keyboard.
TEST_F(InnerDockContainerTest, ClosingTheFocusedPaneGivesTheFocusBack) {
  // Plays the owner: it moves the focus inside the handler itself and counts its calls. The target
  // is a plain pointer, so the control behind it has to be kept alive elsewhere, here by the local
  // reference declared before it.
  struct Taker : Object {
    Control* target = nullptr;
    int calls = 0;
    void On(Object*&, EventArgs&) {
      ++calls;
      target->SetFocus(true);
    }
  };
  RefPtr<Centre> other = Make<Centre>();
  // Its parent is the form, not the container, so the owner's choice lies outside everything the
  // container manages.
  other->Parent_Set(form);
  other->SetBounds(0, 0, 10, 10);
  other->SetVisible(true);
  RefPtr<Taker> taker = Make<Taker>();
  taker->target = other.Get();
  const struct {
    const char* name;
    bool bound, button;
  } cases[] = {{"close button, the main control takes it", false, true},
               {"close button, the owner takes it", true, true},
               {"removed by the tab menu, the owner takes it", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case unbound. Otherwise the third case would bind on top of the second one's
    // binding and the count of one call could be off.
    container->FocusReturning.Unbind(taker.Get());
    if (c.bound) container->FocusReturning.Bind(taker.Get(), &Taker::On);
    taker->calls = 0;
    RefPtr<Tool> tool = Add(L"Favorites", DockSideLeft);
    Settle();
    InnerDocker* pane = container->SideDocker(DockSideLeft)->Pane_Get();
    // Each case leaves the pane empty, so the newly added tool is the only one and must be
    // selected.
    ASSERT_EQ(pane->SelectedCtrl_Get(), tool.Get());
    tool->SetFocus(true);
    testsupport::PumpUntilIdle();
    // The rest means nothing unless the tool's own window really has the focus, so the test stops
    // here if it has not.
    ASSERT_EQ(GetFocus(), tool->Handle_Get());
    if (c.button) {
      // The button's bounds are relative to the pane, so the pane converts their centre to screen
      // coordinates.
      RECT r = pane->CloseButton_Get()->GetBounds();
      POINT p = pane->ClientToScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      MouseAt(p, MOUSEEVENTF_LEFTDOWN);
      MouseAt(p, MOUSEEVENTF_LEFTUP);
    } else {
      pane->RemoveCtrl(tool);
    }
    Settle();
    EXPECT_EQ(pane->Count_Get(), 0);
    EXPECT_EQ(GetFocus(), c.bound ? other->Handle_Get() : centre->Handle_Get());
    // Had the focused window been destroyed before the focus moved, the form could have lost the
    // keyboard altogether.
    EXPECT_EQ(GetActiveWindow(), form->Handle_Get());
    EXPECT_EQ(taker->calls, c.bound ? 1 : 0);
  }
  // The container belongs to the fixture and outlives this function, while the taker is a local.
  container->FocusReturning.Unbind(taker.Get());
}

TEST_F(InnerDockContainerTest, HitTestsOnTabsAndOnAnEmptySidesEdge) {
  Add(L"Folders", DockSideLeft);
  Add(L"Search", DockSideLeft);
  Settle();
  InnerSideDocker* left = container->SideDocker(DockSideLeft);
  InnerSideDocker* right = container->SideDocker(DockSideRight);
  UserTabCtrl* tabs = left->Tabs_Get();
  RECT second = tabs->Item_Get(1)->ItemRect;
  struct Case {
    const char* name;
    InnerSideDocker* side;
    POINT at;  // screen
    DockSide hitSide;
    int index;
  };
  // HitTest takes screen points and answers with the place where a dropped tab would go: on the
  // second tab that is 1, below both tabs it is 2, the end of the list. The pane itself is no tab
  // position and gives DockSideNone. The empty right side has no area of its own, so a narrow band
  // inside the container's edge at 600 stands for it: 597 hits, 595 does not.
  const Case cases[] = {
    {"on the second tab", left, tabs->ClientToScreen(14, (second.top + second.bottom) / 2), DockSideLeft, 1},
    {"below the tabs", left, tabs->ClientToScreen(14, 350), DockSideLeft, 2},
    {"in the pane", left, left->Pane_Get()->ClientToScreen(50, 50), DockSideNone, 0},
    {"3 pixels off the empty right edge", right, container->ClientToScreen(597, 200), DockSideRight, 0},
    {"5 pixels off it", right, container->ClientToScreen(595, 200), DockSideNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InnerDockPos at = c.side->HitTest(c.at.x, c.at.y);
    EXPECT_EQ(at.Side, c.hitSide);
    EXPECT_EQ(at.Index, c.index);
  }
}

TEST_F(InnerDockContainerTest, DockingToTheTopOnlyRecordsTheSide) {
  RefPtr<Tool> t = Add(L"Top tool", DockSideTop);
  Settle();
  // The tool remembers the top side but gets no parent, so it is not shown in any pane.
  EXPECT_EQ(t->Pos.Side, DockSideTop);
  EXPECT_EQ(t->GetParent(), nullptr);
  RefPtr<Tool> n = Add(L"None", DockSideNone);
  // DockSideNone is replaced by Left, and there the tool really is docked.
  EXPECT_EQ(n->Pos.Side, DockSideLeft);
  EXPECT_EQ(n->GetParent(), container->SideDocker(DockSideLeft)->Pane_Get());
}

// Drags id from `from` with the left button held, through the points, and drops at the last.
void DragObject(Window* source, const ObjectId& id, POINT from, const std::vector<POINT>& path) {
  RefPtr<SignallingSource> dragger = Make<SignallingSource>();
  SetCursorPos(from.x, from.y);
  // The button has to be down before the drag begins, because the drag ends when it is released.
  MouseAt(from, MOUSEEVENTF_LEFTDOWN);
  HANDLE started = dragger->started;
  // DoDragDropObject keeps this thread busy until the drop, so the moves must come from another
  // one. The lambda uses the locals and the path by reference, which holds because the thread is
  // joined before they go.
  std::thread input([&] {
    // Waits for the source's signal that the drag is running, since earlier moves would be lost to
    // it. The wait is bounded and its result is not looked at, so the button is released in any
    // case.
    WaitForSingleObject(started, testsupport::kPatienceMs);
    for (POINT p : path) {
      SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, p.x, p.y);
      Sleep(30);  // the drag loop on the GUI thread reads each position
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
  });
  (void)source;
  dragger->DoDragDropObject(id);
  input.join();
  testsupport::PumpUntilIdle();
}

TEST_F(InnerDockContainerTest, APaneTabDraggedByOleLandsOnAnEmptySidesEdge) {
  Add(L"Folders", DockSideLeft);
  Add(L"Search", DockSideLeft);
  Settle();
  InnerSideDocker* left = container->SideDocker(DockSideLeft);
  RECT r = left->Tabs_Get()->Item_Get(1)->ItemRect;
  POINT from = left->Tabs_Get()->ClientToScreen(14, (r.top + r.bottom) / 2);
  // Two pixels inside the right edge at 600, within the band that counts as a hit on an empty
  // side.
  POINT edge = container->ClientToScreen(598, 200);
  // The path leaves the tab, stops 20 pixels short of the edge, reaches it and moves 2 pixels more
  // along it, so the drop follows a move within the hit band.
  DragObject(form, tools[1]->ObjectId_Get(), from,
             {POINT{from.x + 100, from.y}, POINT{edge.x - 20, edge.y}, edge, POINT{edge.x, edge.y + 2}});
  Settle();
  InnerSideDocker* right = container->SideDocker(DockSideRight);
  EXPECT_EQ(right->Pane_Get()->Count_Get(), 1);
  EXPECT_EQ(tools[1]->GetParent(), right->Pane_Get());
  EXPECT_EQ(left->Pane_Get()->Count_Get(), 1);
  EXPECT_EQ(left->Tabs_Get()->Count_Get(), 1);
  // The side was 0 thick before. More than 100 shows that it opened with a usable width and not
  // just its strip.
  EXPECT_GT(right->GetBounds().right - right->GetBounds().left, 100);
}

TEST_F(InnerDockContainerTest, Screenshot) {
  Add(L"Folders", DockSideLeft);
  Add(L"Search", DockSideLeft);
  Add(L"Output", DockSideBottom);
  container->SideDocker(DockSideBottom)->Pane_Get()->Pos.Minimized = true;
  Settle();
  // Paints the form and all its children now, so the picture does not catch a window that is still
  // waiting to be drawn.
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(testsupport::SaveScreenArea(form->GetScreenBounds(), L"inner_dock_container.png"));
}

}  // namespace
