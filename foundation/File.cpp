// Reads and writes are all-or-error: a transfer that moves fewer bytes than asked fails even when
// the system set no error code (a file cut short under a reader, a full disk), so no caller can
// take part of a file for all of it.
#include "foundation/File.h"

namespace {

// An error for a short transfer: the system's error when it has one, else the given code's text,
// else the operation's own words.
void ShortTransfer(Result& out, BOOL callSucceeded, DWORD fallbackCode, const wchar_t* what) {
  DWORD code = callSucceeded ? 0 : GetLastError();
  out.FromWin32Error(code != 0 ? code : fallbackCode);
  if (out.reasons.Count_Get() == 0 || out.reasons[0]->text.IsEmpty()) out = Result(what);
}

}  // namespace

File::~File() { CloseHandleNow(); }

void File::CloseHandleNow() {
  if (Handle != INVALID_HANDLE_VALUE) {
    CloseHandle(Handle);
    Handle = INVALID_HANDLE_VALUE;
  }
  Name.Clear();
}

void File::Open(Result& out, const String& path, uint32_t access, uint32_t shareMode,
                uint32_t creationDisposition) {
  CloseHandleNow();
  Access = access;
  ShareMode = shareMode;
  CreationDisposition = creationDisposition;
  HANDLE h = CreateFileW(path.Text(), access, shareMode, nullptr, creationDisposition, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    out.FromLastErrorOr(ERROR_OPEN_FAILED);
    return;
  }
  Handle = h;
  Name = path;
  out = Result::Success();
}

void File::Write(Result& out, const void* data, uint32_t length) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::Write");
    return;
  }
  DWORD done = 0;
  BOOL ok = WriteFile(Handle, data, length, &done, nullptr);
  if (ok && done == length) {
    out = Result::Success();
    return;
  }
  ShortTransfer(out, ok, ERROR_DISK_FULL, L"File::Write: fewer bytes written than asked");
}

void File::Read(Result& out, void* data, uint32_t length) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::Read");
    return;
  }
  DWORD done = 0;
  BOOL ok = ReadFile(Handle, data, length, &done, nullptr);
  if (ok && done == length) {
    out = Result::Success();
    return;
  }
  ShortTransfer(out, ok, ERROR_HANDLE_EOF, L"File::Read: the file ended before the bytes asked for");
}

uint64_t File::Position_Get() {
  if (!IsOpen()) return 0;
  LARGE_INTEGER zero, pos;
  zero.QuadPart = 0;
  if (!SetFilePointerEx(Handle, zero, &pos, FILE_CURRENT)) return 0;
  return static_cast<uint64_t>(pos.QuadPart);
}

void File::Position_Set(uint64_t position) {
  if (!IsOpen()) return;
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(position);
  SetFilePointerEx(Handle, to, nullptr, FILE_BEGIN);
}

uint64_t File::Size_Get() {
  if (!IsOpen()) return 0;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Handle, &size)) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

void File::Close(Result& out) {
  // The system may still have to write what it held back (a share, a full medium): a close that
  // fails says so, since a caller may take the file for whole on the strength of it.
  BOOL closed = Handle == INVALID_HANDLE_VALUE || CloseHandle(Handle);
  Handle = INVALID_HANDLE_VALUE;
  Name.Clear();
  if (closed) out = Result::Success();
  else out.FromLastErrorOr(ERROR_WRITE_FAULT);
}

void File::SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                        const DateTime* lastWrite) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::SetFileTimes");
    return;
  }
  FILETIME c, a, w;
  // A time before 1601 has no FILETIME; it is refused rather than wrapped into a far future.
  if ((creation && !DateTime::ToFileTime(*creation, c)) || (lastAccess && !DateTime::ToFileTime(*lastAccess, a)) ||
      (lastWrite && !DateTime::ToFileTime(*lastWrite, w))) {
    out = ErrorInvalidArg(L"File::SetFileTimes");
    return;
  }
  if (!SetFileTime(Handle, creation ? &c : nullptr, lastAccess ? &a : nullptr, lastWrite ? &w : nullptr)) {
    out.FromLastError();
    if (out.status == Result::StatusSuccess) out = Result(L"File::SetFileTimes");
    return;
  }
  out = Result::Success();
}

namespace {

typedef BOOL(WINAPI* SetInfoByHandleFn)(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD);

}  // namespace

void File::EndAtPosition(Result& out) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::EndAtPosition");
    return;
  }
  if (SetEndOfFile(Handle)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_WRITE_FAULT);
}

void File::SetAttributes(Result& out, uint32_t attributes) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::SetAttributes");
    return;
  }
  // Looked up at run time: systems before Vista lack it.
  static const SetInfoByHandleFn setInfo = reinterpret_cast<SetInfoByHandleFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetFileInformationByHandle")));
  BOOL ok;
  if (setInfo) {
    FILE_BASIC_INFO basic;
    ZeroMemory(&basic, sizeof(basic));  // times of 0 are left as they are
    basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    ok = setInfo(Handle, FileBasicInfo, &basic, sizeof(basic));
  } else {
    ok = SetFileAttributesW(Name.Text(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
  }
  if (!ok) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    return;
  }
  out = Result::Success();
}

void File::GetFileTimes(Result& out, DateTime* creation, DateTime* lastWrite) {
  if (creation) *creation = DateTime();
  if (lastWrite) *lastWrite = DateTime();
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"File::GetFileTimes");
    return;
  }
  FILETIME c, w;
  if (!GetFileTime(Handle, creation ? &c : nullptr, nullptr, lastWrite ? &w : nullptr)) {
    out.FromLastError();
    if (out.status == Result::StatusSuccess) out = Result(L"File::GetFileTimes");
    return;
  }
  if (creation) *creation = DateTime::FromFileTime(c);
  if (lastWrite) *lastWrite = DateTime::FromFileTime(w);
  out = Result::Success();
}

DateTime File::Time_Get() {
  DateTime t;
  Result r;
  GetFileTimes(r, nullptr, &t);
  return r.status == Result::StatusSuccess ? t : DateTime();
}
