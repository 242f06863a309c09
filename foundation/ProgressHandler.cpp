#include "foundation/ProgressHandler.h"

#include <windows.h>

#include "foundation/ThreadShared.h"

// The worker's way back to its handler. The handler may be gone by the time the job ends (it gave
// the job up); the link outlives both and is cut under its lock when the handler lets go.
struct ProgressHandler::FinishLink : public ThreadShared<HeapedObject> {
  CriticalSection lock;
  ProgressHandler* handler = nullptr;

  void Post() {
    CriticalSectionLock hold(lock);
    if (handler) handler->_finish.Post();
  }
  void Cut() {
    CriticalSectionLock hold(lock);
    handler = nullptr;
  }
};

// The thread's body: the job, then the finish post.
class ProgressHandler::Body : public WorkerJob {
public:
  Body(WorkerJob* job, FinishLink* link) : _job(job), _link(link) {}
  void Execute() override {
    _job->PrepareRun();
    _job->Run();
  }

protected:
  void OnDone() override { _link->Post(); }

private:
  RefPtr<WorkerJob> _job;
  RefPtr<FinishLink> _link;
};

bool ProgressHandler::OnGuiThread() { return IsMainThread(); }

ProgressHandler::ProgressHandler() : _finish(this) {}

ProgressHandler::~ProgressHandler() { DisposeOnce(); }

void ProgressHandler::Dispose() {
  if (_link) _link->Cut();
  _link.Release();
  if (_job && !_job->Done_Get()) _job->Abort();
  _thread->Stop();
  _finish.CancelPost();
}

void ProgressHandler::Run() {
  if (!_job) return;
  if (!OnGuiThread()) {
    _finish.Unbind();
    _job->PrepareRun();
    _job->Run();
    _done = true;
    return;
  }

  _finish.Bind(this, &ProgressHandler::OnFinish);
  _done = false;
  _finished = false;
  _abandoned = false;
  if (_link) _link->Cut();
  _link.Attach(new FinishLink());
  _link->handler = this;
  RefPtr<Body> body;
  body.Attach(new Body(_job.Get(), _link));
  body->PrepareRun();
  if (!_thread->Start(body.Get())) {
    body->ReleaseRef();  // the thread never took it: run the job here
    _job->PrepareRun();
    _job->Run();
    _done = _finished = true;
    return;
  }

  RefPtr<ProgressHandler> keep(this);
  ProgressHandlerManager* manager = ProgressHandlerManager::Instance();
  if (manager) {
    _previous = manager->_current;
    manager->_currentTarget = _cancelTarget;
    manager->_current = ObjectId_Get();
    manager->Started.Invoke();
  }

  bool quit = false;
  WPARAM quitCode = 0;
  while (!_done) {
    MSG msg;
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    if (r == -1) break;
    if (r == 0) {
      quit = true;
      quitCode = msg.wParam;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (!_finished) {
    // Left by a failed GetMessageW: end the frame anyway.
    EventArgs args;
    Object* sender = this;
    OnFinish(sender, args);
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  _thread->Stop();
}

void ProgressHandler::Cancel() {
  if (_finished) return;
  if (_cancelTarget) _cancelTarget->Cancelled_Set(true);
  if (_job && !_job->Done_Get()) _job->Abort();
  _thread->Stop();
  if (_job && !_job->Done_Get()) {
    _abandoned = true;
    if (_link) _link->Cut();
  }
  // Wakes every waiting loop; runs the finishing step once (a post of the job merges with it).
  _finish.Post();
}

void ProgressHandler::OnFinish(Object*&, EventArgs&) {
  if (_finished) return;
  _finished = true;
  _done = true;
  if (ProgressHandlerManager* manager = ProgressHandlerManager::Instance()) {
    RefPtr<ProgressHandler> keep(this);
    manager->Finished.Invoke();
    if (manager->_current == ObjectId_Get()) {
      // A job that still runs further out becomes the current one again.
      ProgressHandler* previous = ObjectIndex::Find<ProgressHandler>(_previous);
      if (previous && !previous->_finished) {
        manager->_current = _previous;
        manager->_currentTarget = previous->_cancelTarget;
      } else {
        manager->_current = ObjectId();
        manager->_currentTarget = nullptr;
      }
    }
  }
}

ProgressHandlerManager::ProgressHandlerManager() : Started(this), Finished(this) {}

ProgressHandler* ProgressHandlerManager::CurrentHandler_Get() const {
  return ObjectIndex::Find<ProgressHandler>(_current);
}

void ProgressHandlerManager::CancelCurrent() {
  if (_currentTarget) _currentTarget->Cancelled_Set(true);
  if (ProgressHandler* handler = CurrentHandler_Get()) handler->Cancel();
}
