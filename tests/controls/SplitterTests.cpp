// The splitter's drag by real input: its events, a listener holding the bar, a right press and a
// lost capture ending it, and the caret drawn on and erased from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/Splitter.h"
#include "gui/window/WindowTestSupport.h"
#include "tests/controls/InnerDockTestSupport.h"

using namespace wintest;
using namespace innerdock;

namespace {

// Holds the offset within [-limit, limit].
struct Clamp : Object {
  Splitter* splitter = nullptr;
  int limit = 10;
  void On(Object*&, EventArgs&) {
    if (splitter->Offset > limit) splitter->Offset = limit;
    if (splitter->Offset < -limit) splitter->Offset = -limit;
  }
};

// Reads whether the caret was on the screen at each Moved.
struct CaretWatch : Object {
  Splitter* splitter = nullptr;
  std::vector<bool> shown;
  void On(Object*&, EventArgs&) { shown.push_back(splitter->Caret_Get().Shown_Get()); }
};

class SplitterTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(100, 100, 400, 300);
    splitter = Make<Splitter>();
    splitter->Orientation = 1;
    splitter->Parent_Set(form);
    splitter->SetBounds(0, 100, 300, 104);
    splitter->SetVisible(true);
    form->SetVisible(true);
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
    log = Make<EventLog>();
    const char* names[] = {"started", "moving", "moved", "ended", "cancelled"};
    MultiDelegate<EventArgs>* events[] = {&splitter->DragStarted, &splitter->Moving, &splitter->Moved,
                                          &splitter->DragEnded, &splitter->DragCancelled};
    for (int i = 0; i < 5; ++i) {
      listeners.push_back(Make<NamedListener>(log.Get(), names[i]));
      events[i]->Bind(listeners.back().Get(), &NamedListener::On);
    }
  }
  void TearDown() override {
    MouseAt(At(0, 0), MOUSEEVENTF_LEFTUP);
    form->SetVisible(false);
  }
  POINT At(int dx, int dy) { return splitter->ClientToScreen(150 + dx, 2 + dy); }

  RefPtr<LogForm> form;
  RefPtr<Splitter> splitter;
  RefPtr<EventLog> log;
  std::vector<RefPtr<NamedListener>> listeners;
};

TEST_F(SplitterTest, ADragWithTheCaretOffRaisesEveryEventAndDrawsNothing) {
  RefPtr<CaretWatch> watch = Make<CaretWatch>();
  watch->splitter = splitter;
  splitter->Moved.Bind(watch.Get(), &CaretWatch::On);
  MouseAt(At(0, 0), MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(splitter->IsCaptured());
  MouseAt(At(0, 20));
  EXPECT_EQ(splitter->Offset, 20);
  EXPECT_EQ(splitter->GetDragPosition(), 20);
  MouseAt(At(0, 20), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "started moving moved ended");
  EXPECT_EQ(watch->shown, std::vector<bool>{false});
  EXPECT_FALSE(splitter->IsCaptured());
}

TEST_F(SplitterTest, MovingAcrossTheAxisRaisesNoMoving) {
  MouseAt(At(0, 0), MOUSEEVENTF_LEFTDOWN);
  MouseAt(At(40, 0));
  MouseAt(At(-40, 0));
  MouseAt(At(-40, 0), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "started ended");
  EXPECT_EQ(splitter->Offset, 0);
}

TEST_F(SplitterTest, AMovingListenerHoldsTheOffset) {
  RefPtr<Clamp> clamp = Make<Clamp>();
  clamp->splitter = splitter;
  splitter->Moving.Bind(clamp.Get(), &Clamp::On);
  MouseAt(At(0, 0), MOUSEEVENTF_LEFTDOWN);
  MouseAt(At(0, 25));  // held at 10: the bar moves there
  EXPECT_EQ(splitter->Offset, 10);
  MouseAt(At(0, 30));  // held at 10 again: no Moved
  EXPECT_EQ(splitter->Offset, 10);
  MouseAt(At(0, 30), MOUSEEVENTF_LEFTUP);
  // Every later move offers 30 again and is held back: one Moved in all.
  EXPECT_EQ(std::count(log->names.begin(), log->names.end(), "moved"), 1) << log->Joined();
  EXPECT_EQ(log->names.back(), "ended");
}

TEST_F(SplitterTest, ARightPressCancelsAndTakesTheBarOffTheScreen) {
  splitter->ShowCaret = true;
  RECT area = splitter->GetScreenBounds();
  area.top -= 40;
  area.bottom += 40;
  std::vector<uint32_t> before = ReadScreen(area);
  MouseAt(At(0, 0), MOUSEEVENTF_LEFTDOWN);
  MouseAt(At(0, 30));
  EXPECT_TRUE(splitter->Caret_Get().Shown_Get());
  EXPECT_NE(ReadScreen(area), before);
  MouseAt(At(0, 30), MOUSEEVENTF_RIGHTDOWN);
  MouseAt(At(0, 30), MOUSEEVENTF_RIGHTUP);
  EXPECT_FALSE(splitter->Caret_Get().Shown_Get());
  EXPECT_EQ(log->Joined(), "started moving moved cancelled");
  EXPECT_FALSE(splitter->IsCaptured());
  EXPECT_EQ(ReadScreen(area), before);
}

TEST_F(SplitterTest, ALostCaptureEndsTheDragAndUnlocksTheDesktop) {
  splitter->ShowCaret = true;
  MouseAt(At(0, 0), MOUSEEVENTF_LEFTDOWN);
  MouseAt(At(0, 15));
  ASSERT_TRUE(splitter->Caret_Get().Shown_Get());
  // Another window takes the capture, as a message box or Alt+Tab would.
  form->SetCapture(true);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(splitter->Caret_Get().Shown_Get());
  EXPECT_FALSE(splitter->IsDragging());
  EXPECT_EQ(log->Joined(), "started moving moved cancelled");
  // Unlocked: a new lock is granted.
  EXPECT_TRUE(LockWindowUpdate(form->Handle_Get()));
  LockWindowUpdate(nullptr);
  form->SetCapture(false);
}

TEST(CaretTest, ShownAndHiddenTwiceLeavesTheScreenAsItWas) {
  RefPtr<LogForm> form = Make<LogForm>();
  form->SetBounds(100, 100, 300, 200);
  form->SetVisible(true);
  testsupport::PumpUntilIdle();
  RECT area{120, 120, 220, 180};
  RECT bar{140, 130, 200, 136};
  std::vector<uint32_t> before = ReadScreen(area);
  Caret caret;
  for (int round = 0; round < 2; ++round) {
    caret.Show(bar);
    EXPECT_NE(ReadScreen(area), before) << "round " << round;
    caret.Hide();
    EXPECT_EQ(ReadScreen(area), before) << "round " << round;
  }
  // Showing again at another place erases the first bar.
  caret.Show(bar);
  caret.Show(RECT{140, 150, 200, 156});
  caret.Hide();
  EXPECT_EQ(ReadScreen(area), before);
  form->SetVisible(false);
}

TEST(CaretTest, HideGivesBackOnlyTheLockItTook) {
  RefPtr<LogForm> form = Make<LogForm>();
  form->SetBounds(100, 100, 300, 200);
  form->SetVisible(true);
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(LockWindowUpdate(form->Handle_Get()));
  {
    Caret caret;
    caret.Show(RECT{140, 130, 200, 136});
    caret.Hide();
  }
  // The form's lock is still held: another lock is refused.
  EXPECT_FALSE(LockWindowUpdate(GetDesktopWindow()));
  LockWindowUpdate(nullptr);
  form->SetVisible(false);
}

}  // namespace
