// Threads, the thread list and the per-thread records, stopping without force, message loops.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "ThreadServices.h"

using threadtest::FunctionRunnable;

namespace {

// Counts of each service's records: one per listed thread, plus those of threads still finishing.
int RecordCount() {
  return MsgrManagerList::Instance()->Contexts_Get().Count_Get();
}

struct Flag {
  std::atomic<bool> value{false};
};

// The system thread of a started Thread, opened while the object still knows it. Whether Stop saw
// the body return within its wait or left it to finish on its own depends on the machine's load,
// not on the code: the tests wait here for the end themselves and judge what happened.
class ThreadEnd {
public:
  explicit ThreadEnd(const Thread* t)
      : handle(OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, t->Id())) {}
  ~ThreadEnd() {
    if (handle) CloseHandle(handle);
  }
  ThreadEnd(const ThreadEnd&) = delete;
  ThreadEnd& operator=(const ThreadEnd&) = delete;
  // True once the thread has ended by returning from its start routine; a thread ended by force
  // (TerminateThread with the code it read, STILL_ACTIVE) would leave another code.
  bool EndedOnItsOwn() const {
    DWORD code = STILL_ACTIVE;
    return handle && WaitForSingleObject(handle, testsupport::kPatienceMs) == WAIT_OBJECT_0 &&
           GetExitCodeThread(handle, &code) && code == 0;
  }
  // Whether the thread has ended by now, without waiting.
  bool Ended() const { return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }
  HANDLE handle;
};

class EventHandle {
public:
  EventHandle() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~EventHandle() { CloseHandle(handle); }
  HANDLE handle;
};

TEST(Thread, MainThreadIsAttachedAndListed) {
  Thread* main = MainThread;
  EXPECT_TRUE(main->IsAttached());
  EXPECT_EQ(main->Id(), GetCurrentThreadId());
  EXPECT_TRUE(main->IsRunning());
  EXPECT_FALSE(main->Start(nullptr));
  EXPECT_EQ(ThreadList::Instance()->CurrentThread(), main);
  EXPECT_NE(HookManager::Current(), nullptr);
  EXPECT_NE(MsgrManager::Current(), nullptr);
  EXPECT_NE(TimerManager::Instance()->Contexts_Get().FindCurrent(), nullptr);
}

TEST(Thread, BodyRunsWithRecordsThatStayUntilStop) {
  int before = RecordCount();
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> thread;
  struct Seen {
    Thread* current = nullptr;
    bool hooks = false, msgr = false, timers = false;
    DWORD id = 0;
  } seen;
  body->body = [&] {
    seen.current = ThreadList::Instance()->CurrentThread();
    seen.hooks = HookManager::Current() != nullptr;
    seen.msgr = MsgrManager::Current() != nullptr;
    seen.timers = TimerManager::Instance()->Contexts_Get().FindCurrent() != nullptr;
    seen.id = GetCurrentThreadId();
  };
  ASSERT_TRUE(thread->Start(body));
  DWORD id = thread->Id();
  ASSERT_TRUE(ThreadEnd(thread).EndedOnItsOwn());
  EXPECT_EQ(seen.current, thread.Get());
  EXPECT_TRUE(seen.hooks && seen.msgr && seen.timers);
  EXPECT_EQ(seen.id, id);
  // Ended but not stopped: still listed, records alive.
  EXPECT_TRUE(ThreadList::Instance()->IsListed(thread));
  EXPECT_EQ(RecordCount(), before + 1);
  EXPECT_NE(MsgrManagerList::Instance()->Find(id), nullptr);
  thread->Stop();
  EXPECT_FALSE(ThreadList::Instance()->IsListed(thread));
  EXPECT_EQ(RecordCount(), before);
  EXPECT_EQ(thread->Id(), 0u);
  thread->Stop();  // a second stop only clears the fields
  EXPECT_FALSE(thread->IsRunning());
}

TEST(Thread, ExecuteIsTheBodyWithoutRunnable) {
  struct Target : Object {
    std::atomic<int> calls{0};
    Object* sender = nullptr;
    void OnExecute(Object*& s, EventArgs&) {
      sender = s;
      ++calls;
    }
  };
  RefPtr<Target> target;
  target.Attach(new Target);
  Holder<Thread> thread;
  thread->Execute.Bind(target.Get(), &Target::OnExecute);
  ASSERT_TRUE(thread->Start());
  thread->Stop();
  EXPECT_EQ(target->calls, 1);
  EXPECT_EQ(target->sender, static_cast<Object*>(thread.Get()));
}

TEST(Thread, StopWakesASleepingBody) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> thread;
  Thread* t = thread;
  Flag entered, left;
  std::atomic<bool> runningAfterSleep{true};
  body->body = [&] {
    entered.value = true;
    t->Sleep(INFINITE);
    runningAfterSleep = t->IsRunning();
    left.value = true;
  };
  int before = RecordCount();
  ASSERT_TRUE(thread->Start(body));
  ThreadEnd end(thread);
  while (!entered.value) SwitchToThread();
  thread->Stop();
  // Unwoken, the body would sleep for ever.
  ASSERT_TRUE(end.EndedOnItsOwn());
  EXPECT_TRUE(left.value);
  EXPECT_FALSE(runningAfterSleep.load());
  EXPECT_FALSE(ThreadList::Instance()->IsListed(thread));
  EXPECT_EQ(RecordCount(), before);
}

TEST(Thread, ALoopingBodyEndsOnceItSeesItsFlag) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> thread;
  Thread* t = thread;
  EventHandle never;
  Flag entered, left;
  std::atomic<int> rounds{0};
  body->body = [&] {
    entered.value = true;
    // A body busy with work of its own that looks at its flag between steps.
    while (t->IsRunning()) {
      WaitForSingleObject(never.handle, 5);
      ++rounds;
    }
    left.value = true;
  };
  int before = RecordCount();
  ASSERT_TRUE(thread->Start(body));
  ThreadEnd end(thread);
  // Stopped only once the loop is under way: a stop before its first look would end it at once.
  while (!entered.value || rounds.load() == 0) SwitchToThread();
  thread->Stop();
  ASSERT_TRUE(end.EndedOnItsOwn());
  EXPECT_TRUE(left.value);
  EXPECT_FALSE(ThreadList::Instance()->IsListed(thread));
  EXPECT_EQ(RecordCount(), before);
}

TEST(Thread, ABodyStillBlockedAfterTheWaitIsLeftToFinishNotKilled) {
  int before = RecordCount();
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  EventHandle release;
  Flag entered;
  std::atomic<bool> finished{false};
  std::atomic<bool> sawRecords{false};
  HANDLE releaseHandle = release.handle;
  // The body touches only what it holds itself: the event and flags outlive it here.
  body->body = [&entered, &finished, &sawRecords, releaseHandle] {
    entered.value = true;
    WaitForSingleObject(releaseHandle, INFINITE);  // a stalled read that ignores the stop flag
    sawRecords = MsgrManager::Current() != nullptr;
    finished = true;
  };
  RefPtr<Thread> thread;
  thread.Attach(new Thread);
  ASSERT_TRUE(thread->Start(body));
  DWORD id = thread->Id();
  ThreadEnd end(thread);
  while (!entered.value) SwitchToThread();
  thread->Stop();
  // Taken off the list at once; not ended by force; its records stay while its body runs.
  EXPECT_FALSE(ThreadList::Instance()->IsListed(thread));
  EXPECT_FALSE(end.Ended());
  EXPECT_EQ(RecordCount(), before + 1);
  thread.Release();  // the owner goes while the body still runs
  SetEvent(releaseHandle);
  ASSERT_TRUE(end.EndedOnItsOwn());
  EXPECT_TRUE(finished.load());
  EXPECT_TRUE(sawRecords.load());
  EXPECT_EQ(RecordCount(), before);  // the thread dropped its own records on its way out
  EXPECT_EQ(MsgrManagerList::Instance()->Find(id), nullptr);
}

TEST(Thread, AThreadThatStopsItselfEndsAndDropsItsRecords) {
  int before = RecordCount();
  // The runnable owns its thread and lets go of both on the thread itself.
  struct SelfOwned : Object, IRunnable {
    Holder<Thread> thread;
    std::atomic<bool> listedAfterStop{true};
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    void Run() override {
      thread->Stop();
      listedAfterStop = ThreadList::Instance()->IsListed(thread);
      SetEvent(done);
    }
  };
  SelfOwned* owner = new SelfOwned;
  HANDLE done = owner->done;
  ASSERT_TRUE(owner->thread->Start(owner));
  ThreadEnd end(owner->thread);
  ASSERT_EQ(WaitForSingleObject(done, testsupport::kPatienceMs), WAIT_OBJECT_0);
  ASSERT_TRUE(end.EndedOnItsOwn());
  EXPECT_FALSE(owner->listedAfterStop.load());
  EXPECT_FALSE(owner->thread->IsRunning());
  EXPECT_EQ(RecordCount(), before);
  owner->ReleaseRef();
  CloseHandle(done);
}

TEST(Thread, RunMessageLoopEndsOnTheQuitThatStopPosts) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> thread;
  Flag looping, left;
  std::atomic<int> code{-1};
  body->body = [&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before anyone posts
    looping.value = true;
    code = RunMessageLoop();
    left.value = true;
  };
  ASSERT_TRUE(thread->Start(body));
  ThreadEnd end(thread);
  while (!looping.value) SwitchToThread();
  thread->Stop();
  ASSERT_TRUE(end.EndedOnItsOwn());
  EXPECT_TRUE(left.value);
  EXPECT_EQ(code.load(), 0);  // the quit's own code
}

TEST(Thread, AStopRightAfterTheStartIsNeverLost) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  body->body = [] { RunMessageLoop(); };
  int before = RecordCount();
  for (int i = 0; i < 20; ++i) {
    Holder<Thread> thread;
    ASSERT_TRUE(thread->Start(body));
    ThreadEnd end(thread);
    thread->Stop();
    // A lost stop leaves the loop waiting for ever.
    ASSERT_TRUE(end.EndedOnItsOwn()) << "round " << i;
  }
  EXPECT_EQ(RecordCount(), before);
}

TEST(Thread, ANestedPumpPassesQuitOnToTheThreadsLoop) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> thread;
  std::atomic<int> nested{-1}, code{-1};
  body->body = [&] {
    PostQuitMessage(7);
    nested = DispatchWaitingMessages() ? 1 : 0;
    code = RunMessageLoop();  // ends at once: the quit was posted again
  };
  ASSERT_TRUE(thread->Start(body));
  ASSERT_TRUE(ThreadEnd(thread).EndedOnItsOwn());
  EXPECT_EQ(nested.load(), 0);
  EXPECT_EQ(code.load(), 7);
  thread->Stop();
}

// A service that records the calls it gets.
class RecordingList : public IThreadContextList {
public:
  void OnThreadAdded(Thread* t) override { added.push_back(t); }
  void OnThreadRemoved(Thread* t) override { removed.push_back(t); }
  std::vector<Thread*> added, removed;
};

TEST(ThreadList, AServiceAddedLateGetsRecordsForEveryListedThreadInOrder) {
  RefPtr<FunctionRunnable> body;
  body.Attach(new FunctionRunnable);
  Holder<Thread> first, second;
  // A thread lists itself when it starts: the second starts after the first has run. Both bodies
  // return at once; the threads stay listed until stopped.
  for (Thread* t : {first.Get(), second.Get()}) {
    ASSERT_TRUE(t->Start(body));
    ASSERT_TRUE(ThreadEnd(t).EndedOnItsOwn());
  }
  RecordingList list;
  ThreadList::Instance()->AddContextList(&list);
  ASSERT_GE(list.added.size(), 3u);
  EXPECT_EQ(list.added[0], MainThread.Get());
  std::vector<Thread*> ours;
  for (Thread* t : list.added)
    if (t == first.Get() || t == second.Get()) ours.push_back(t);
  ASSERT_EQ(ours.size(), 2u);
  EXPECT_EQ(ours[0], first.Get());
  EXPECT_EQ(ours[1], second.Get());
  first->Stop();
  ASSERT_EQ(list.removed.size(), 1u);
  EXPECT_EQ(list.removed[0], first.Get());
  ThreadList::Instance()->RemoveContextList(&list);
  second->Stop();
  EXPECT_EQ(list.removed.size(), 1u);  // taken off: no more calls, and none for its removal
}

}  // namespace
