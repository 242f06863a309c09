#include "folders/ftp/FtpFile.h"

#include <climits>
#include <cwctype>
#include <optional>

#include "folders/ftp/FtpTexts.h"
#include "foundation/InetWaitGuard.h"
#include "foundation/InternetHandle.h"
#include "foundation/WinInetWrapper.h"

FtpFile::FtpFile() {}

FtpFile::~FtpFile() {
  Result ignored;
  Close(ignored);
}

DWORD FtpFile::AccessFlags(uint32_t access) {
  // The generic rights may arrive as themselves (GENERIC_READ) or as their file-specific sets.
  DWORD flags = access & (GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
  if ((access & FILE_GENERIC_READ) == FILE_GENERIC_READ) flags |= GENERIC_READ;
  if ((access & FILE_GENERIC_WRITE) == FILE_GENERIC_WRITE) flags |= GENERIC_WRITE;
  if ((access & FILE_GENERIC_EXECUTE) == FILE_GENERIC_EXECUTE) flags |= GENERIC_EXECUTE;
  return flags;
}

void FtpFile::Open(Result& out, FtpConnection* connection, String path, uint32_t access) {
  Result ignored;
  Close(ignored);
  out = Result::Error();
  if (!connection || !connection->IsConnected()) return;
  if (!_ownSession.Begin(out, connection)) return;
  OpenOn(out, _ownSession.Handle_Get(), path, access);
  if (out.status != Result::StatusSuccess) _ownSession.End();
}

void FtpFile::Open(Result& out, FtpSession& session, String path, uint32_t access) {
  Result ignored;
  Close(ignored);
  out = Result::Error();
  if (!session.IsHeld()) return;
  OpenOn(out, session.Handle_Get(), path, access);
}

void FtpFile::OpenOn(Result& out, HINTERNET session, String path, uint32_t access) {
  out = Result::Error();
  _error = 0;
  if (!session) return;
  path.ReplaceChar(L'\\', L'/');
  // The data connection goes to the site's own host only under a guard (InetWaitGuard): an open
  // whose caller stands under none gets one that never gives up.
  std::optional<InetWaitGuard> ownGuard;
  if (!InetWaitGuard::Current()) ownGuard.emplace(nullptr, UINT32_MAX);
  HINTERNET handle = WinInetWrapper::Api().FtpOpenFileW(session, path.Text(), AccessFlags(access),
                                                        FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (!handle) {
    _error = GetLastError();
    InternetFailure(out, _error);
    return;
  }
  _handle = handle;
  wchar_t copy[MAX_PATH + 1] = {};
  DWORD bytes = sizeof copy - sizeof copy[0];
  if (WinInetWrapper::Api().InternetQueryOptionW(handle, INTERNET_OPTION_DATAFILE_NAME, copy, &bytes)) _cacheCopy = copy;
  _writing = (AccessFlags(access) & GENERIC_WRITE) != 0;
  _path = path;
  out = Result::Success();
}

void FtpFile::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (!_handle) {
    out = ErrorObjectNotCreated(L"FtpFile::Read");
    return;
  }
  out = Result::Success();
  unsigned char* p = static_cast<unsigned char*>(data);
  // WinINet hands over what has arrived; the caller asked for a count, so read on until it or
  // the end of the file.
  while (delivered < length) {
    DWORD got = 0;
    if (!WinInetWrapper::Api().InternetReadFile(_handle, p + delivered, length - delivered, &got)) {
      _error = GetLastError();
      InternetFailure(out, _error);
      return;
    }
    if (got == 0) break;
    delivered += got;
    _position += got;
  }
}

void FtpFile::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
}

void FtpFile::Write(Result& out, const void* data, uint32_t length) {
  if (!_handle) {
    out = ErrorObjectNotCreated(L"FtpFile::Write");
    return;
  }
  out = Result::Success();
  const unsigned char* p = static_cast<const unsigned char*>(data);
  uint32_t done = 0;
  while (done < length) {
    DWORD wrote = 0;
    if (!WinInetWrapper::Api().InternetWriteFile(_handle, p + done, length - done, &wrote) || wrote == 0) {
      _error = GetLastError();
      InternetFailure(out, _error ? _error : ERROR_INTERNET_CONNECTION_ABORTED);
      return;
    }
    done += wrote;
    _position += wrote;
  }
}

void FtpFile::Position_Set(uint64_t position) {
  if (!_handle) return;
  WinInetWrapper::Api().InternetSetFilePointer(_handle, static_cast<LONG>(position & 0xFFFFFFFFu), nullptr,
                                               FILE_BEGIN, 0);
  _position = position & 0xFFFFFFFFu;
}

uint64_t FtpFile::Size_Get() {
  if (!_handle) return 0;
  if (!_sizeKnown) {
    DWORD high = 0;
    DWORD low = WinInetWrapper::Api().FtpGetFileSize(_handle, &high);
    _size = low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR ? 0 : (static_cast<uint64_t>(high) << 32) | low;
    _sizeKnown = true;
  }
  return _size;
}

int FtpFile::ReplyCode(const String& reply) {
  int code = 0;
  const wchar_t* p = reply.Text();
  while (*p) {
    const wchar_t* line = p;
    while (*p && *p != L'\r' && *p != L'\n') ++p;
    if (p - line >= 3 && iswdigit(line[0]) && iswdigit(line[1]) && iswdigit(line[2]) &&
        (p - line == 3 || line[3] == L' ' || line[3] == L'-'))
      code = (line[0] - L'0') * 100 + (line[1] - L'0') * 10 + (line[2] - L'0');
    while (*p == L'\r' || *p == L'\n') ++p;
  }
  return code;
}

const wchar_t* FtpFile::LastLineValue(const String& reply) {
  const wchar_t* line = reply.Text();
  for (const wchar_t* p = line; *p; ++p)
    if ((*p == L'\r' || *p == L'\n') && p[1] && p[1] != L'\r' && p[1] != L'\n') line = p + 1;
  if (wcslen(line) < 4) return nullptr;
  const wchar_t* p = line + 3;
  while (*p == L' ') ++p;
  return p;
}

bool FtpFile::SizeFromReply(const String& reply, uint64_t& size) {
  if (ReplyCode(reply) != 213) return false;
  const wchar_t* p = LastLineValue(reply);
  if (!p || !iswdigit(*p)) return false;
  uint64_t value = 0;
  for (; iswdigit(*p); ++p) {
    if (value > (UINT64_MAX - 9) / 10) return false;
    value = value * 10 + static_cast<uint64_t>(*p - L'0');
  }
  if (*p && *p != L' ' && *p != L'\r' && *p != L'\n') return false;
  size = value;
  return true;
}

int FtpFile::AskAboutPath(FtpSession& session, const wchar_t* verb, String path, String& reply) {
  reply.Clear();
  HINTERNET handle = session.IsHeld() ? session.Handle_Get() : nullptr;
  if (!handle) return 0;
  // The name comes from the server's listing or the user: a control character in it could end
  // the command and start another one.
  for (const wchar_t* p = path.Text(); *p; ++p)
    if (*p < L' ' || *p == 0x7F) return 0;
  path.ReplaceChar(L'\\', L'/');
  // Servers refuse SIZE in ASCII mode; WinINet sets the type again for each transfer.
  auto& api = WinInetWrapper::Api();
  if (!api.FtpCommandW(handle, FALSE, FTP_TRANSFER_TYPE_BINARY, L"TYPE I", 0, nullptr)) return 0;
  String command(verb);
  command.Append(L" ");
  command.Append(path.Text());
  // WinINet fails the call for a 4xx or 5xx reply too: then the reply is the server's answer.
  // Any other failure left no reply of this command.
  if (!api.FtpCommandW(handle, FALSE, FTP_TRANSFER_TYPE_BINARY, command.Text(), 0, nullptr) &&
      GetLastError() != ERROR_INTERNET_EXTENDED_ERROR)
    return 0;
  reply = InternetResponseText();
  return ReplyCode(reply);
}

bool FtpFile::RemoteSize(FtpSession& session, String path, uint64_t& size) {
  String reply;
  return AskAboutPath(session, L"SIZE", path, reply) == 213 && SizeFromReply(reply, size);
}

void FtpFile::Close(Result& out) {
  out = Result::Success();
  if (_handle) {
    // For a file being written the server confirms the stored file only now. WinINet answers
    // TRUE after "426 transfer aborted" as well (Wine 8 does), so the reply decides.
    BOOL closed = WinInetWrapper::Api().InternetCloseHandle(_handle);
    DWORD code = closed ? 0 : GetLastError();
    _handle = nullptr;
    if (!_cacheCopy.IsEmpty()) DeleteFileW(_cacheCopy.Text());
    if (!closed) {
      _error = code;
      InternetFailure(out, _error);
    } else {
      // A download's end is the server's word as well: "426" after the last byte means the
      // server itself does not vouch for what it sent. Only a refusal counts there; a reply that
      // is no 2xx confirms no upload.
      String reply = InternetResponseText();
      int replyCode = ReplyCode(reply);
      bool strict = _writing || _confirmEnd;
      bool refused = strict ? replyCode < 200 || replyCode > 299 : replyCode >= 400;
      if (refused) {
        _error = ERROR_INTERNET_EXTENDED_ERROR;
        out = Result((_writing ? FtpTexts::UploadNotConfirmed : FtpTexts::DownloadNotConfirmed).Fill({_path}).Ptr());
        if (!reply.IsEmpty()) out.AddReason(reply.Text());
      }
    }
  }
  _writing = false;
  _confirmEnd = false;
  _ownSession.End();
  _path.Clear();
  _cacheCopy.Clear();
  _size = 0;
  _sizeKnown = false;
  _position = 0;
}
