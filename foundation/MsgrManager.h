#pragma once
// The message manager of a thread: it queues the posts of the thread's messengers and wakes the
// thread through its hidden window with message 1025 (WM_USER + 1); it also runs asynchronous
// calls (a method of a target with an argument, once per target and method while one is pending)
// and delayed calls (the same, run from the thread's timer at once or after a delay). Calls and
// deliveries run on the owner thread, outside the manager's lock, one at a time.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "foundation/AidWnd.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/Holder.h"
#include "foundation/IndexTree.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/ValueQueue.h"

class MsgrManager : public Object, public AidWnd::IMsgCallback {
public:
  static constexpr UINT WakeMessage = WM_USER + 1;

  struct PostData {
    MessengerBase* messenger;
    bool cancelled;
  };

  // What makes a pending call the same call: the target (by its id, which no later object
  // reuses), the method and the instance of the call template. Member function pointers are
  // two words here, so the key holds them whole on every target.
  struct CallKey {
    ObjectId target;
    uint64_t kind = 0;
    unsigned char method[2 * sizeof(void*)] = {};
  };

  class AsyncCallDataBase : public HeapedObject {
  public:
    virtual void Run() = 0;
    CallKey key;
  };

  class TimerCallDataBase : public HeapedObject {
  public:
    virtual void Run() = 0;
    CallKey key;
    uint64_t requestTime = 0;
    uint64_t dueTime = 0;
    int delay = 0;  // 0 or less: at the next timer pass
  };

  MsgrManager();
  ~MsgrManager() override;

  // The calling thread's manager, or null.
  static MsgrManager* Current();

  // The manager side of MessengerBase::Post: queues the messenger unless it is pending and wakes
  // the thread. False when the thread's window could not be made.
  bool Post(MessengerBase* messenger);
  // Marks every queued post of the messenger as cancelled.
  void CancelPosts(MessengerBase* messenger);

  // Runs method(argument) on target on the manager's thread; from any thread. While a call of the
  // same target and method waits, only its argument is replaced.
  template <class T, class M, class A, class P>
  static void AsyncCall(MsgrManager* manager, T* target, void (M::*method)(P), const A& argument);
  // The same from the manager's own timer, at the next pass or after delay milliseconds; on the
  // manager's own thread. A waiting call keeps its due time and gets the new argument.
  template <class T, class M, class A, class P>
  static void TimerCall(MsgrManager* manager, T* target, void (M::*method)(P), const A& argument, int delay = 0);

  // The calling thread's counters, or a constant 0 for a thread without a manager.
  static const uint64_t* CurrentDispatchCycle();
  static const uint64_t* CurrentHookCycle();

  LRESULT OnMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Bound to the thread's HookManager: delivers while a menu or dialog box runs its own loop.
  void OnHookActivity(Object*& sender, EventArgs& args);
  // Tick of the manager's timer: runs the delayed calls that are due.
  void OnTimer(Object*& sender, EventArgs& args);
  // Delivers every queued post, then every asynchronous call, until none is left.
  void Drain();

  HWND Window_Get() const { return _window.handle; }
  DWORD ThreadId_Get() const { return _threadId; }
  bool TimerRunning_Get() const { return _timer.IsRunning(); }
  int PendingAsyncCalls_Get();
  int PendingDelayedCalls_Get();

  // Counted on the owner thread: one more for every message of the window and every delivery
  // (dispatch), and for every message other than the wake-up and every hook pass (hook).
  uint64_t DispatchCycle = 1;
  uint64_t HookCycle = 1;

private:
  // A call of target's method with a copy of the argument, run only while the target lives; Base
  // says whether it waits in the queue of posted calls or in the list of delayed ones.
  template <class Base, class T, class M, class A, class P> class CallData;
  template <class T, class M, class A, class P> using AsyncCallData = CallData<AsyncCallDataBase, T, M, A, P>;
  template <class T, class M, class A, class P> using TimerCallData = CallData<TimerCallDataBase, T, M, A, P>;
  template <class D> struct KindTag {
    static const char tag;
  };

  template <class D, class M, class F> static CallKey MakeKey(const IndexedObject* target, F method) {
    static_assert(sizeof(F) <= sizeof(CallKey::method), "member function pointer does not fit");
    CallKey key{};
    key.target = target->ObjectId_Get();
    key.kind = reinterpret_cast<uintptr_t>(&KindTag<D>::tag);
    std::memcpy(key.method, &method, sizeof(F));
    return key;
  }

  // Posts the wake-up message unless one already waits in the calling thread's queue (which can
  // only be when the caller is the owner thread). Under the lock.
  void PostWake();
  // The owner thread knows a wake-up waits (posted or seen), as of now.
  void NoteWake();
  static constexpr uint64_t WakeTrustMs = 20;

  ValueQueue<PostData> _posts;
  CriticalSection _lock;  // guards everything below but the counters and the timer
  AidWnd _window;
  // A wake-up message known to the owner thread to wait, with the cycles and time it was known at.
  bool _wakeQueued = false;
  uint64_t _wakeCycle = 0;
  uint64_t _wakeHookCycle = 0;
  uint64_t _wakeTicks = 0;
  AutoIndexTree<CallKey, AsyncCallDataBase*> _asyncByKey;
  ValueQueue<AsyncCallDataBase*> _asyncQueue;  // one reference per entry
  AutoIndexTree<CallKey, TimerCallDataBase*> _delayedByKey;
  AutoPtrList<TimerCallDataBase> _delayed;  // in order of request
  Timer _timer;
  DWORD _threadId;
};

template <class D> const char MsgrManager::KindTag<D>::tag = 0;

template <class Base, class T, class M, class A, class P>
class MsgrManager::CallData : public Base {
public:
  CallData(T* t, void (M::*m)(P), const A& a) : targetId(t->ObjectId_Get()), argument(a), target(t), method(m) {}
  void Run() override {
    if (ObjectIndex::Find(targetId)) (target->*method)(argument);
  }
  ObjectId targetId;
  A argument;
  M* target;
  void (M::*method)(P);
};

template <class T, class M, class A, class P>
void MsgrManager::AsyncCall(MsgrManager* manager, T* target, void (M::*method)(P), const A& argument) {
  typedef AsyncCallData<T, M, A, P> Data;
  if (!manager || !target) return;
  CallKey key = MakeKey<Data, M>(target, method);
  CriticalSectionLock lock(manager->_lock);
  if (AsyncCallDataBase* existing = manager->_asyncByKey.Find(key)) {
    static_cast<Data*>(existing)->argument = argument;
    return;
  }
  Data* call = new Data(target, method, argument);  // its creation reference is the queue's
  call->key = key;
  manager->_asyncByKey.Set(key, call);
  manager->_asyncQueue.Enqueue(call);
  manager->PostWake();
}

template <class T, class M, class A, class P>
void MsgrManager::TimerCall(MsgrManager* manager, T* target, void (M::*method)(P), const A& argument, int delay) {
  typedef TimerCallData<T, M, A, P> Data;
  if (!manager || !target) return;
  CallKey key = MakeKey<Data, M>(target, method);
  CriticalSectionLock lock(manager->_lock);
  if (TimerCallDataBase* existing = manager->_delayedByKey.Find(key)) {
    static_cast<Data*>(existing)->argument = argument;
    return;
  }
  Data* call = new Data(target, method, argument);
  call->key = key;
  manager->_delayedByKey.Set(key, call);
  manager->_delayed.Add(call);
  call->ReleaseRef();  // the index and the list hold it now
  call->requestTime = TimerManager::GetTicks();
  call->delay = delay;
  call->dueTime = delay > 0 ? call->requestTime + static_cast<uint64_t>(delay) : call->requestTime;
  if (!manager->_timer.IsRunning()) manager->_timer.Start();
}

class MsgrManagerList : public ObjectSingleton<MsgrManagerList> {
public:
  // Each record creates its thread's manager, on that thread.
  class ThreadContext : public ThreadContextBase {
  public:
    Holder<MsgrManager> manager;
  };

  MsgrManagerList();
  ~MsgrManagerList() override;

  // Posts messenger to the manager of the thread; false when that thread has none. The lookup and
  // the post run under the list's lock, so the manager cannot go meanwhile.
  bool PostTo(DWORD threadId, MessengerBase* messenger);
  // Withdraws the messenger's queued posts; false when that thread has no manager.
  bool CancelPostsOf(DWORD threadId, MessengerBase* messenger);
  MsgrManager* Find(DWORD threadId);

  ThreadContextList<ThreadContext>& Contexts_Get() { return _contexts; }

private:
  ThreadContextList<ThreadContext> _contexts;
};
