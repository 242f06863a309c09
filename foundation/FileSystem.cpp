#include "foundation/FileSystem.h"

#include <shellapi.h>

#include <atomic>
#include <cwchar>

#include "foundation/FileLinks.h"
#include "foundation/FileDirInfo.h"
#include "foundation/FileEnumerator.h"
#include "foundation/FileIdentity.h"
#include "foundation/HeapedBox.h"
#include "foundation/Path.h"
#include "foundation/WineQuirks.h"

// The Win32 calls of the same names are macros (DeleteFile is DeleteFileW, ...) that also rename
// this class's members, so inside the class the system's functions are always called with "::".

namespace {

String SystemText(UINT (WINAPI *get)(LPWSTR, UINT)) {
  wchar_t buf[MAX_PATH + 1];
  UINT n = get(buf, MAX_PATH);
  String s;
  if (n > 0 && n < MAX_PATH) s.Assign(static_cast<int>(n), buf);
  return s;
}

bool IsEmptyPath(const wchar_t* path) { return !path || !*path; }

// While it stands, every dialog the calling thread would open is refused: during a call to the
// recycle bin that can only be the shell's warning that the item would be deleted for good (the
// call asks nothing else), and refusing it aborts the call with nothing deleted. Where the shell
// shows that warning on a thread of its own, it reaches the user, who answers it.
class ShellWarningRefuser {
public:
  ShellWarningRefuser() {
    Refused() = false;
    _hook = ::SetWindowsHookExW(WH_CBT, OnCbt, nullptr, ::GetCurrentThreadId());
  }
  ~ShellWarningRefuser() {
    if (_hook) ::UnhookWindowsHookEx(_hook);
  }
  ShellWarningRefuser(const ShellWarningRefuser&) = delete;
  ShellWarningRefuser& operator=(const ShellWarningRefuser&) = delete;
  bool Refused_Get() const { return Refused(); }

private:
  static bool& Refused() {
    static thread_local bool refused = false;
    return refused;
  }
  static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      const wchar_t* cls = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
      bool dialog = IS_INTRESOURCE(cls) ? LOWORD(reinterpret_cast<ULONG_PTR>(cls)) == 0x8002 : cls && wcscmp(cls, L"#32770") == 0;
      if (dialog) {
        Refused() = true;
        return 1;  // not created: the shell takes it as "No"
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK _hook = nullptr;
};

// Whether the volume of path keeps a recycle bin at all: Windows keeps none on shares and
// removable media, where its shell would delete for good. A volume with a bin may still refuse an
// item (too big, a bin that is off): the shell's warning tells that.
bool VolumeHasRecycleBin(const wchar_t* path) {
  wchar_t root[MAX_PATH + 1] = {};
  if (!::GetVolumePathNameW(path, root, MAX_PATH)) return true;  // the call itself will tell
  switch (::GetDriveTypeW(root)) {
    case DRIVE_REMOTE:
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM:
    case DRIVE_RAMDISK:
      return false;
    default:
      return true;
  }
}

// The identity of the entry at path itself, a link not followed; unknown when it does not open.
FileIdentity EntryIdentity(const wchar_t* path) {
  FileIdentity identity;
  HANDLE h = ::CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return identity;
  Result ignored;
  identity.Read(ignored, h);
  ::CloseHandle(h);
  return identity;
}

// Whether the item of identity (read before a call that may have taken it away) still stands at
// path: the same entry, never another that the path reaches now. Under Wine a lookup of "D" finds
// d beside it once D is gone, and d is no trace of D. Where an identity cannot be read, the
// folder's listing of the exact name tells.
bool SameEntryAt(const wchar_t* path, const FileIdentity& identity) {
  if (identity.IsKnown()) {
    FileIdentity now = EntryIdentity(path);
    if (now.IsKnown()) return now.SameAs(identity);
  }
  return IsListedAsNamed(path);
}

// Whether something holds the item at path (of identity) open without letting it be deleted. The
// bin's move is then refused as a deletion would be, and the shell answers as it does for an item
// its bin cannot take (under Wine with the same warning): the item is in use, and once it is let
// go the bin takes it. Only a refusal of sharing counts, and only for the item itself (not a case
// twin the path reaches); any other failure to open is left to the call itself.
bool HeldAgainstDeletion(const wchar_t* path, const FileIdentity& identity) {
  HANDLE h = ::CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    ::CloseHandle(h);
    return false;
  }
  DWORD error = ::GetLastError();
  return (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) && SameEntryAt(path, identity);
}

void NotRecycled(Result& out, const wchar_t* path) {
  out = Result(L"FileSystem::DeleteFile: the recycle bin cannot take \"");
  out.reasons.Item_Get(0)->text.Append(path);
  out.reasons.Item_Get(0)->text.Append(L"\"");
  out.status = Result::StatusCancelled;
}

// An item the bin did not take: in use (the sharing violation, which a deletion for good would
// meet as well), else beyond the bin (NotRecycled).
void NotRecycledUnlessInUse(Result& out, const wchar_t* path, const FileIdentity& identity) {
  if (HeldAgainstDeletion(path, identity)) out.FromWin32Error(ERROR_SHARING_VIOLATION, path);
  else NotRecycled(out, path);
}

// Codes that SHFileOperationW returns are its own: below 0x71 they are the system's error codes,
// above they are the shell's DE_ values, which the system has no text for.
void FromShellDeleteCode(Result& out, int code, const wchar_t* path) {
  if (code > 0 && code < 0x71) {
    out.FromWin32Error(static_cast<DWORD>(code));
    if (out.status == Result::StatusSuccess) out = Result(L"");
  } else {
    out = Result(L"");
  }
  String text(L"FileSystem::DeleteFile: the shell could not delete \"");
  text.Append(path);
  text.Append(L"\" (code ");
  String num;
  num.AssignUInt64(static_cast<uint32_t>(code), 10);
  text.Append(num);
  text.Append(L")");
  ErrorReason* first = out.reasons.Item_Get(0);
  if (first->text.IsEmpty()) first->text = text;
  else out.AddReason(text.Text());
}

}  // namespace

FileSystem::FileSystem()
    : SystemFolder(SystemText(&::GetSystemDirectoryW)), WindowsFolder(SystemText(&::GetWindowsDirectoryW)) {
  Shell32Path = SystemFolder;
  Shell32Path.Append(L"\\shell32.dll");
}

uint32_t PathAttributes(const wchar_t* path) {
  if (IsEmptyPath(path)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attrs = ::GetFileAttributesW(path);
  if (attrs != INVALID_FILE_ATTRIBUTES) return attrs;
  WIN32_FIND_DATAW fd;
  HANDLE h = ::FindFirstFileW(path, &fd);
  if (h == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  ::FindClose(h);
  return fd.dwFileAttributes;
}

namespace {

// The name the directory lists for path (its letter case as stored); empty when not found. Where
// the exact name is there Wine lists it, else an entry it matches without regard to case.
String ListedName(const wchar_t* path) {
  String name;
  WIN32_FIND_DATAW fd;
  HANDLE h = ::FindFirstFileW(path, &fd);
  if (h == INVALID_HANDLE_VALUE) return name;
  ::FindClose(h);
  name.Assign(fd.cFileName);
  return name;
}

// The last name of path (given) and the name its folder lists for it (listed, empty when not
// found); false when path has no last name.
bool GivenAndListed(const wchar_t* path, String& given, String& listed) {
  if (IsEmptyPath(path) || !ExtractFileName(given, path) || given.IsEmpty()) return false;
  listed = ListedName(path);
  return true;
}

// ReachesAnotherSpelling, with the name the folder lists in listed.
bool ReachesAnotherSpelling(const wchar_t* path, String& listed) {
  String given;
  return GivenAndListed(path, given, listed) && !listed.IsEmpty() && !listed.Equals(given.Text());
}

// True, with the refusal in out, where names are found without regard to case and the folder
// lists the entry that path reaches under another spelling: the entry named may be gone and the
// one reached its twin. False, out untouched, for the exact name and for nothing there.
bool RefuseOtherSpelling(Result& out, const wchar_t* path) {
  String listed;
  if (!LinksUnsafeToRemove() || !ReachesAnotherSpelling(path, listed)) return false;
  out = Result(L"The file system keeps its name as \"");
  out.reasons.Item_Get(0)->text.Append(listed);
  out.reasons.Item_Get(0)->text.Append(L"\", and the entry reached by the name given may be another: ");
  out.reasons.Item_Get(0)->text.Append(path);
  return true;
}

}  // namespace

bool IsListedAsNamed(const wchar_t* path) {
  String given, listed;
  return GivenAndListed(path, given, listed) && listed.Equals(given.Text());
}

bool ReachesAnotherSpelling(const wchar_t* path) {
  String listed;
  return ReachesAnotherSpelling(path, listed);
}

bool FileSystem::Exists(const wchar_t* path) const { return PathAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool PathIsFile(const wchar_t* path) {
  uint32_t attrs = PathAttributes(path);
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

String NextTempFileName() {
  // Started from the process id and the clock, so two programs writing in one folder rarely try
  // the same names; each call takes the next number.
  static std::atomic<uint32_t> next{(::GetCurrentProcessId() << 16) ^ ::GetTickCount()};
  String number;
  number.AssignUInt64(next.fetch_add(1), 16);
  String name(L"~korv");
  name.Append(number);
  name.Append(L".tmp");
  return name;
}

String FreeTempPathIn(const wchar_t* folderPath) {
  for (;;) {
    String path = CombinePath(folderPath ? folderPath : L"", NextTempFileName().Text());
    if (PathAttributes(path.Text()) == INVALID_FILE_ATTRIBUTES) return path;
  }
}

bool FileSystem::FileExists(const wchar_t* path) const { return PathIsFile(path); }

void FileSystem::DeleteFile(Result& out, const wchar_t* path, bool toRecycleBin, bool clearReadOnly) {
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::DeleteFile: psFilePath == NULL");
    return;
  }
  // A plain deletion checks and deletes through one handle; the read-only bit is cleared only after
  // the check (on a link it would be the target's), so that case takes the way below. A directory,
  // a link to one as well, does not open that way and goes below too.
  if (!toRecycleBin && !clearReadOnly && DeleteFileUnlessLink(out, path)) return;
  // Where the system would delete (or recycle) a link's target in its place, the link stays, and
  // so does an entry the check cannot tell from a link.
  if (RefuseUnlessPlain(out, path, LinkAction::Remove)) return;
  if (clearReadOnly) {
    Result r;
    uint32_t attrs = 0;
    GetFileDirAttributes(r, path, attrs);
    if (r.status == Result::StatusSuccess && (attrs & FILE_ATTRIBUTE_READONLY))
      ModifyFileDirAttributes(r, path, 0, FILE_ATTRIBUTE_READONLY);
  }
  if (toRecycleBin) {
    // The item handed to the bin, for the questions after the call: is it still there?
    FileIdentity item = EntryIdentity(path);
    // The shell's file operation takes names of up to MAX_PATH characters only; Wine's overruns its
    // buffer on a longer one and brings the whole process down. The bin cannot take such an item.
    if (!VolumeHasRecycleBin(path) || std::wcslen(path) >= MAX_PATH) {
      NotRecycledUnlessInUse(out, path, item);
      return;
    }
    // A list of one name: the path followed by two zero characters.
    String from(path);
    const wchar_t zero = 0;
    from.Append(1, &zero);  // the string's own terminator is the second zero
    SHFILEOPSTRUCTW op;
    ZeroMemory(&op, sizeof(op));
    op.wFunc = FO_DELETE;
    op.pFrom = from.Text();
    // "No confirmation" alone lets the shell delete for good what its bin cannot take (a folder on
    // another file system under Wine, a share or a removable disk on Windows), walking into any
    // link in a folder. With the warning wanted, it asks first; that question is refused below,
    // which aborts the call with the item in place.
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI |
                FOF_NORECURSION | FOF_NO_CONNECTED_ELEMENTS | FOF_NORECURSEREPARSE | FOF_WANTNUKEWARNING;
    // The return value is the shell's own code (not the last error): any non-zero value, and an
    // operation the shell aborted, is a failure.
    int code = 0;
    bool refused = false;
    {
      ShellWarningRefuser refuser;
      code = ::SHFileOperationW(&op);
      refused = refuser.Refused_Get();
    }
    if ((refused || op.fAnyOperationsAborted) && SameEntryAt(path, item)) {
      // The shell's warning does not tell why; asked only after a refusal, the opening costs
      // nothing where the bin takes the item. (Should the holder let go between the call and the
      // opening, the item counts as beyond the bin: the user is asked, and nothing goes without Yes.)
      NotRecycledUnlessInUse(out, path, item);
      return;
    }
    if (code != 0) {
      FromShellDeleteCode(out, code, path);
      return;
    }
    if (op.fAnyOperationsAborted) {
      out = Result(L"FileSystem::DeleteFile: the deletion was aborted: ");
      out.reasons.Item_Get(0)->text.Append(path);
      return;
    }
    // Wine's bin answers success and leaves an item whose long name it already holds: the item
    // still there went nowhere, and the user is asked as for any item the bin did not take.
    if (SameEntryAt(path, item)) {
      NotRecycledUnlessInUse(out, path, item);
      return;
    }
    out = Result::Success();
    return;
  }
  if (::DeleteFileW(path)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_ACCESS_DENIED);
}

namespace {

// A rename on one volume, never a copy: across volumes it fails (ERROR_NOT_SAME_DEVICE), so that
// a caller that must copy does it itself, cancellable and verified. MoveFileW would copy there,
// beyond any cancel, and on a full disk Wine's leaves a partial target behind.
bool RenameOnVolume(const wchar_t* from, const wchar_t* to) { return ::MoveFileExW(from, to, 0) != FALSE; }

// existing and wanted name one item and differ in the letter case of its name only. Wine's
// MoveFileExW answers TRUE to such a rename and changes nothing; Windows renames. So the direct
// rename is tried, its outcome checked in the listing, and when the name did not change the
// item goes through a free temporary name in the same folder. Any failure puts the original
// name back.
void RenameCaseOnly(Result& out, const wchar_t* existing, const wchar_t* wanted) {
  String wantedName;
  ExtractFileName(wantedName, wanted);
  if (!RenameOnVolume(existing, wanted)) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    return;
  }
  if (ListedName(wanted).Equals(wantedName.Text())) {
    out = Result::Success();
    return;
  }
  String temp = FreeTempPathIn(GetParentDir(existing).Text());
  if (!RenameOnVolume(existing, temp.Text())) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    return;
  }
  if (!RenameOnVolume(temp.Text(), wanted)) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    ::MoveFileExW(temp.Text(), existing, 0);
    return;
  }
  if (!ListedName(wanted).Equals(wantedName.Text())) {
    ::MoveFileExW(wanted, temp.Text(), 0);
    ::MoveFileExW(temp.Text(), existing, 0);
    out = Result(L"FileSystem::MoveFile: the system kept the old letter case of ");
    out.reasons.Item_Get(0)->text.Append(existing);
    return;
  }
  out = Result::Success();
}

}  // namespace

void FileSystem::MoveFile(Result& out, const wchar_t* existingPath, const wchar_t* newPath) {
  // Where the system would rename a link's target in its place, the link stays, and so does an
  // entry the check cannot tell from a link.
  if (!IsEmptyPath(existingPath) && RefuseUnlessPlain(out, existingPath, LinkAction::Move)) return;
  if (!IsEmptyPath(existingPath) && !IsEmptyPath(newPath)) {
    String from(existingPath), fromName, toName;
    ExtractFileName(fromName, existingPath);
    ExtractFileName(toName, newPath);
    if (from.EqualsNoCase(newPath) && !fromName.Equals(toName.Text())) {
      RenameCaseOnly(out, existingPath, newPath);
      return;
    }
  }
  if (RenameOnVolume(existingPath, newPath)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_ACCESS_DENIED);
}

void FileSystem::ReplaceFile(Result& out, const wchar_t* pathToReplace, const wchar_t* replacementPath) {
  if (RefuseReplacingLink(out, pathToReplace)) return;
  if (ReplaceFileLeavingNoTrace(pathToReplace, replacementPath))
    out = Result::Success();
  else
    out.FromLastErrorOr(ERROR_UNABLE_TO_REMOVE_REPLACED);
}

void FileSystem::RemoveDirectory(Result& out, const wchar_t* path) {
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::RemoveDirectory: psDirPath == NULL");
    return;
  }
  DWORD attrs = ::GetFileAttributesW(path);
  if (IsLinkAttributes(attrs)) {
    RemoveLink(out, path, attrs);
    return;
  }
  // "empty." would remove "empty" beside it, and "D" its twin d once D is gone.
  if (RefuseTrimmedNames(out, path) || RefuseOtherSpelling(out, path)) return;
  if (::RemoveDirectoryW(path)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_DIR_NOT_EMPTY);
}

void FileSystem::CreateDirectory(Result& out, const wchar_t* path) {
  if (::CreateDirectoryW(path, nullptr)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_PATH_NOT_FOUND);
}

void FileSystem::GetFileDirAttributes(Result& out, const wchar_t* path, uint32_t& attributes) {
  attributes = INVALID_FILE_ATTRIBUTES;
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::GetFileDirAttributes: psPath == NULL");
    return;
  }
  DWORD attrs = ::GetFileAttributesW(path);
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    out.FromLastErrorOr(ERROR_FILE_NOT_FOUND);
    return;
  }
  attributes = attrs;
  out = Result::Success();
}

void FileSystem::SetFileDirAttributes(Result& out, const wchar_t* path, uint32_t attributes) {
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::SetFileDirAttributes: psPath == NULL");
    return;
  }
  if (::SetFileAttributesW(path, attributes)) out = Result::Success();
  else out.FromLastErrorOr(ERROR_ACCESS_DENIED);
}

void FileSystem::ModifyFileDirAttributes(Result& out, const wchar_t* path, uint32_t bitsToSet,
                                         uint32_t bitsToClear) {
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::ModifyFileDirAttributes: psPath == NULL");
    return;
  }
  uint32_t attrs = 0;
  GetFileDirAttributes(out, path, attrs);
  if (out.status != Result::StatusSuccess) return;
  SetFileDirAttributes(out, path, (attrs | bitsToSet) & ~bitsToClear);
}

void FileSystem::SetFileDirTimes(Result& out, const wchar_t* path, const DateTime* creation,
                                 const DateTime* lastAccess, const DateTime* lastWrite) {
  if (IsEmptyPath(path)) {
    out = ErrorInvalidArg(L"FileSystem::SetFileDirTimes: psPath == NULL");
    return;
  }
  if (!Exists(path)) {
    out = Result(L"FileSystem::SetFileDirTimes: file or dir doesn't exist");
    return;
  }
  FILETIME times[3];
  const DateTime* given[3] = {creation, lastAccess, lastWrite};
  for (int i = 0; i < 3; ++i) {
    // A time before 1601 has no FILETIME: setting it would store a wrong date.
    if (given[i] && !DateTime::ToFileTime(*given[i], times[i])) {
      out = ErrorInvalidArg(L"FileSystem::SetFileDirTimes: time out of range");
      return;
    }
  }
  HANDLE h = ::CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    return;
  }
  BOOL ok = ::SetFileTime(h, creation ? &times[0] : nullptr, lastAccess ? &times[1] : nullptr,
                          lastWrite ? &times[2] : nullptr);
  DWORD code = ok ? 0 : GetLastError();
  ::CloseHandle(h);
  if (ok) out = Result::Success();
  else out.FromWin32Error(code ? code : ERROR_ACCESS_DENIED);
}

String FileSystem::MakeUniqueName(const String& base) const {
  String candidate;
  if (base.IsEmpty()) return candidate;
  // Bounded: a base that names a device ("NUL", "COM1.txt") exists with any number and "#" added,
  // and a full folder should fail, not hold its caller for ever.
  for (uint32_t n = 0; n < MaxUniqueNameTries; ++n) {
    candidate = base;
    if (n > 0) {
      String num;
      num.AssignUInt64(n, 10);
      candidate.Append(num);
    }
    candidate.Append(L"#");
    if (!Exists(candidate.Text())) return candidate;
  }
  return String();
}

void FileSystem::EmptyDirectory(const wchar_t* path) {
  if (IsEmptyPath(path)) return;
  // What a link points to is not part of this tree, nor is the folder a trimmed name reaches.
  Result trimmed;
  if (IsLinkAttributes(::GetFileAttributesW(path)) || RefuseTrimmedNames(trimmed, path) ||
      RefuseOtherSpelling(trimmed, path))
    return;
  // The entries are listed first and deleted afterwards, so the deletions cannot disturb the
  // listing.
  HeapedBoxList<FileDirInfo> entries;
  FileEnumerator e;
  Result r;
  e.Open(r, path, nullptr);
  if (r.status != Result::StatusSuccess) return;
  FileDirInfo info;
  for (e.Next(r, &info); r.status == Result::StatusSuccess; e.Next(r, &info))
    entries.InsertNew(entries.Count_Get())->value.CopyFrom(info);
  e.Close();
  int n = entries.Count_Get();
  for (int i = 0; i < n; ++i) {
    const FileDirInfo& entry = entries[i];
    String full = CombinePath(path, entry.Name.Text());
    Result d;
    if (IsLinkAttributes(entry.Attributes)) RemoveLink(d, full.Text(), entry.Attributes);
    else if (entry.Attributes & FILE_ATTRIBUTE_DIRECTORY) DeleteDirectoryTree(full.Text());
    else DeleteFile(d, full.Text(), false, false);
  }
}

void FileSystem::DeleteDirectoryTree(const wchar_t* path) {
  if (IsEmptyPath(path)) return;
  DWORD attrs = ::GetFileAttributesW(path);
  Result r;
  if (IsLinkAttributes(attrs)) {
    RemoveLink(r, path, attrs);
    return;
  }
  // "tree." would empty and remove "tree".
  if (RefuseTrimmedNames(r, path)) return;
  EmptyDirectory(path);
  RemoveDirectory(r, path);
}

String FileSystem::GetCurrentDirectory() const {
  String s;
  DWORD need = ::GetCurrentDirectoryW(0, nullptr);
  if (need == 0) return s;
  int room = static_cast<int>(need) + 16;
  s.Reserve(room);
  DWORD n = ::GetCurrentDirectoryW(static_cast<DWORD>(room), s.Buffer());
  s.Length_Set(n > 0 && n < static_cast<DWORD>(room) ? static_cast<int>(n) : 0);
  return s;
}

void FileSystem::SetCurrentDirectory(const String& path) { ::SetCurrentDirectoryW(path.Text()); }
