/*
 * Lets one job at a time use a connection's WinINet handle: Begin takes the hold, Connect logs in
 * when there is no handle, and End or Revoke gives the hold back. The hold and the connection's
 * holder change under the connection's _sessionLock, while the login and the closing of handles
 * here run outside it. _ownsHandle decides whether this lease or the connection keeps the handle.
 */
#include "folders/ftp/FtpSession.h"

#include "foundation/WinInetWrapper.h"

FtpSession::FtpSession(FtpConnection* connection) : _connection(connection) {}

FtpSession::~FtpSession() { End(); }

bool FtpSession::Begin(Result& out, FtpConnection* connection) {
  if (!IsHeld() && connection != _connection.Get()) {
    // End works on the old connection and its lock, so it has to run before Assign replaces it.
    End();
    _connection.Assign(connection);
  }
  return Begin(out);
}

bool FtpSession::Begin(Result& out) {
  if (!_connection) {
    out = Result::Error();
    return false;
  }
  HINTERNET leftOver = nullptr;
  {
    CriticalSectionLock hold(_connection->_sessionLock);
    if (_held) return true;
    if (_revoked) {
      out = Result::Cancelled();
      return false;
    }
    if (_connection->_holder) {
      String text(L"The connection to the FTP server ");
      text.Append(_connection->DescriptionLocked());
      text.Append(L" is busy with another listing or transfer; try again when it has finished");
      out = Result(text.Ptr());
      return false;
    }
    // A handle this lease still owns is set aside, since _handle is about to be overwritten, and
    // closed once the lock is released.
    if (_ownsHandle) leftOver = _handle;
    _connection->_holder = this;
    _held = true;
    _handle = _connection->Handle_Get();
    _ownsHandle = false;
    _startDirectory = _connection->_startDirectory;
  }
  if (leftOver) WinInetWrapper::Api().InternetCloseHandle(leftOver);
  return true;
}

void FtpSession::Connect(Result& out, IProgressCallback* cancel) {
  if (!_connection) {
    out = Result::Error();
    return;
  }
  {
    CriticalSectionLock hold(_connection->_sessionLock);
    if (!_held) {
      out = _revoked ? Result::Cancelled() : Result::Error();
      return;
    }
    if (_handle) {
      out = Result::Success();
      return;
    }
  }
  String startDirectory;
  uint32_t stamp = 0;
  HINTERNET handle = _connection->Login(out, cancel, startDirectory, stamp);
  if (!handle) return;
  CriticalSectionLock hold(_connection->_sessionLock);
  _handle = handle;
  _startDirectory = startDirectory;
  // The lock was free during the login, so the lease may have been revoked or the settings
  // changed. The connection gets the handle only if neither happened; a stamp of 4 against 5 now
  // leaves it with this lease.
  if (_held && stamp == _connection->_settingsStamp) {
    _ownsHandle = false;
    _connection->InstallHandle(handle);
    _connection->_startDirectory = startDirectory;
  } else {
    _ownsHandle = true;
  }
}

void FtpSession::DropHandle() {
  if (!_connection) return;
  HINTERNET closing = nullptr;
  {
    CriticalSectionLock hold(_connection->_sessionLock);
    if (!_handle) return;
    // Not owned means held: the handle is still the connection's. It is closed outside the lock:
    // the close says QUIT and waits for the reply, which a stalled server may never send.
    if (!_ownsHandle) _connection->DetachHandle(_handle);
    // Taken out of the field under the lock, so no second call can close the same handle.
    closing = _handle;
    _handle = nullptr;
    _ownsHandle = false;
  }
  if (closing) WinInetWrapper::Api().InternetCloseHandle(closing);
}

void FtpSession::End() {
  if (!_connection) return;
  HINTERNET closing = nullptr;
  {
    CriticalSectionLock hold(_connection->_sessionLock);
    // Only a lease that holds the session clears the holder; one refused as busy leaves the other
    // job's hold alone.
    if (_held) {
      _held = false;
      _connection->_holder = nullptr;
    }
    if (_ownsHandle) closing = _handle;
    _handle = nullptr;
    _ownsHandle = false;
  }
  if (closing) WinInetWrapper::Api().InternetCloseHandle(closing);
}

void FtpSession::Revoke() {
  if (!_connection) return;
  CriticalSectionLock hold(_connection->_sessionLock);
  // Set even when nothing is held, so a later Begin on this lease is refused as cancelled.
  _revoked = true;
  if (!_held) return;
  _held = false;
  _connection->_holder = nullptr;
  if (_handle && !_ownsHandle) {
    // The next job must not inherit a handle this one may still block in.
    _connection->DetachHandle(_handle);
    _ownsHandle = true;
  }
}

HINTERNET FtpSession::Handle_Get() {
  if (!_connection) return nullptr;
  CriticalSectionLock hold(_connection->_sessionLock);
  return _handle;
}

String FtpSession::StartDirectory_Get() {
  if (!_connection) return String();
  CriticalSectionLock hold(_connection->_sessionLock);
  return _startDirectory;
}

bool FtpSession::IsHeld() {
  if (!_connection) return false;
  CriticalSectionLock hold(_connection->_sessionLock);
  return _held;
}
