// Handle watchers and their waiter pool, the system watchers and the monitor list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ThreadServices.h"
#include "foundation/Monitors.h"

using threadtest::PumpUntil;
using threadtest::PumpWaiting;

namespace {

struct Listener : Object {
  int calls = 0;
  DWORD thread = 0;
  bool reset = true;  // a manual-reset event stays signalled unless the handler resets it
  HandleWatcher* watcher = nullptr;
  void OnSignalled(Object*&, EventArgs&) {
    ++calls;
    thread = GetCurrentThreadId();
    if (reset && watcher) ResetEvent(watcher->handle);
  }
};

// n watchers of fresh manual-reset events, each owning its event.
std::vector<RefPtr<HandleWatcher>> MakeWatchers(int n, Listener* listener) {
  std::vector<RefPtr<HandleWatcher>> list;
  for (int i = 0; i < n; ++i) {
    RefPtr<HandleWatcher> w;
    w.Attach(new HandleWatcher);
    w->handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    w->Signalled.Bind(listener, &Listener::OnSignalled);
    w->Start();
    list.push_back(w);
  }
  return list;
}

TEST(HandleWatcher, PoolGrowsPastSixtyThreeAndTrimsWithSpareRoom) {
  HandleWatcherManager* manager = HandleWatcherManager::Instance();
  RefPtr<Listener> listener;
  listener.Attach(new Listener);
  // Waiter threads list themselves as they start; the one left by earlier tests is counted.
  int otherThreads = ThreadList::Instance()->Count_Get() - manager->WaiterCount_Get();
  auto threadsListed = [&](int waiters) {
    return PumpUntil([&] { return ThreadList::Instance()->Count_Get() == otherThreads + waiters; });
  };
  std::vector<RefPtr<HandleWatcher>> watchers = MakeWatchers(63, listener);
  EXPECT_EQ(manager->WaiterCount_Get(), 1);
  EXPECT_TRUE(threadsListed(1));
  std::vector<RefPtr<HandleWatcher>> more = MakeWatchers(1, listener);
  EXPECT_EQ(manager->WaiterCount_Get(), 2);
  EXPECT_EQ(manager->WaiterLoad_Get(1), 1);
  EXPECT_TRUE(threadsListed(2));
  // Removing only the 64th keeps the second waiter: the first has no 32 places to spare.
  more[0]->Close();
  EXPECT_EQ(manager->WaiterCount_Get(), 2);
  EXPECT_EQ(manager->WatchCount_Get(), 63);
  // Down to 32 watchers the empty waiter stays; at 31 it goes.
  while (static_cast<int>(watchers.size()) > 32) {
    watchers.back()->Close();
    watchers.pop_back();
  }
  EXPECT_EQ(manager->WaiterCount_Get(), 2);
  watchers.back()->Close();
  watchers.pop_back();
  EXPECT_EQ(manager->WaiterCount_Get(), 1);
  EXPECT_EQ(ThreadList::Instance()->Count_Get(), otherThreads + 1);  // stopped, not left running
  // The last waiter is never removed.
  for (RefPtr<HandleWatcher>& w : watchers) w->Close();
  EXPECT_EQ(manager->WaiterCount_Get(), 1);
  EXPECT_EQ(manager->WatchCount_Get(), 0);
}

TEST(HandleWatcher, SignalsAreDeliveredOnTheManagersThreadOncePerArming) {
  RefPtr<Listener> listener;
  listener.Attach(new Listener);
  std::vector<RefPtr<HandleWatcher>> watchers = MakeWatchers(2, listener);
  HandleWatcher* w = watchers[0];
  listener->watcher = w;
  SetEvent(w->handle);
  ASSERT_TRUE(PumpUntil([&] { return listener->calls >= 1; }));
  EXPECT_EQ(listener->thread, GetCurrentThreadId());
  // Rearmed after delivery: a second signal is delivered too.
  SetEvent(w->handle);
  ASSERT_TRUE(PumpUntil([&] { return listener->calls >= 2; }));
  // A handle that stays signalled is out of the wait set until delivered: one delivery per pass.
  listener->reset = false;
  listener->calls = 0;
  SetEvent(w->handle);
  ASSERT_TRUE(PumpUntil([&] { return listener->calls >= 1; }));
  w->Close();  // stop it firing again at once
  PumpWaiting();
  EXPECT_GE(listener->calls, 1);
  for (RefPtr<HandleWatcher>& x : watchers) x->Close();
}

TEST(HandleWatcher, WithoutBindingsAWatcherIsListedButNotWaitedFor) {
  RefPtr<Listener> listener;
  listener.Attach(new Listener);
  RefPtr<HandleWatcher> w;
  w.Attach(new HandleWatcher);
  w->handle = CreateEventW(nullptr, TRUE, TRUE, nullptr);  // already signalled
  w->Start();
  EXPECT_TRUE(w->IsListed());
  w->Signalled.Bind(listener.Get(), &Listener::OnSignalled);
  EXPECT_FALSE(PumpUntil([&] { return listener->calls > 0; }, 200));
  listener->watcher = w;
  w->Start();  // started again with a binding: now it is waited for
  ASSERT_TRUE(PumpUntil([&] { return listener->calls > 0; }));
  // A second watcher of the same handle value is never waited for; closing it leaves the first.
  RefPtr<HandleWatcher> twin;
  twin.Attach(new HandleWatcher);
  twin->handle = w->handle;
  twin->notOwned = true;
  twin->Signalled.Bind(listener.Get(), &Listener::OnSignalled);
  twin->Start();
  EXPECT_EQ(HandleWatcherManager::Instance()->FindByHandle(w->handle), w.Get());
  twin->Close();
  EXPECT_EQ(HandleWatcherManager::Instance()->FindByHandle(w->handle), w.Get());
  w->Close();
  EXPECT_EQ(w->handle, nullptr);
}

struct CountingWatcher : SystemWatcher {
  int changes = 0;
  void OnSystemChange() override { ++changes; }
};

TEST(SystemWatcher, EverySettingChangeBroadcastReachesEveryWatcherOnce) {
  SystemWatcherManager* manager = SystemWatcherManager::Instance();
  int before = manager->Count_Get();
  RefPtr<CountingWatcher> a, b;
  a.Attach(new CountingWatcher);
  b.Attach(new CountingWatcher);
  EXPECT_EQ(manager->Count_Get(), before + 2);
  // Broadcast to every top-level window; the message-only windows would never see it. (It is
  // sent: the system refuses to post a message that may carry a text.)
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
  EXPECT_EQ(a->changes, 1);
  EXPECT_EQ(b->changes, 1);
  PostMessageW(manager->Window_Get(), WM_USER + 7, 0, 0);
  PumpWaiting();
  EXPECT_EQ(a->changes, 1);
  EXPECT_EQ(b->changes, 1);
  b.Release();
  EXPECT_EQ(manager->Count_Get(), before + 1);
}

// Monitors put in place by the test: 0..1024 x 0..768 and 1024..2048 x 0..768.
class MonitorLayout : public ::testing::Test {
protected:
  void SetUp() override {
    list.Attach(new Monitors);
    list->monitors.Clear();
    Add(0, 0, 1024, 768);
    Add(1024, 0, 2048, 768);
  }
  void Add(int l, int t, int r, int b) {
    Monitor* m = list->monitors.InsertNew(list->monitors.Count_Get());
    m->left = l, m->top = t, m->right = r, m->bottom = b;
    m->index = list->monitors.Count_Get() - 1;
  }
  int IndexOf(const Monitor* m) { return m ? m->index : -1; }
  RefPtr<Monitors> list;
};

TEST_F(MonitorLayout, FindByPointAndRect) {
  struct PointCase {
    int x, y, monitor;
  } points[] = {{0, 0, 0}, {1023, 767, 0}, {1024, 0, 1}, {2048, 10, -1}, {10, 768, -1}, {-1, 5, -1}};
  for (const PointCase& c : points)
    EXPECT_EQ(IndexOf(list->FindByPoint(c.x, c.y)), c.monitor) << c.x << "," << c.y;
  struct RectCase {
    RECT r;
    int monitor;
  } rects[] = {
      {{900, 10, 1100, 100}, 0},    // 124 wide on the first, 76 on the second
      {{1000, 10, 1300, 100}, 1},   // mostly on the second
      {{3000, 10, 3100, 100}, 0},   // off every monitor: the first
      {{2048, 10, 2100, 100}, 0},   // touches the second only along its edge
      {{1024, 10, 1100, 100}, 1},
  };
  for (const RectCase& c : rects)
    EXPECT_EQ(IndexOf(list->FindByRect(c.r)), c.monitor) << c.r.left << ".." << c.r.right;
  list->monitors.Clear();
  EXPECT_EQ(list->FindByRect(RECT{0, 0, 10, 10}), nullptr);
}

TEST_F(MonitorLayout, MoveInsideKeepsTheSize) {
  Monitor* m = list->monitors[0];
  RECT r = m->MoveInside(RECT{1054, 10, 1154, 50});  // 30 beyond the right edge
  EXPECT_EQ(r.left, 924);
  EXPECT_EQ(r.right, 1024);
  r = m->MoveInside(RECT{500, 700, 2500, 800});  // wider than the monitor
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 2000);
  EXPECT_EQ(r.top, 668);
  EXPECT_EQ(r.bottom, 768);
}

TEST(Monitors, TheFirstListIsTheMainInstanceAndHoldsTheRealMonitors) {
  RefPtr<Monitors> first, second;
  first.Attach(new Monitors);
  second.Attach(new Monitors);
  EXPECT_EQ(Monitors::MainInstance(), first.Get());
  EXPECT_GE(first->monitors.Count_Get(), 1);
  EXPECT_EQ(first->monitors[0]->index, 0);
  second.Release();
  EXPECT_EQ(Monitors::MainInstance(), first.Get());
  first.Release();
  EXPECT_EQ(Monitors::MainInstance(), nullptr);
}

}  // namespace
