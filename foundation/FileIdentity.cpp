// File identity by handle. Opening for the attributes alone reaches files that others hold
// without sharing, and folders through FILE_FLAG_BACKUP_SEMANTICS.
#include "foundation/FileIdentity.h"

#include <vector>

#include "foundation/Path.h"
#include "foundation/WineQuirks.h"

namespace {

const DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenForAttributes(const wchar_t* path) {
  return CreateFileW(path, FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

typedef DWORD(WINAPI* FinalPathFn)(HANDLE, LPWSTR, DWORD, DWORD);

}  // namespace

String FinalPathOfHandle(HANDLE handle) {
  String out;
  // Looked up at run time: systems before Vista lack it.
  static const FinalPathFn finalPath = reinterpret_cast<FinalPathFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!finalPath || handle == INVALID_HANDLE_VALUE) return out;
  wchar_t buffer[1024];
  DWORD n = finalPath(handle, buffer, 1024, 0);
  const wchar_t* p = buffer;
  // A longer path: the system gives the room it needs.
  std::vector<wchar_t> big;
  if (n >= 1024) {
    big.resize(n + 1);
    DWORD m = finalPath(handle, big.data(), n + 1, 0);
    n = m <= n ? m : 0;
    p = big.data();
  }
  // Wine answers nothing past about MAX_PATH characters; the handle's name tells there.
  if (n == 0) return RunningOnWine() ? ObjectPathOfHandle(handle) : out;
  if (n >= 4 && wcsncmp(p, L"\\\\?\\", 4) == 0) p += 4;
  out.Assign(p);
  return out;
}

String FinalPathOf(const wchar_t* path) {
  HANDLE h = OpenForAttributes(path);
  if (h == INVALID_HANDLE_VALUE) return String();
  String out = FinalPathOfHandle(h);
  CloseHandle(h);
  return out;
}

bool FileIdentity::Read(Result& out, HANDLE handle) {
  _known = false;
  BY_HANDLE_FILE_INFORMATION info;
  if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) {
    out.FromLastErrorOr(ERROR_INVALID_HANDLE);
    return false;
  }
  _volume = info.dwVolumeSerialNumber;
  _index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  _finalPath = RunningOnWine() ? FinalPathOfHandle(handle) : String();
  _known = true;
  out = Result::Success();
  return true;
}

bool FileIdentity::Read(Result& out, const wchar_t* path) {
  _known = false;
  if (!path || !*path) {
    out = ErrorInvalidArg(L"FileIdentity::Read: path == NULL");
    return false;
  }
  // A bare drive ("C:") names the drive's current folder, not the drive: its root is meant.
  String opened(path);
  if (IsRootOfDrive(path)) AppendBackslash(opened);
  HANDLE h = OpenForAttributes(opened.Ptr());
  if (h == INVALID_HANDLE_VALUE) {
    out.FromLastErrorOr(ERROR_FILE_NOT_FOUND);
    return false;
  }
  bool read = Read(out, h);
  CloseHandle(h);
  return read;
}

FileIdentity FileIdentity::Of(const wchar_t* path) {
  FileIdentity identity;
  Result ignored;
  identity.Read(ignored, path);
  return identity;
}

bool FileIdentity::SameAs(const FileIdentity& other) const {
  if (!_known || !other._known || _volume != other._volume || _index != other._index) return false;
  // Wine makes the volume serial up from the drive letter, and gives 0 where it cannot read the
  // device: two tmpfs drives both read as volume 0, and their roots both as index 1. Its final
  // path maps the Linux path back to one drive, whatever letter opened it, so it tells such
  // items apart and agrees for one item reached through two letters.
  if (RunningOnWine()) return _finalPath.EqualsNoCase(other._finalPath.Text());
  return true;
}

bool FileIdentity::SamePath(const wchar_t* a, const wchar_t* b) {
  FileIdentity first, second;
  Result ignored;
  return first.Read(ignored, a) && second.Read(ignored, b) && first.SameAs(second);
}

bool DeleteFileIfSame(Result& out, const wchar_t* path, const FileIdentity& identity) {
  if (!path || !*path || !identity.IsKnown()) {
    out = ErrorInvalidArg(L"DeleteFileIfSame: no path or no identity");
    return false;
  }
  // A link in the file's place is compared as itself, never as what it points to.
  HANDLE h = CreateFileW(path, DELETE | FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    out.FromLastErrorOr(ERROR_FILE_NOT_FOUND);
    return false;
  }
  FileIdentity now;
  if (!now.Read(out, h) || !now.SameAs(identity)) {
    CloseHandle(h);
    if (out.status == Result::StatusSuccess) {
      out = Result(L"DeleteFileIfSame: another file has taken the name: ");
      out.reasons.Item_Get(0)->text.Append(path);
    }
    return false;
  }
  FILE_DISPOSITION_INFO disposition;
  disposition.DeleteFile = TRUE;
  BOOL marked = SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof(disposition));
  DWORD error = marked ? ERROR_SUCCESS : GetLastError();
  // The file goes when this handle, the last of ours, closes.
  CloseHandle(h);
  if (!marked) {
    out.FromWin32Error(error != ERROR_SUCCESS ? error : ERROR_ACCESS_DENIED);
    return false;
  }
  out = Result::Success();
  return true;
}
