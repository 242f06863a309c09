#pragma once
// What a service of this folder shares with its worker thread's body: the lock, the messenger
// that announces results on the GUI thread, the stop flag and the wake event. The service and the
// body each hold a reference (counted with interlocked operations); whichever ends last frees it.
// A body that a slow shell handler or decode keeps busy after Thread::Stop gave up on it thus
// still finds its queues, and drops its result because Announcer is null by then.
#include <atomic>

#include "foundation/CriticalSection.h"
#include "foundation/Event.h"
#include "foundation/Messenger.h"
#include "foundation/Thread.h"
#include "foundation/ThreadShared.h"

class WorkerState : public ThreadShared<HeapedObject>, public IRunnable {
public:
  // liveCount counts the states of one service whose body has not yet returned, for checks.
  explicit WorkerState(std::atomic<long>& liveCount) : _liveCount(liveCount) {
    ++_liveCount;
    Wake.Create();
  }
  ~WorkerState() override { --_liveCount; }

  // Starts thread on this state's Run, which holds a reference until it returns.
  void Start(Thread& thread, Messenger& announcer);
  // Nothing is announced from now on; wakes the body and stops the thread (which waits a while,
  // then leaves a blocked body to finish on its own); then clears the queues and indexes here, on
  // the service's (GUI) thread, while the image services and GDI+ surely exist. A body still busy
  // keeps only the one item it works on.
  void Stop(Thread& thread, Messenger& announcer);
  // Drops everything queued, finished, indexed and kept; under Lock.
  virtual void Clear() = 0;

  CriticalSection Lock;
  // The service's messenger; null once the service has stopped. Guarded by Lock.
  Messenger* Announcer = nullptr;
  std::atomic<bool> Stopped{false};
  Event Wake;

protected:
  // The body's last statement: gives its reference back.
  void EndRun() { ReleaseRef(); }

private:
  std::atomic<long>& _liveCount;
};
