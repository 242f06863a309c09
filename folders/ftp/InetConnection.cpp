/*
 * Logs in to a server through WinINet on a worker thread and keeps the resulting handle for its
 * users. Connect closes the old handle, Login runs a ConnectJob and waits for it or for the
 * cancel, and InstallHandle stores what came back. Each handle has one owner at a time: the job
 * until TakeHandle, then the caller of Login, then the connection. Swaps of the stored handle
 * happen under the lock, and the closing follows outside it.
 */
#include "folders/ftp/InetConnection.h"

#include "foundation/BackgroundWorker.h"
#include "foundation/CryptManager.h"
#include "foundation/InternetHandle.h"
#include "foundation/InternetManager.h"
#include "foundation/WinInetWrapper.h"

namespace {

// InternetConnectW on the worker's thread. Everything it needs is copied in, so a connect the
// waiter gave up finishes without its connection.
class ConnectJob : public WorkerJob {
public:
  ConnectJob(HINTERNET root, const String& server, uint16_t port, const String& user, const String& password,
             DWORD service, void* context)
      : _root(root), _server(server), _port(port), _user(user), _password(password), _service(service),
        _context(context) {}
  ~ConnectJob() override {
    // Still set only when the connect succeeded and nobody called TakeHandle, for example when the
    // waiter left just as it finished.
    if (_handle) WinInetWrapper::Api().InternetCloseHandle(_handle);
    WipePassword(_password);
  }

  void Execute() override {
    // Empty texts go as empty strings, never as null (null would mean anonymous to WinINet).
    HINTERNET handle = WinInetWrapper::Api().InternetConnectW(
        _root, _server.Text(), _port, _user.Text(), _password.Text(), _service,
        _service == INTERNET_SERVICE_FTP ? INTERNET_FLAG_PASSIVE : 0, reinterpret_cast<DWORD_PTR>(_context));
    // Read at once, since a later call on this thread could overwrite the code.
    DWORD code = handle ? 0 : GetLastError();
    Result result = Result::Success();
    if (!handle) InternetFailure(result, code);
    // The abort check and the storing of the handle form one step against Abort. An abort that
    // comes first makes this thread close the handle; one that comes later finds it in _handle,
    // where TakeHandle or the destructor deals with it.
    CriticalSectionLock hold(_lock);
    this->result = result;
    error = code;
    if (Aborted_Get()) {
      // Nobody waits for this login any more.
      if (handle) WinInetWrapper::Api().InternetCloseHandle(handle);
    } else {
      _handle = handle;
    }
  }
  void Abort() override {
    CriticalSectionLock hold(_lock);
    WorkerJob::Abort();
  }
  // The handle of a finished connect; the caller owns it afterwards.
  HINTERNET TakeHandle() {
    CriticalSectionLock hold(_lock);
    HINTERNET h = _handle;
    _handle = nullptr;
    return h;
  }

  Result result{Result::StatusError};
  DWORD error = 0;

private:
  CriticalSection _lock;
  HINTERNET _root;
  String _server;
  uint16_t _port;
  String _user;
  String _password;
  DWORD _service;
  void* _context;
  HINTERNET _handle = nullptr;
};

}  // namespace

InetConnection::InetConnection() {}

InetConnection::~InetConnection() {
  Disconnect();
  WipePassword(_password);
}

HINTERNET InetConnection::Handle_Get() {
  CriticalSectionLock hold(_lock);
  return _handle;
}

void InetConnection::Disconnect() {
  HINTERNET h = DetachHandle();
  if (h) WinInetWrapper::Api().InternetCloseHandle(h);
}

HINTERNET InetConnection::DetachHandle() {
  CriticalSectionLock hold(_lock);
  HINTERNET h = _handle;
  _handle = nullptr;
  return h;
}

// Compares under the lock, so a handle installed by another thread in the meantime stays in place.
void InetConnection::DetachHandle(HINTERNET expected) {
  CriticalSectionLock hold(_lock);
  if (_handle == expected) _handle = nullptr;
}

void InetConnection::InstallHandle(HINTERNET h) {
  HINTERNET old;
  {
    CriticalSectionLock hold(_lock);
    old = _handle;
    _handle = h;
  }
  // The new handle is already visible to other threads when the old one closes. Installing the
  // same handle again must not close it.
  if (old && old != h) WinInetWrapper::Api().InternetCloseHandle(old);
}

void InetConnection::DropHandle(HINTERNET expected) {
  HINTERNET h = nullptr;
  {
    CriticalSectionLock hold(_lock);
    // The member is cleared before the close, so of two threads dropping the same handle only one
    // closes it.
    if (_handle && _handle == expected) {
      h = _handle;
      _handle = nullptr;
    }
  }
  if (h) WinInetWrapper::Api().InternetCloseHandle(h);
}

void InetConnection::Connect(Result& out, String server, uint16_t port, String userName, String password,
                             DWORD service, IProgressCallback* cancel) {
  // The old connection goes first, so a failed login leaves the object disconnected.
  Disconnect();
  DWORD error = 0;
  HINTERNET h = Login(out, error, server, port, userName, password, service, cancel);
  // Tests the handle and not out: a login that finished just before the cancel returns a handle
  // while out says cancelled, and it is still installed.
  if (h) InstallHandle(h);
}

HINTERNET InetConnection::Login(Result& out, DWORD& error, String server, uint16_t port, String userName,
                                String password, DWORD service, IProgressCallback* cancel) {
  out = Result::Error();
  error = 0;
  {
    CriticalSectionLock hold(_lock);
    _serverName = server;
    _serverPort = port;
    _userName = userName;
    WipePassword(_password);
    _password = password;
    _service = service;
    // The early returns below leave this error as the stored result, with code 0.
    _connectResult = Result::Error();
    _connectError = 0;
  }

  InternetManager* manager = InternetManager::Instance();
  if (!manager) {
    out = ErrorObjectNotCreated(L"InternetManager");
    return nullptr;
  }
  manager->Open(out);
  if (out.status != Result::StatusSuccess) return nullptr;

  RefPtr<BackgroundWorker> worker;
  worker.Attach(new BackgroundWorker());
  RefPtr<ConnectJob> job;
  job.Attach(new ConnectJob(manager->InternetHandle_Get(), server, port, userName, password, service, this));
  worker->RunAndWait(job.Get(), cancel);
  HINTERNET h = nullptr;
  // Stands when the wait ended before the job did; error then stays 0.
  Result result = Result::Cancelled();
  // The job's fields are read only once it is done, because until then the worker may still be
  // writing them.
  if (job->Done_Get()) {
    result = job->result;
    error = job->error;
    h = job->TakeHandle();
  }
  {
    CriticalSectionLock hold(_lock);
    _connectResult = result;
    _connectError = error;
  }
  out = result;
  // A login that completed before the cancel still counts as made.
  if (cancel && cancel->IsCancelled()) out = Result::Cancelled();
  return h;
}
