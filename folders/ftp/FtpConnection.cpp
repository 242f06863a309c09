/*
 * Keeps one site's login settings together with the state of its FTP control connection, and
 * performs the logins. A setter stores a changed value under the session lock, raises the settings
 * stamp and then lets go of the handle through Close. Login copies the settings and their stamp
 * under the same lock and talks to the server from the copies, so no setter has to wait for the
 * network. The stamp returned with the handle tells which settings that login used. A handle in
 * use by a job is passed to it by Close rather than closed under it.
 */
#include "folders/ftp/FtpConnection.h"

#include "folders/ftp/FtpSession.h"
#include "foundation/CryptManager.h"
#include "foundation/InternetHandle.h"
#include "foundation/WinInetWrapper.h"

FtpConnection::FtpConnection() {}

FtpConnection::~FtpConnection() { WipePassword(_password); }

// "\pub\files\" is trimmed to "pub\files" and becomes "/pub\files": separators inside the text
// stay as they are. "/" is trimmed to nothing and stays empty, the form for the server's root.
String FtpConnection::NormalizeStartDirectory(const String& text) {
  String dir(text);
  dir.TrimAny(L"\\/ \t");
  if (!dir.IsEmpty()) dir.InsertText(0, L"/");
  return dir;
}

void FtpConnection::Connect(Result& out, IProgressCallback* cancel) {
  out = Result::Success();
  FtpSession session(this);
  if (!session.Begin(out)) return;
  // The old handle has to go first, so that the session logs in anew with the present settings.
  session.DropHandle();
  session.Connect(out, cancel);
}

HINTERNET FtpConnection::Login(Result& out, IProgressCallback* cancel, String& startDirectory,
                               uint32_t& settingsStamp) {
  String host, userName, password;
  int port;
  {
    // Settings and stamp are read in one hold of the lock; otherwise a setter in between could
    // leave the stamp describing other settings than those used.
    CriticalSectionLock hold(_sessionLock);
    host = _host;
    userName = _userName;
    password = _password;
    port = _port;
    settingsStamp = _settingsStamp;
  }
  out = Result::Success();
  startDirectory.Clear();
  // Cut to 16 bits the number would dial another port (70000 is 4464). 0 is WinINet's default.
  if (port < 0 || port > 65535) {
    String text(L"Port %s is not valid: use 1 to 65535.");
    text.ReplaceFirstS(IntToString(port).Text());
    out = Result(text.Text());
    WipePassword(password);
    return nullptr;
  }
  HINTERNET handle = nullptr;
  // A login cut off by the server (a restart, an idle limit) is tried once more before it counts.
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD error = 0;
    handle = InetConnection::Login(out, error, host, static_cast<uint16_t>(port), userName, password, INTERNET_SERVICE_FTP, cancel);
    // Success and a cancel both end the loop, and so does an error that is not a lost connection,
    // such as a refused password. If the second attempt fails too, its result is the one reported.
    if (out.status == Result::StatusSuccess || out.status == Result::StatusCancelled) break;
    if (!IsLostConnection(error)) break;
  }
  // Not before this point, since the second attempt needs the password as well.
  WipePassword(password);
  if (out.status != Result::StatusSuccess || !handle) return handle;
  String current;
  // A separate result, so that a server which does not tell its directory still counts as logged
  // in; the start directory then stays empty.
  Result dirResult;
  GetCurrentDirectory(handle, current, dirResult);
  if (dirResult.status == Result::StatusSuccess) startDirectory = NormalizeStartDirectory(current);
  return handle;
}

void FtpConnection::GetCurrentDirectory(String& text, Result& out) { GetCurrentDirectory(Handle_Get(), text, out); }

void FtpConnection::GetCurrentDirectory(HINTERNET session, String& text, Result& out) {
  text.Clear();
  if (!session) {
    out = ErrorObjectNotCreated(L"");
    return;
  }
  wchar_t buffer[260] = {0};
  DWORD length = 260;
  if (WinInetWrapper::Api().FtpGetCurrentDirectoryW(session, buffer, &length)) {
    text.Assign(buffer);
    out = Result::Success();
  } else {
    out.FromInternetResponse();
  }
}

String FtpConnection::ServerName_Get() {
  CriticalSectionLock hold(_sessionLock);
  return _host;
}

uint32_t FtpConnection::DataTimeout_Get() {
  CriticalSectionLock hold(_sessionLock);
  return _dataTimeout;
}

void FtpConnection::DataTimeout_Set(uint32_t milliseconds) {
  CriticalSectionLock hold(_sessionLock);
  _dataTimeout = milliseconds;
}

String FtpConnection::StartDirectory_Get() {
  CriticalSectionLock hold(_sessionLock);
  return _startDirectory;
}

// If the job holding the session uses the current handle without owning it, the connection forgets
// the handle and the job becomes its owner. In every other case the handle is detached and closed
// here, after the lock is released, so that nobody waits for WinINet to get at the settings. A
// second call finds no handle and closes nothing.
void FtpConnection::Close() {
  HINTERNET closing = nullptr;
  {
    CriticalSectionLock hold(_sessionLock);
    HINTERNET current = Handle_Get();
    if (_holder && current && _holder->_handle == current && !_holder->_ownsHandle) {
      // The job may be in the middle of a call on it: the handle becomes the job's own.
      DetachHandle();
      _holder->_ownsHandle = true;
    } else {
      closing = DetachHandle();
    }
  }
  if (closing) WinInetWrapper::Api().InternetCloseHandle(closing);
}

bool FtpConnection::SessionBusy_Get() {
  CriticalSectionLock hold(_sessionLock);
  return _holder != nullptr;
}

void FtpConnection::SettingChanged() { ++_settingsStamp; }

// The pattern of all the setters: an equal value returns early and leaves the connection open, and
// Close runs only after the inner block has released the lock.
void FtpConnection::Host_Set(const String& value) {
  {
    CriticalSectionLock hold(_sessionLock);
    if (_host.Equals(value.Ptr())) return;
    _host = value;
    SettingChanged();
  }
  Close();
}

void FtpConnection::UserName_Set(const String& value) {
  {
    CriticalSectionLock hold(_sessionLock);
    if (_userName.Equals(value.Ptr())) return;
    _userName = value;
    SettingChanged();
  }
  Close();
}

void FtpConnection::Password_Set(const String& value) {
  {
    CriticalSectionLock hold(_sessionLock);
    if (_password.Equals(value.Ptr())) return;
    // The old text is wiped before the assignment replaces it, as afterwards it could no longer be
    // reached.
    WipePassword(_password);
    _password = value;
    SettingChanged();
  }
  Close();
}

void FtpConnection::Port_Set(int value) {
  {
    CriticalSectionLock hold(_sessionLock);
    if (_port == value) return;
    _port = value;
    SettingChanged();
  }
  Close();
}

void FtpConnection::Anonymous_Set(bool value) {
  {
    CriticalSectionLock hold(_sessionLock);
    if (_anonymous == value) return;
    _anonymous = value;
    SettingChanged();
  }
  Close();
}

// Several differing settings call Close several times, but only the first call finds a handle. The
// data time-out is not copied.
void FtpConnection::Assign(const FtpConnection& other) {
  Host_Set(other._host);
  Port_Set(other._port);
  UserName_Set(other._userName);
  Password_Set(other._password);
  Anonymous_Set(other._anonymous);
}

// Decides whether Login makes its second attempt and whether a file stream opens a read again.
// Codes not listed are final.
bool FtpConnection::IsLostConnection(DWORD code) {
  switch (code) {
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
    case ERROR_FTP_DROPPED:
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE:
    case ERROR_INVALID_HANDLE:
    case ERROR_INTERNET_INVALID_OPERATION:
    // Wine passes the socket's own errors through.
    case 10053:  // WSAECONNABORTED
    case 10054:  // WSAECONNRESET
    case 10057:  // WSAENOTCONN
    case 10058:  // WSAESHUTDOWN
      return true;
    default:
      return false;
  }
}

// Takes no lock itself: the caller must hold the session lock, as Description_Get does. Host
// "files" and port 21 give "files:21".
String FtpConnection::DescriptionLocked() const {
  String text(_host);
  text.Append(L":");
  text.Append(IntToString(_port));
  return text;
}

String FtpConnection::Description_Get() {
  CriticalSectionLock hold(_sessionLock);
  return DescriptionLocked();
}
