// Frame docking: rows of bars along each side, the docker's thickness and separators under the
// system-theme skin, the container's rectangles, hit tests for dragged bars and moves between
// places and sides, and a real drag by the grip.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/docking/GlyphSeparatorsCache.h"
#include "foundation/Exception.h"
#include "gui/draw/SkinManager.h"
#include "support/PumpUntilIdle.h"
#include "tests/controls/DockTestSupport.h"

using namespace wintest;
using namespace docktest;

namespace {

void UseSkin(const wchar_t* name) {
  SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->FindSkin(name));
  testsupport::PumpUntilIdle();
}

struct SideCase {
  const char* name;
  DockSide side;
  bool flat;            // system-theme skin: separators, no margins
  int length;           // the docker's length along its side
  std::vector<SIZE> bars;  // content length x thickness
  std::vector<int> rows;   // bars per row
  int thickness;        // the docker's depth after the layout
  RECT first;           // the first bar's bounds in the docker
};

TEST(FrameSideDockerTest, RowsSeparatorsAndThicknessPerSide) {
  // Without the system theme a bar is content + 8 grip + 2 + 2 long and content + 1 + 1 thick.
  const std::vector<SideCase> cases = {
    {"two rows", DockSideTop, false, 100, {{40, 20}, {40, 20}}, {1, 1}, 44, {0, 0, 52, 22}},
    {"one row, thickest bar", DockSideTop, false, 100, {{30, 20}, {30, 26}}, {2}, 28, {0, 0, 42, 22}},
    {"flat with separators", DockSideTop, true, 100, {{30, 20}, {30, 20}}, {2}, 22, {0, 0, 38, 20}},
    {"flat, separators wrap too", DockSideTop, true, 100, {{41, 20}, {41, 20}}, {1, 1}, 44, {0, 0, 49, 20}},
    {"longer than the row", DockSideTop, false, 100, {{150, 20}, {10, 20}}, {1, 1}, 44, {0, 0, 162, 22}},
    {"left, vertical flow", DockSideLeft, false, 100, {{40, 20}, {40, 20}, {40, 20}}, {1, 1, 1}, 66, {0, 0, 22, 52}},
    {"right, from the right edge", DockSideRight, false, 100, {{20, 20}, {20, 30}}, {2}, 32, {10, 0, 32, 32}},
    {"bottom, from the bottom edge", DockSideBottom, true, 100, {{20, 20}}, {1}, 22, {0, 2, 28, 22}},
    {"length 0", DockSideTop, false, 0, {{10, 20}, {10, 20}}, {1, 1}, 44, {0, 0, 22, 22}},
    {"no bars", DockSideLeft, false, 100, {}, {}, 0, {0, 0, 0, 0}},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseSkin(c.flat ? L"Windows Default" : L"Aqua Silver");
    RefPtr<LogForm> form = Make<LogForm>();
    form->SetBounds(0, 0, 300, 300);
    RefPtr<FrameSideDocker> docker = Make<FrameSideDocker>();
    docker->Side = c.side;
    docker->Parent_Set(form);
    EXPECT_EQ(docker->Flat, c.flat);
    bool vertical = c.side == DockSideLeft || c.side == DockSideRight;
    RECT start = vertical ? RECT{100, 0, 100, c.length} : RECT{0, 100, c.length, 100};
    docker->SetBoundsRect(start, true);
    std::vector<RefPtr<FixedBar>> bars;
    for (const SIZE& s : c.bars) {
      bars.push_back(Make<FixedBar>(static_cast<int>(s.cx), static_cast<int>(s.cy)));
      docker->InsertCtrl(docker->Count_Get(), bars.back());
    }
    docker->DoLayout();

    std::vector<int> rows;
    for (int r = 0; r < docker->RowCount_Get(); ++r) rows.push_back(docker->Row_Get(r).Count_Get());
    EXPECT_EQ(rows, c.rows);
    RECT b = docker->GetBounds();
    int depth = vertical ? b.right - b.left : b.bottom - b.top;
    EXPECT_EQ(depth, c.thickness);
    // The edge on the docker's own side stays where it was.
    switch (c.side) {
      case DockSideLeft: EXPECT_EQ(b.left, 100); break;
      case DockSideRight: EXPECT_EQ(b.right, 100); break;
      case DockSideTop: EXPECT_EQ(b.top, 100); break;
      default: EXPECT_EQ(b.bottom, 100); break;
    }
    int separators = c.flat ? static_cast<int>(c.bars.size()) : 0;
    EXPECT_EQ(docker->BarSeparators_Get().Pool_Get().Count_Get(), separators);
    EXPECT_EQ(docker->RowSeparators_Get().Pool_Get().Count_Get(), c.flat ? static_cast<int>(c.rows.size()) : 0);
    if (!bars.empty()) {
      RECT f = bars[0]->GetBounds();
      EXPECT_TRUE(EqualRect(&f, &c.first)) << f.left << "," << f.top << "," << f.right << "," << f.bottom;
      EXPECT_EQ(bars[0]->Side, c.side);
    }
    // A layout with fewer bars drops the surplus separators.
    if (c.flat && bars.size() > 1) {
      docker->RemoveCtrlAt(1);
      docker->DoLayout();
      EXPECT_EQ(docker->BarSeparators_Get().Pool_Get().Count_Get(), 1);
      EXPECT_EQ(docker->RowSeparators_Get().Pool_Get().Count_Get(), 1);
    }
  }
  UseSkin(L"Windows Default");
}

TEST(FrameSideDockerTest, SeparatorCacheMisuse) {
  GlyphSeparatorsCache cache;
  EXPECT_THROW(cache.Reset(), Exception);
  EXPECT_THROW(cache.Next(), Exception);
  EXPECT_THROW(cache.End(), Exception);
  EXPECT_THROW(cache.Initialize(nullptr, 1), ExceptionInvalidArg);
  RefPtr<LogForm> form = Make<LogForm>();
  cache.Initialize(form, 2);
  EXPECT_THROW(cache.Initialize(form, 1), Exception);
  cache.Reset();
  GlyphSeparator* first = cache.Next();
  EXPECT_EQ(first->GetParent(), form.Get());
  EXPECT_EQ(first->Orientation, 2);
  cache.Next();
  cache.End();
  cache.Reset();
  EXPECT_EQ(cache.Next(), first);  // reused
  cache.End();
  EXPECT_EQ(cache.Pool_Get().Count_Get(), 1);
  EXPECT_EQ(form->Children_Get().Count_Get(), 1);
}

struct ChangeCounter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

class FrameDockContainerTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseSkin(L"Aqua Silver");
    form = Make<LogForm>();
    form->SetBounds(100, 100, 500, 400);
    container = Make<FrameDockContainer>();
    container->Parent_Set(form);
    container->SetBounds(0, 0, 400, 300);
    container->SetVisible(true);
    form->SetVisible(true);
    counter = Make<ChangeCounter>();
    container->DockChanged.Bind(counter.Get(), &ChangeCounter::On);
    top = container->Docker_Get(DockSideTop);
    left = container->Docker_Get(DockSideLeft);
    right = container->Docker_Get(DockSideRight);
    for (int i = 0; i < 3; ++i) {
      bars.push_back(Make<FixedBar>(60, 20));
      top->InsertCtrl(i, bars.back());
    }
    container->DoLayout();
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    counter->count = 0;
  }
  void TearDown() override {
    form->SetVisible(false);
    UseSkin(L"Windows Default");
  }
  POINT Screen(Widget* w, int x, int y) { return w->ClientToScreen(x, y); }

  RefPtr<LogForm> form;
  RefPtr<FrameDockContainer> container;
  FrameSideDocker* top = nullptr;
  FrameSideDocker* left = nullptr;
  FrameSideDocker* right = nullptr;
  std::vector<RefPtr<FixedBar>> bars;
  RefPtr<ChangeCounter> counter;
};

// An object that answers ObjectIndex by its id, for the lifetime checks.
bool IsAlive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

TEST_F(FrameDockContainerTest, RectanglesOfTheSidesAndTheMiddle) {
  auto bounds = [](Widget* w) {
    RECT r = w->GetBounds();
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  // Three 72-pixel bars in 400 pixels: one row of 22.
  EXPECT_EQ(bounds(top), (std::vector<LONG>{0, 0, 400, 22}));
  EXPECT_EQ(bounds(container->Docker_Get(DockSideBottom)), (std::vector<LONG>{0, 300, 400, 300}));
  EXPECT_EQ(bounds(left), (std::vector<LONG>{0, 22, 0, 300}));
  EXPECT_EQ(bounds(right), (std::vector<LONG>{400, 22, 400, 300}));
  EXPECT_EQ(bounds(container->Middle_Get()), (std::vector<LONG>{0, 22, 400, 300}));
  left->InsertCtrl(0, Make<FixedBar>(40, 30));
  container->DoLayout();
  EXPECT_EQ(bounds(left), (std::vector<LONG>{0, 22, 32, 300}));
  EXPECT_EQ(bounds(container->Middle_Get()), (std::vector<LONG>{32, 22, 400, 300}));
}

// A bar that counts its paints.
class PaintedBar : public FixedBar {
public:
  using FixedBar::FixedBar;
  void Paint(DC& dc, const RECT& update) override {
    ++paints;
    FixedBar::Paint(dc, update);
  }
  int paints = 0;
};

TEST_F(FrameDockContainerTest, ABarInASecondRowIsPaintedAfterTheContainerLaysOutAgain) {
  // A long, thick bar first: the first row is 32 deep and the second row starts below the 24
  // pixels the container first gives the top docker.
  top->InsertCtrl(0, Make<FixedBar>(300, 30));
  RefPtr<PaintedBar> second = Make<PaintedBar>(60, 20);
  top->InsertCtrl(top->Count_Get(), second);
  container->DoLayout();
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_EQ(top->RowCount_Get(), 2);
  ASSERT_GE(second->GetBounds().top, 24);
  // Shown afresh and laid out again before anything painted, as the main window is at its start.
  ShowWindow(form->Handle_Get(), SW_HIDE);
  ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
  second->paints = 0;
  container->DoLayout();
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_GT(second->paints, 0);
}

TEST_F(FrameDockContainerTest, SideDockerAtAndDropIndex) {
  // The empty right docker is a line at x = 400, caught within 4 pixels.
  POINT p = Screen(container, 397, 150);
  EXPECT_EQ(container->SideDockerAt(p.x, p.y), right);
  p = Screen(container, 395, 150);
  EXPECT_EQ(container->SideDockerAt(p.x, p.y), nullptr);
  p = Screen(container, 10, 10);
  EXPECT_EQ(container->SideDockerAt(p.x, p.y), top);
  // Over the second bar, over the bar itself, over no bar.
  p = Screen(top, 72 + 30, 10);
  EXPECT_EQ(top->DropIndex(bars[0], p.x, p.y), 1);
  p = Screen(top, 10, 10);
  EXPECT_EQ(top->DropIndex(bars[0], p.x, p.y), 0);
  p = Screen(top, 300, 10);
  EXPECT_EQ(top->DropIndex(bars[0], p.x, p.y), -1);
}

TEST_F(FrameDockContainerTest, MovesInPlaceKeepTheBarAlive) {
  // The list holds the only reference of the last bar.
  ObjectId id = bars[2]->ObjectId_Get();
  FrameDockedCtrl* last = bars[2];
  bars.pop_back();
  top->InsertCtrl(0, last);
  ASSERT_TRUE(IsAlive(id));
  EXPECT_EQ(top->Bar_Get(0), last);
  EXPECT_EQ(top->Bar_Get(1), bars[0].Get());
  top->InsertCtrl(10, last);  // past the end: the last place
  ASSERT_TRUE(IsAlive(id));
  EXPECT_EQ(top->Bar_Get(2), last);
  EXPECT_EQ(counter->count, 2);
  top->InsertCtrl(2, last);  // same place: nothing
  EXPECT_EQ(counter->count, 2);
}

TEST_F(FrameDockContainerTest, ABarMovedToAnotherSideLeavesTheOldOneRelaidOut) {
  // Make the top docker two rows deep, then take the bar of the second row away.
  bars.push_back(Make<FixedBar>(300, 20));
  top->InsertCtrl(3, bars.back());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(top->GetBounds().bottom, 44);
  counter->count = 0;
  left->InsertCtrl(-1, bars.back());
  EXPECT_EQ(top->Count_Get(), 3);
  EXPECT_EQ(left->Count_Get(), 1);
  EXPECT_EQ(bars.back()->GetParent(), left);
  EXPECT_EQ(bars.back()->Side, DockSideLeft);
  EXPECT_EQ(counter->count, 2);  // one for each docker
  testsupport::PumpUntilIdle();
  EXPECT_EQ(top->GetBounds().bottom, 22);
  EXPECT_EQ(left->GetBounds().right, 22);
  EXPECT_EQ(container->Middle_Get()->GetBounds().left, 22);
}

TEST_F(FrameDockContainerTest, TheSystemThemeSkinMakesTheDockersFlat) {
  UseSkin(L"Windows Default");
  EXPECT_TRUE(top->Flat);
  EXPECT_GT(counter->count, 0);
  EXPECT_EQ(bars[0]->LeadingMargin, 0);
  testsupport::PumpUntilIdle();
  // 3 bars of 68 + separator 2; one row of 20 + separator 2.
  EXPECT_EQ(top->GetBounds().bottom, 22);
  EXPECT_EQ(bars[1]->GetBounds().left, 70);
}

// The form's window destroyed and made again: the dockers come back with their bars and
// separators.
TEST_F(FrameDockContainerTest, TheDockersComeBackWhenTheFormsWindowIsMadeAgain) {
  UseSkin(L"Windows Default");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    form->DestroyHandle();
    ASSERT_EQ(top->Handle_Get(), nullptr);
    ASSERT_EQ(bars[0]->Handle_Get(), nullptr);
    // The container's window comes back when it is shown again, as the main window does in its
    // OnCreate; it makes its dockers again, and they their bars.
    ASSERT_NO_THROW(form->Create());
    ASSERT_NO_THROW(container->SetVisible(true));
    container->SetBounds(0, 0, 400, 300);  // a window made again takes the bounds it was first given
    container->DoLayout();
    form->SetVisible(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    ASSERT_NE(top->Handle_Get(), nullptr);
    EXPECT_TRUE(IsWindowVisible(top->Handle_Get()));
    EXPECT_EQ(top->BarSeparators_Get().Pool_Get().Count_Get(), 3);
    EXPECT_EQ(top->BarSeparators_Get().Orientation_Get(), 1);
    for (const RefPtr<FixedBar>& bar : bars) {
      ASSERT_NE(bar->Handle_Get(), nullptr);
      EXPECT_EQ(GetParent(bar->Handle_Get()), top->Handle_Get());
      EXPECT_TRUE(IsWindowVisible(bar->Handle_Get()));
    }
    EXPECT_EQ(bars[1]->GetBounds().left, 70);
  }
}

TEST_F(FrameDockContainerTest, DraggedByTheGripToTheLeftSide) {
  // Real input: press on the first bar's grip, move over the left side, release.
  POINT grip = Screen(bars[0], 5, 10);
  SetForegroundWindow(form->Handle_Get());
  SetCursorPos(grip.x, grip.y);
  testsupport::PumpUntilIdle();
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &in, sizeof(in));
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(bars[0]->IsCaptured());
  POINT target = Screen(container, 2, 150);
  SetCursorPos(target.x, target.y);
  in.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(in));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(bars[0]->GetParent(), left);
  EXPECT_EQ(top->Count_Get(), 2);
  EXPECT_TRUE(bars[0]->IsCaptured());  // kept across the change of parent
  in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof(in));
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(bars[0]->IsCaptured());
  EXPECT_EQ(left->GetBounds().right, 22);
}

}  // namespace
