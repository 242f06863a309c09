// Timers: the shared window timer of a thread, the due-time rule under a hand-moved clock, and
// real timers firing on their own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "ThreadServices.h"

using threadtest::FunctionRunnable;

namespace {

DWORD fakeNow = 0;
int selfDestroyedTicks = 0;
DWORD WINAPI FakeTicks() { return fakeNow; }

// The clock stands still unless the test moves it; the passes are run by hand.
class TimerPass : public ::testing::Test {
protected:
  void SetUp() override {
    fakeNow = 5000;
    TimerManager::TickSource_Set(&FakeTicks);
    base = TimerManager::GetTicks();
  }
  void TearDown() override { TimerManager::TickSource_Set(nullptr); }
  // Moves the clock to base + ms and runs one pass of the calling thread's timers.
  void PassAt(uint64_t ms) {
    fakeNow = static_cast<DWORD>(5000 + ms);
    TimerManager::TimerProc(nullptr, WM_TIMER, 0, 0);
  }
  uint64_t At(uint64_t ms) const { return base + ms; }
  TimerManager::ThreadContext* Context() { return TimerManager::Instance()->Contexts_Get().FindCurrent(); }
  uint64_t base = 0;
};

struct Ticker : Object {
  Timer timer;
  std::vector<uint64_t> fired;
  bool stopInTick = false;
  Timer* other = nullptr;  // stopped by this one's handler
  Ticker() { timer.Tick.Bind(this, &Ticker::OnTick); }
  void OnTick(Object*&, EventArgs&) {
    fired.push_back(TimerManager::GetTicks());
    if (stopInTick) timer.Stop();
    if (other) other->Stop();
  }
};

TEST_F(TimerPass, DueTimesKeepThePhaseAndSkipMissedPeriods) {
  RefPtr<Ticker> t;
  t.Attach(new Ticker);
  t->timer.Start();  // at 0, interval 1000
  PassAt(999);
  EXPECT_TRUE(t->fired.empty());
  PassAt(1000);
  ASSERT_EQ(t->fired.size(), 1u);
  EXPECT_EQ(t->timer.Due_Get(), At(2000));
  PassAt(3500);  // busy until then: fires once, next at 4000
  EXPECT_EQ(t->fired.size(), 2u);
  EXPECT_EQ(t->timer.Due_Get(), At(4000));
  PassAt(3990);
  EXPECT_EQ(t->fired.size(), 2u);
  t->timer.Stop();
}

TEST_F(TimerPass, IntervalChangeMovesTheDueTime) {
  RefPtr<Ticker> t;
  t.Attach(new Ticker);
  t->timer.Start();
  fakeNow += 100;
  t->timer.Interval_Set(300);  // started 100 ms ago: due 200 ms from now
  EXPECT_EQ(t->timer.Due_Get(), At(300));
  t->timer.Interval_Set(0);
  EXPECT_EQ(t->timer.Interval_Get(), 1);
  t->timer.Stop();
}

TEST_F(TimerPass, HandlersThatStopTimersAndTheSharedWindowTimer) {
  RefPtr<Ticker> a, b, c;
  a.Attach(new Ticker);
  b.Attach(new Ticker);
  c.Attach(new Ticker);
  TimerManager::ThreadContext* context = Context();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->windowTimerId, 0u);
  for (Ticker* t : {a.Get(), b.Get(), c.Get()}) {
    t->timer.Interval_Set(100);
    t->timer.Start();
  }
  EXPECT_NE(context->windowTimerId, 0u);  // one window timer for the three
  a->stopInTick = true;                   // single shot: its index is taken by b...
  PassAt(100);
  EXPECT_EQ(a->fired.size(), 1u);
  EXPECT_EQ(b->fired.size(), 0u);  // ...which waits for the next pass
  EXPECT_EQ(c->fired.size(), 1u);
  PassAt(110);
  EXPECT_EQ(a->fired.size(), 1u);
  EXPECT_EQ(b->fired.size(), 1u);
  // A handler that destroys its own timer (with its owner): the pass does not touch it again.
  struct SelfDestroyer : Object {
    Timer timer;
    SelfDestroyer() { timer.Tick.Bind(this, &SelfDestroyer::OnTick); }
    void OnTick(Object*&, EventArgs&) {
      ++selfDestroyedTicks;
      ReleaseRef();
    }
  };
  selfDestroyedTicks = 0;
  SelfDestroyer* dying = new SelfDestroyer;
  dying->timer.Interval_Set(50);
  dying->timer.Start();
  PassAt(260);
  b->timer.Stop();
  c->timer.Stop();
  EXPECT_EQ(selfDestroyedTicks, 1);
  EXPECT_EQ(context->timers.Count_Get(), 0);
  EXPECT_EQ(context->windowTimerId, 0u);  // killed with the last timer
  b->timer.Start();
  EXPECT_NE(context->windowTimerId, 0u);  // and set again
  b->timer.Stop();
}

TEST(TimerClock, CountsAcrossAWrapOfTheTickCount) {
  fakeNow = 0xFFFFFF00u;
  TimerManager::TickSource_Set(&FakeTicks);
  uint64_t before = TimerManager::GetTicks();
  fakeNow += 0x200;  // wraps
  EXPECT_EQ(TimerManager::GetTicks() - before, 0x200u);
  TimerManager::TickSource_Set(nullptr);
}

TEST(Timer, RealTimersFireOnTheirOwnThreadAndStopInTheirTick) {
  struct Worker : Object {
    Timer repeating, once;
    std::atomic<int> repeats{0}, onces{0};
    std::atomic<DWORD> firedOn{0};
    Worker() {
      repeating.Tick.Bind(this, &Worker::OnRepeat);
      once.Tick.Bind(this, &Worker::OnOnce);
    }
    void OnRepeat(Object*&, EventArgs&) {
      firedOn = GetCurrentThreadId();
      if (++repeats == 5) {
        repeating.Stop();
        PostQuitMessage(0);
      }
    }
    void OnOnce(Object*&, EventArgs&) {
      ++onces;
      once.Stop();
    }
  };
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  RefPtr<Worker> w;
  w.Attach(new Worker);
  Holder<Thread> thread;
  body->body = [&] {
    w->repeating.Interval_Set(20);
    w->once.Interval_Set(10);
    w->repeating.Start();
    w->once.Start();
    RunMessageLoop();
  };
  ASSERT_TRUE(thread->Start(body));
  DWORD id = thread->Id();
  HANDLE h = OpenThread(SYNCHRONIZE, FALSE, id);
  ASSERT_EQ(WaitForSingleObject(h, testsupport::kPatienceMs), WAIT_OBJECT_0);
  CloseHandle(h);
  EXPECT_EQ(w->repeats.load(), 5);
  EXPECT_EQ(w->onces.load(), 1);
  EXPECT_EQ(w->firedOn.load(), id);
  thread->Stop();
}

TEST(Timer, StartOnAThreadWithoutTimerContextLeavesItStopped) {
  std::atomic<int> running{-1};
  struct Unlisted {
    static DWORD WINAPI Run(void* p) {
      Timer t;
      t.Start();
      *static_cast<std::atomic<int>*>(p) = t.IsRunning() ? 1 : 0;
      return 0;
    }
  };
  HANDLE h = CreateThread(nullptr, 0, &Unlisted::Run, &running, 0, nullptr);
  WaitForSingleObject(h, testsupport::kPatienceMs);
  CloseHandle(h);
  EXPECT_EQ(running.load(), 0);
}

}  // namespace
