#include "folders/ftp/FtpConnection.h"

#include "foundation/CryptManager.h"
#include "foundation/InternetHandle.h"

FtpConnection::FtpConnection() {}

FtpConnection::~FtpConnection() { WipePassword(_password); }

String FtpConnection::NormalizeStartDirectory(const String& text) {
  String dir(text);
  dir.TrimAny(L"\\/ \t");
  if (!dir.IsEmpty()) dir.InsertText(0, L"/");
  return dir;
}

void FtpConnection::Connect(Result& out, IProgressCallback* cancel) {
  out = Result::Success();
  _startDirectory.Clear();
  // A login cut off by the server (a restart, an idle limit) is tried once more before it counts.
  for (int attempt = 0; attempt < 2; ++attempt) {
    InetConnection::Connect(out, _host, _port, _userName, _password, INTERNET_SERVICE_FTP, cancel);
    if (out.status == Result::StatusSuccess || out.status == Result::StatusCancelled) break;
    if (!IsLostConnection(ConnectError_Get())) break;
  }
  if (out.status != Result::StatusSuccess) return;
  String current;
  Result dirResult;
  GetCurrentDirectory(current, dirResult);
  if (dirResult.status == Result::StatusSuccess) _startDirectory = NormalizeStartDirectory(current);
}

void FtpConnection::GetCurrentDirectory(String& text, Result& out) {
  text.Clear();
  HINTERNET handle = Handle_Get();
  if (!handle) {
    out = ErrorObjectNotCreated(L"");
    return;
  }
  wchar_t buffer[260] = {0};
  DWORD length = 260;
  if (FtpGetCurrentDirectoryW(handle, buffer, &length)) {
    text.Assign(buffer);
    out = Result::Success();
  } else {
    out.FromInternetResponse();
  }
}

void FtpConnection::SettingChanged() { Disconnect(); }

void FtpConnection::Host_Set(const String& value) {
  if (_host.Equals(value.Ptr())) return;
  _host = value;
  SettingChanged();
}

void FtpConnection::UserName_Set(const String& value) {
  if (_userName.Equals(value.Ptr())) return;
  _userName = value;
  SettingChanged();
}

void FtpConnection::Password_Set(const String& value) {
  if (_password.Equals(value.Ptr())) return;
  WipePassword(_password);
  _password = value;
  SettingChanged();
}

void FtpConnection::Port_Set(uint16_t value) {
  if (_port == value) return;
  _port = value;
  SettingChanged();
}

void FtpConnection::Anonymous_Set(bool value) {
  if (_anonymous == value) return;
  _anonymous = value;
  SettingChanged();
}

void FtpConnection::Assign(const FtpConnection& other) {
  Host_Set(other._host);
  Port_Set(other._port);
  UserName_Set(other._userName);
  Password_Set(other._password);
  Anonymous_Set(other._anonymous);
}

bool FtpConnection::BeginSession(Result& out) {
  bool expected = false;
  if (_busy.compare_exchange_strong(expected, true)) return true;
  String text(L"The connection to the FTP server ");
  text.Append(Description_Get());
  text.Append(L" is busy with another listing or transfer; try again when it has finished");
  out = Result(text.Ptr());
  return false;
}

void FtpConnection::EndSession() { _busy.store(false); }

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

String FtpConnection::Description_Get() const {
  String text(_host);
  text.Append(L":");
  text.Append(IntToString(_port));
  return text;
}
