#pragma once
// BackgroundWorker: runs one blocking call on a thread of its own while the calling thread waits,
// testing a cancel flag once per millisecond. It dispatches no messages meanwhile.
//
// A cancelled wait never ends the thread by force: the job is aborted (it lets go of what it
// shares with others), Stop waits about a second for the thread and then leaves the job to finish on its own; the job holds
// what it uses, so nothing it touches can go before it ends.
#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Thread.h"
#include "foundation/WorkerJob.h"

class BackgroundWorker : public Object {
public:
  BackgroundWorker();
  ~BackgroundWorker() override;
  void Dispose() override;

  // Runs job on the worker's thread; returns when it has finished, when cancel (null when none)
  // reports cancelled, or when the worker stops running. The job keeps its own outcome.
  void RunAndWait(WorkerJob* job, IProgressCallback* cancel);

  bool Running_Get() const { return _running; }
  Thread* Thread_Get() const { return _thread.Get(); }

private:
  // Leaves the job to itself: aborts it when it still runs, stops the thread and drops the job.
  void GiveUp();

  Holder<Thread> _thread;
  RefPtr<WorkerJob> _job;
  bool _running = false;
};

// One pause of the waiting loops: the calling thread's own interruptible sleep when it is a listed
// thread, a plain sleep otherwise.
void SleepOnCurrentThread(DWORD milliseconds);
