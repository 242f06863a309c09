/*
 * Opens the shared WinINet root handle on a worker thread and tests the connection before
 * reporting success. Open goes through Reopen only when no handle is held; Reopen runs an OpenJob,
 * waits for it and takes over its handle and result. Open keeps _lock while it calls Reopen and
 * Close, which take it again, so the lock must let its own thread re-enter.
 */
#include "foundation/InternetManager.h"

#include "foundation/BackgroundWorker.h"
#include "foundation/InternetHandle.h"
#include "foundation/WinInetWrapper.h"

namespace {

// InternetOpenW on the worker's thread; its outcome stays in the job.
class OpenJob : public WorkerJob {
public:
  void Execute() override {
    // WinINet is loaded with the first root handle, here off the GUI thread; without it no site
    // can be opened.
    WinInetWrapper& net = WinInetWrapper::Api();
    net.Load(result);
    if (result.status != Result::StatusSuccess) return;
    handle = net.InternetOpenW(InternetManager::AgentName, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                               INTERNET_FLAG_NO_CACHE_WRITE);
    if (handle) {
      result = Result::Success();
    } else {
      // Read before anything else, since a later API call may overwrite the thread's last error.
      DWORD code = GetLastError();
      InternetFailure(result, code);
    }
  }
  HINTERNET handle = nullptr;
  Result result{Result::StatusError};
};

}  // namespace

const wchar_t* const InternetManager::AgentName = L"FileManagerFtpClient";

InternetManager::InternetManager() {}

InternetManager::~InternetManager() { Close(); }

void InternetManager::Open(Result& out) {
  out = Result::Success();
  CriticalSectionLock lock(_lock);
  if (!_handle) Reopen(out);
  // When Reopen failed, out already carries its error and the connection test is skipped.
  if (out.status == Result::StatusSuccess) {
    if (WinInetWrapper::Api().InternetAttemptConnect(0) == ERROR_SUCCESS) {
      out = Result::Success();
    } else {
      // Dropping the handle makes the next Open find null and take the Reopen path.
      Close();
      out = ErrorCantOpenInet();
    }
  }
}

void InternetManager::Reopen(Result& out) {
  out = Result::Error();
  CriticalSectionLock lock(_lock);
  Close();
  _openResult = Result::Error();
  RefPtr<BackgroundWorker> worker;
  worker.Attach(new BackgroundWorker());
  RefPtr<OpenJob> job;
  job.Attach(new OpenJob());
  worker->RunAndWait(job.Get(), nullptr);
  // A job that is not done leaves _openResult at the error set above and _handle null.
  if (job->Done_Get()) {
    _openResult = job->result;
    _handle = job->handle;
    if (_handle) ++_openCount;
  }
  out = _openResult;
}

void InternetManager::Close() {
  CriticalSectionLock lock(_lock);
  if (_handle) {
    WinInetWrapper::Api().InternetCloseHandle(_handle);
    _handle = nullptr;
  }
}
