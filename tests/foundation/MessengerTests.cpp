// Messengers, asynchronous and delayed calls, and the hidden windows they travel through.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/HandClock.h"
#include "ThreadServices.h"
#include "foundation/AidWnd.h"

using threadtest::FunctionRunnable;
using threadtest::PumpUntil;
using threadtest::PumpWaiting;

namespace {

// A target that owns messengers and logs what reaches it, in order.
struct Receiver : Object {
  Receiver() : a(this), b(this), c(this) {
    a.Bind(this, &Receiver::OnA);
    b.Bind(this, &Receiver::OnB);
    c.Bind(this, &Receiver::OnC);
  }
  void OnA(Object*& sender, EventArgs&) {
    log.push_back('a');
    order.push_back('a');
    lastSender = sender;
    threadOfA = GetCurrentThreadId();
    if (repostA-- > 0) a.Post();
  }
  void OnB(Object*&, EventArgs&) {
    log.push_back('b');
    order.push_back('b');
  }
  void OnC(Object*&, EventArgs&) { log.push_back('c'); }
  void Call1(int v) {
    calls.push_back(100 + v);
    order.push_back('1');
  }
  void Call2(int v) {
    calls.push_back(200 + v);
    order.push_back('2');
  }

  Messenger a, b, c;
  std::vector<char> log;
  std::vector<int> calls;
  std::string order;  // messengers by letter and calls by number, as they arrived
  Object* lastSender = nullptr;
  DWORD threadOfA = 0;
  int repostA = 0;
};

// Counts the wake-up messages waiting for the window and takes them out.
int TakeWakeMessages(HWND wnd) {
  int n = 0;
  MSG msg;
  while (PeekMessageW(&msg, wnd, MsgrManager::WakeMessage, MsgrManager::WakeMessage, PM_REMOVE)) ++n;
  return n;
}

// Runs f on a new listed thread and waits for it.
void OnWorker(std::function<void()> f) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  body->body = f;
  Holder<Thread> thread;
  ASSERT_TRUE(thread->Start(body));
  HANDLE h = OpenThread(SYNCHRONIZE, FALSE, thread->Id());
  WaitForSingleObject(h, testsupport::kPatienceMs);
  CloseHandle(h);
  thread->Stop();
}

TEST(Messenger, PostsFromSeveralThreadsArriveInOrderOnTheOwnerAndCoalesce) {
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  OnWorker([&] {
    EXPECT_TRUE(r->a.Post());
    EXPECT_TRUE(r->a.Post());
    EXPECT_TRUE(r->b.Post());
    EXPECT_TRUE(r->a.Post());  // still pending: nothing more is queued
  });
  OnWorker([&] {
    EXPECT_TRUE(r->c.Post());
    EXPECT_TRUE(r->b.Post());
  });
  ASSERT_TRUE(PumpUntil([&] { return r->log.size() >= 3; }));
  PumpWaiting();
  EXPECT_EQ(std::string(r->log.begin(), r->log.end()), "abc");
  EXPECT_EQ(r->threadOfA, GetCurrentThreadId());
  EXPECT_EQ(r->lastSender, static_cast<Object*>(r.Get()));
  EXPECT_FALSE(r->a.IsPending());
}

TEST(Messenger, OnlyAPostOnTheOwnerThreadFindsAWaitingWakeUpAndOnlyWithinItsCycle) {
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  MsgrManager* manager = MsgrManager::Current();
  PumpWaiting();
  r->a.Post();
  r->b.Post();
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 1);
  OnWorker([&] { r->c.Post(); });
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 1);
  r->log.clear();
  manager->Drain();
  EXPECT_EQ(std::string(r->log.begin(), r->log.end()), "abc");
  OnWorker([&] {
    r->a.Post();
    r->b.Post();
  });
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 2);
  manager->Drain();
  // Posts on the owner thread within one cycle trust the wake-up they know of; a loop may have
  // dropped it meanwhile (a dialog box's does), so once a message was dispatched the queue is
  // looked at again.
  r->a.Post();
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 1);
  manager->OnMessage(manager->Window_Get(), WM_NULL, 0, 0);
  r->b.Post();
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 1);
  r->log.clear();
  manager->Drain();
  EXPECT_EQ(std::string(r->log.begin(), r->log.end()), "ab");
}

TEST(Messenger, APostFromADeliveryReachesTheMessageLoopThatDeliveryRuns) {
  // A delivery that shows a dialog box runs a message loop of its own inside the drain: what is
  // posted meanwhile needs its own wake-up, or the box would wait forever for it.
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  PumpWaiting();
  bool reached = false;
  struct Nested : Object {
    Receiver* r = nullptr;
    bool* reached = nullptr;
    Messenger outer{this};
    void OnOuter(Object*&, EventArgs&) {
      r->b.Post();
      *reached = PumpUntil([&] { return !r->log.empty(); }, 2000);
    }
  };
  RefPtr<Nested> n;
  n.Attach(new Nested);
  n->r = r.Get();
  n->reached = &reached;
  n->outer.Bind(n.Get(), &Nested::OnOuter);
  n->outer.Post();
  ASSERT_TRUE(PumpUntil([&] { return reached || !n->outer.IsPending(); }));
  PumpWaiting();
  EXPECT_TRUE(reached);
  EXPECT_EQ(std::string(r->log.begin(), r->log.end()), "b");
}

TEST(Messenger, DeliveryCasesOnTheOwnerThread) {
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  MsgrManager* manager = MsgrManager::Current();
  // Three posts before the loop runs: one delivery.
  r->a.Post();
  r->a.Post();
  r->a.Post();
  manager->Drain();
  EXPECT_EQ(r->log.size(), 1u);
  // A messenger that posts itself from its delivery is delivered again within the same drain.
  r->log.clear();
  r->repostA = 2;
  r->a.Post();
  manager->Drain();
  EXPECT_EQ(r->log.size(), 3u);
  // Post, cancel, post again: exactly one delivery.
  r->log.clear();
  r->b.Post();
  r->b.CancelPost();
  EXPECT_FALSE(r->b.IsPending());
  r->b.Post();
  manager->Drain();
  EXPECT_EQ(std::string(r->log.begin(), r->log.end()), "b");
  TakeWakeMessages(manager->Window_Get());
}

TEST(Messenger, ADestroyedMessengerRunsNoneOfItsPendingCalls) {
  MsgrManager* manager = MsgrManager::Current();
  struct Counter : Object {
    int calls = 0;
    void On(Object*&, EventArgs&) { ++calls; }
  };
  RefPtr<Counter> counter;
  counter.Attach(new Counter);
  {
    MultiMessenger m(counter.Get());
    m.Listeners.Bind(counter.Get(), &Counter::On);
    OnWorker([&] { EXPECT_TRUE(m.Post()); });
    EXPECT_TRUE(m.IsPending());
  }
  manager->Drain();
  EXPECT_EQ(counter->calls, 0);
  TakeWakeMessages(manager->Window_Get());
}

TEST(Messenger, PostingWithoutAManagerFailsAndQueuesNothing) {
  std::atomic<int> result{-1};
  struct Target : Object {
    void On(Object*&, EventArgs&) {}
  };
  RefPtr<Target> target;
  target.Attach(new Target);
  // A thread not started through Thread has no services.
  struct Args {
    Target* target;
    std::atomic<int>* result;
    static DWORD WINAPI Run(void* p) {
      Args* a = static_cast<Args*>(p);
      Messenger m(a->target);
      m.Bind(a->target, &Target::On);
      *a->result = m.Post() ? 1 : 0;
      *a->result += m.IsPending() ? 10 : 0;
      return 0;
    }
  } args{target.Get(), &result};
  HANDLE h = CreateThread(nullptr, 0, &Args::Run, &args, 0, nullptr);
  WaitForSingleObject(h, testsupport::kPatienceMs);
  CloseHandle(h);
  EXPECT_EQ(result.load(), 0);
}

TEST(MsgrManager, AsyncCallsCoalescePerTargetAndMethod) {
  MsgrManager* manager = MsgrManager::Current();
  RefPtr<Receiver> a, b;
  a.Attach(new Receiver);
  b.Attach(new Receiver);
  // Two requests of one target and method: one call, with the second argument.
  MsgrManager::AsyncCall(manager, a.Get(), &Receiver::Call1, 1);
  OnWorker([&] { MsgrManager::AsyncCall(manager, a.Get(), &Receiver::Call1, 2); });
  // A pending (a, Call1) and (b, Call2) must not swallow a new (a, Call2).
  MsgrManager::AsyncCall(manager, b.Get(), &Receiver::Call2, 3);
  MsgrManager::AsyncCall(manager, a.Get(), &Receiver::Call2, 4);
  EXPECT_EQ(manager->PendingAsyncCalls_Get(), 3);
  manager->Drain();
  EXPECT_EQ(a->calls, (std::vector<int>{102, 204}));
  EXPECT_EQ(b->calls, (std::vector<int>{203}));
  // After the run a new request queues afresh.
  MsgrManager::AsyncCall(manager, a.Get(), &Receiver::Call1, 5);
  manager->Drain();
  EXPECT_EQ(a->calls.back(), 105);
  TakeWakeMessages(manager->Window_Get());
}

TEST(MsgrManager, PostsGoBeforeAsyncCallsAndDeadTargetsAreSkipped) {
  MsgrManager* manager = MsgrManager::Current();
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  MsgrManager::AsyncCall(manager, r.Get(), &Receiver::Call1, 1);
  r->a.Post();
  Receiver* dying = new Receiver;
  MsgrManager::AsyncCall(manager, dying, &Receiver::Call1, 9);
  dying->ReleaseRef();
  MsgrManager::AsyncCall(manager, r.Get(), &Receiver::Call2, 2);
  r->b.Post();
  manager->Drain();
  // Every post before every call, each kind in the order it was queued; the dead target's call
  // never runs.
  EXPECT_EQ(r->order, "ab12");
  EXPECT_EQ(r->calls, (std::vector<int>{101, 202}));
  EXPECT_EQ(manager->PendingAsyncCalls_Get(), 0);
  TakeWakeMessages(manager->Window_Get());
}

TEST(MsgrManager, HookActivityDeliversAndCountsTheCycles) {
  MsgrManager* manager = MsgrManager::Current();
  const uint64_t* dispatch = MsgrManager::CurrentDispatchCycle();
  const uint64_t* hook = MsgrManager::CurrentHookCycle();
  EXPECT_EQ(dispatch, &manager->DispatchCycle);
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  PumpWaiting();
  uint64_t d = *dispatch, h = *hook;
  r->a.Post();
  // What a modal loop's hook call does: takes the waiting wake-up and delivers.
  Object* sender = nullptr;
  EventArgs args;
  manager->OnHookActivity(sender, args);
  EXPECT_EQ(r->log.size(), 1u);
  EXPECT_EQ(*dispatch, d + 2);  // the hook pass and the delivery
  EXPECT_EQ(*hook, h + 1);
  EXPECT_EQ(TakeWakeMessages(manager->Window_Get()), 0);
  // Any other message of the window counts as a hook cycle too.
  SendMessageW(manager->Window_Get(), WM_NULL, 0, 0);
  EXPECT_EQ(*dispatch, d + 3);
  EXPECT_EQ(*hook, h + 2);
  // A thread without a manager reads a constant 0.
  struct Unlisted {
    static DWORD WINAPI Run(void* p) {
      *static_cast<uint64_t*>(p) = *MsgrManager::CurrentDispatchCycle() + *MsgrManager::CurrentHookCycle();
      return 0;
    }
  };
  uint64_t unlisted = 99;
  HANDLE thread = CreateThread(nullptr, 0, &Unlisted::Run, &unlisted, 0, nullptr);
  WaitForSingleObject(thread, testsupport::kPatienceMs);
  CloseHandle(thread);
  EXPECT_EQ(unlisted, 0u);
}

typedef testsupport::HandClock FakeClock;

TEST(MsgrManager, DelayedCallsRunAtTheFirstPassWhenDue) {
  FakeClock clock;
  MsgrManager* manager = MsgrManager::Current();
  RefPtr<Receiver> r;
  r.Attach(new Receiver);
  MsgrManager::TimerCall(manager, r.Get(), &Receiver::Call1, 1, 250);
  MsgrManager::TimerCall(manager, r.Get(), &Receiver::Call2, 2);
  EXPECT_TRUE(manager->TimerRunning_Get());
  clock.Advance(10);
  TimerManager::TimerProc(nullptr, 0, 0, 0);
  EXPECT_EQ(r->calls, (std::vector<int>{202}));  // without delay: the next pass
  clock.Advance(100);
  MsgrManager::TimerCall(manager, r.Get(), &Receiver::Call1, 3, 250);  // keeps the first due time
  clock.Advance(130);
  TimerManager::TimerProc(nullptr, 0, 0, 0);  // 240 ms after the request
  EXPECT_EQ(r->calls.size(), 1u);
  clock.Advance(10);
  TimerManager::TimerProc(nullptr, 0, 0, 0);  // 250 ms
  EXPECT_EQ(r->calls, (std::vector<int>{202, 103}));
  clock.Advance(10);
  TimerManager::TimerProc(nullptr, 0, 0, 0);  // nothing left: the timer stops
  EXPECT_FALSE(manager->TimerRunning_Get());
  EXPECT_EQ(manager->PendingDelayedCalls_Get(), 0);
}

TEST(AidWnd, HiddenWindowsAreTopLevelBeforeTheVersionIsKnownAndMessageOnlyAfter) {
  using threadtest::IsTopLevel;
  const threadtest::Services& s = threadtest::TheServices();
  ASSERT_NE(s.mainMsgrWindowBeforeVersion, nullptr);
  EXPECT_TRUE(IsTopLevel(s.mainMsgrWindowBeforeVersion));
  ASSERT_NE(s.systemWatcherWindow, nullptr);
  EXPECT_TRUE(IsTopLevel(s.systemWatcherWindow));
  // A worker started now, with the version known (Wine reports NT 6.1), gets a message-only one.
  HWND workerWindow = nullptr;
  OnWorker([&] { workerWindow = MsgrManager::Current()->Window_Get(); });
  ASSERT_NE(workerWindow, nullptr);
  // The worker's window went with its records; check the kind on a window made the same way.
  AidWnd wnd;
  ASSERT_TRUE(AidWnd::Create(nullptr, wnd));
  EXPECT_FALSE(IsTopLevel(wnd.handle));
  AidWnd::Destroy(wnd);

  // Version records put in place: only NT 5 and later gets message-only windows.
  OSVERSIONINFOEXW saved = WinVersion::Info;
  bool savedFilled = WinVersion::Filled;
  struct Case {
    bool filled;
    DWORD platform, major;
    bool topLevel;
  } cases[] = {
      {false, 0, 0, true}, {true, VER_PLATFORM_WIN32_WINDOWS, 4, true}, {true, VER_PLATFORM_WIN32_NT, 4, true},
      {true, VER_PLATFORM_WIN32_NT, 5, false}, {true, VER_PLATFORM_WIN32_NT, 10, false},
  };
  for (const Case& c : cases) {
    WinVersion::Filled = c.filled;
    WinVersion::Info.dwPlatformId = c.platform;
    WinVersion::Info.dwMajorVersion = c.major;
    AidWnd w;
    ASSERT_TRUE(AidWnd::Create(nullptr, w));
    EXPECT_EQ(IsTopLevel(w.handle), c.topLevel) << "platform " << c.platform << " major " << c.major;
    AidWnd::Destroy(w);
    EXPECT_EQ(w.handle, nullptr);
  }
  WinVersion::Info = saved;
  WinVersion::Filled = savedFilled;
}

}  // namespace
