#pragma once
// ProgressHandler: runs a job for the GUI thread on a worker thread while the GUI thread goes on
// dispatching its messages, so the window stays alive during a blocking FTP listing. Started and
// Finished of ProgressHandlerManager frame the job, so that a progress window can appear and
// offer Cancel. On any other thread the job simply runs on the calling thread.
//
// Cancel gives the job up for the user: its cancel flag is set and the job aborted (it lets go of
// what it shares with others), the worker gets about a second to end, and when it is still blocked (a stalled server
// ignores time-outs) it is left to finish on its own; the job holds what it uses, so nothing it
// touches goes away under it, and what it produces after that is dropped.
//
// A WM_QUIT taken out of the queue while the GUI waits is posted again once the wait ends, so
// closing the program during a listing is never lost.
#include <atomic>

#include "foundation/CriticalSection.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Singleton.h"
#include "foundation/Thread.h"
#include "foundation/WorkerJob.h"

class ProgressHandler : public Object {
public:
  ProgressHandler();
  ~ProgressHandler() override;
  void Dispose() override;

  // The work; set before Run.
  void Job_Set(WorkerJob* job) { _job.Assign(job); }
  WorkerJob* Job_Get() const { return _job.Get(); }
  // The cancel flag of the job's owner; not owned.
  void CancelTarget_Set(IProgressCallback* target) { _cancelTarget = target; }
  IProgressCallback* CancelTarget_Get() const { return _cancelTarget; }

  // Runs the job and returns when it has ended (or was given up by Cancel).
  void Run();
  // The user gave up; on the GUI thread while Run waits.
  void Cancel();

  bool Done_Get() const { return _done; }
  // True when Cancel left the job running: its results must not be read.
  bool Abandoned_Get() const { return _abandoned; }

  // The finish messenger's call: the job has ended.
  void OnFinish(Object*& sender, EventArgs& args);

  // Whether the calling thread is the GUI thread (the main Thread's).
  static bool OnGuiThread();

private:
  struct FinishLink;
  class Body;

  RefPtr<WorkerJob> _job;
  Holder<Thread> _thread;
  bool _done = true;
  bool _finished = true;
  bool _abandoned = false;
  Messenger _finish;
  IProgressCallback* _cancelTarget = nullptr;
  RefPtr<FinishLink> _link;
  // The job that ran for the GUI before this one started (nested waits), restored at the end.
  ObjectId _previous;
};

class ProgressHandlerManager : public ObjectSingleton<ProgressHandlerManager> {
public:
  ProgressHandlerManager();

  // The cancel target of the job that runs for the GUI thread; null when none.
  IProgressCallback* CurrentCancelTarget_Get() const { return _currentTarget; }
  ProgressHandler* CurrentHandler_Get() const;
  // The user's Cancel for the current job: sets its flag and gives the job up (ProgressHandler::Cancel).
  void CancelCurrent();

  MultiDelegate<EventArgs> Started;
  MultiDelegate<EventArgs> Finished;

private:
  friend class ProgressHandler;
  IProgressCallback* _currentTarget = nullptr;
  ObjectId _current;
};
