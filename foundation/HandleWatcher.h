#pragma once
// Handle watchers. A HandleWatcher watches one waitable kernel handle (a directory's change
// notification) and raises Signalled on the thread that created the HandleWatcherManager each time
// the handle is signalled. The waiting is done by a pool of waiter threads, each waiting on at
// most 63 handles plus its own wake event (the 64 objects one wait allows); a waiter is added when
// all are full, and an empty one is stopped only once the others have room to spare, so that
// watching around the boundary does not start and stop threads each time.
#include <windows.h>

#include <atomic>

#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/Event.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/Thread.h"
#include "foundation/ValueQueue.h"

class HandleWatcher : public Object {
public:
  HandleWatcher();
  // Closes the watcher.
  ~HandleWatcher() override;

  // Puts the handle on a waiter (again); set handle (and notOwned) first. Bind Signalled before:
  // a watcher without bindings is listed but not waited for.
  void Start();
  // Takes the handle off its waiter and closes it unless it is not owned.
  void Close();

  bool IsListed() const { return _listed; }

  // The handle was signalled; on the manager's thread. The handler resets the kernel object (for
  // a change notification FindNextChangeNotification) before it is waited for again.
  MultiDelegate<EventArgs> Signalled;
  HANDLE handle = nullptr;
  // Set when the user closes the handle himself.
  bool notOwned = false;

private:
  friend class HandleWatcherManager;
  bool _listed = false;
  bool _armed = false;  // in the wait set; guarded by the manager's lock
};

class HandleWatcherManager : public ObjectSingleton<HandleWatcherManager> {
public:
  static constexpr int HandlesPerWaiter = MAXIMUM_WAIT_OBJECTS - 1;
  // An empty waiter goes once the others keep this many free places without it.
  static constexpr int SpareHandles = 32;

  // One waiter thread and the watchers it waits for.
  class ThreadData : public Object, public IRunnable {
  public:
    // Starts the waiter thread.
    explicit ThreadData(HandleWatcherManager* owner);
    // Stops the thread.
    ~ThreadData() override;
    void Run() override;
    // Tells the thread to end, wakes it from its wait and waits for it; never under the manager's
    // lock, which the thread takes.
    void Stop();
    // Makes the waiter rebuild its wait set.
    void Wake();

    Holder<Thread> thread;
    Event wakeEvent;
    ArrayList<HandleWatcher> watchers;  // in order of addition; not owning
    std::atomic<bool> stop{false};
    HandleWatcherManager* manager;
  };

  HandleWatcherManager();
  ~HandleWatcherManager() override;

  void Add(HandleWatcher* watcher);
  void Remove(HandleWatcher* watcher);
  // Stops empty waiters while the others have room to spare.
  void Trim();
  // The watcher of the handle on any waiter, and that waiter; null when none. Under the lock.
  HandleWatcher* FindByHandle(HANDLE h, ThreadData** waiter = nullptr);
  // The deliverer's method: raises Signalled for every handle that fired.
  void DeliverSignalled(Object*& sender, EventArgs& args);

  int WaiterCount_Get();
  int WatchCount_Get();
  // The number of watchers of waiter i.
  int WaiterLoad_Get(int i);

private:
  ThreadData* WaiterOf(HandleWatcher* watcher);

  AutoPtrList<ThreadData> _waiters;  // in order of creation; owning
  CriticalSection _lock;  // guards the waiters, their watcher lists, the armed flags and the queue
  int _watchCount = 0;
  Messenger _deliverer;
  ValueQueue<HANDLE> _signalled;
};
