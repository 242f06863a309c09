#pragma once
// WorkerJob: one piece of blocking work (a WinINet call, an FTP listing) that BackgroundWorker or
// ProgressHandler runs on a thread of its own while another thread waits for it.
//
// The job is counted (across threads) and its thread holds a reference for as long as Run runs. A waiter that gives
// up (the user cancelled) calls Abort and leaves: the job then finishes on its own, touching only
// itself and what it holds references to, never its waiter. The results a job produces are read
// by the waiter only after Done_Get is true.
#include <atomic>

#include "foundation/HeapedObject.h"
#include "foundation/Thread.h"
#include "foundation/ThreadShared.h"

class WorkerJob : public ThreadShared<HeapedObject>, public IRunnable {
public:
  WorkerJob() = default;

  // The work; on the worker's thread.
  virtual void Execute() = 0;
  // On the waiting thread, when it gives up: the job lets go of what it shares with others (a
  // connection's session), so they need not wait for it. The job may be running meanwhile, so a
  // handle it may still use is never closed here: the system may give the value of a closed handle
  // to a newer object, which the job would then reach. The job closes its handles itself when it
  // ends. The base only notes it.
  virtual void Abort() { _aborted.store(true, std::memory_order_release); }

  bool Done_Get() const { return _done.load(std::memory_order_acquire); }
  bool Aborted_Get() const { return _aborted.load(std::memory_order_acquire); }

  // Takes the thread's reference; the body runs the job, marks it done and drops the reference.
  void PrepareRun() {
    _done.store(false, std::memory_order_release);
    AddRef();
  }
  // IRunnable, on the worker's thread.
  void Run() override {
    Execute();
    _done.store(true, std::memory_order_release);
    OnDone();
    ReleaseRef();
  }

protected:
  // After the done mark, still on the worker's thread, while the job is alive.
  virtual void OnDone() {}

private:
  std::atomic<bool> _done{false};
  std::atomic<bool> _aborted{false};
};
