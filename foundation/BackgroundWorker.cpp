/*
 * The waiting thread polls rather than blocks. RunAndWait first stops whatever ran before, starts
 * the new job and sleeps in short steps until the job is done, cancel reports cancelled or
 * _running turns false. Cancelling and disposal both end in GiveUp.
 */
#include "foundation/BackgroundWorker.h"

#include "foundation/ThreadList.h"

void SleepOnCurrentThread(DWORD milliseconds) {
  Thread* current = nullptr;
  if (ThreadList* list = ThreadList::Instance()) current = list->CurrentThread();
  if (current && current->IsRunning() && !current->IsAttached()) current->Sleep(milliseconds);
  else ::Sleep(milliseconds);
}

BackgroundWorker::BackgroundWorker() {}

BackgroundWorker::~BackgroundWorker() { DisposeOnce(); }

void BackgroundWorker::Dispose() { GiveUp(); }

void BackgroundWorker::GiveUp() {
  _running = false;
  // Abort comes before Stop, so the job is already told to quit when the wait for its thread
  // begins.
  if (_job && !_job->Done_Get()) _job->Abort();
  _thread->Stop();
  _job.Release();
}

void BackgroundWorker::RunAndWait(WorkerJob* job, IProgressCallback* cancel) {
  _running = false;
  _thread->Stop();
  _job.Assign(job);
  if (!job) return;
  _running = true;
  job->PrepareRun();
  if (!_thread->Start(job)) {
    job->ReleaseRef();  // the thread never took it
    _running = false;
    return;
  }
  while (_running && !job->Done_Get()) {
    if (cancel && cancel->IsCancelled()) {
      GiveUp();
      return;
    }
    SleepOnCurrentThread(1);
  }
  _running = false;
}
