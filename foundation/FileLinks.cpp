// Removal of links found in folder trees, and the layer that keeps Wine from deleting their
// targets.
//
// Wine (measured with 8.0) has no call that removes a symbolic link itself:
// - a link to a directory is listed with the directory and reparse-point attributes, but
//   RemoveDirectoryW on it deletes the TARGET when that is an empty directory (leaving the link)
//   and fails when it holds files;
// - a link to a file is listed as a plain file (attributes 0x20, no reparse point), and
//   DeleteFileW on it - also with FILE_FLAG_OPEN_REPARSE_POINT and a delete disposition - deletes
//   the target and leaves the link;
// - SHFileOperationW moving a link of either kind to the recycle bin moves the target there and
//   leaves the link (a folder that merely holds links is moved whole, links and all);
// - MoveFileExW on a link of either kind renames the target to the new name and leaves the link
//   behind, pointing nowhere.
// So under Wine links are left in place and reported as not removed or not moved. A file link
// shows itself only through its resolved path: the final path of the entry differs from the final
// path of its folder joined with its name; the folder's is resolved once for all its files. This
// file exists for Wine and can shrink to RemoveLink when Wine removes links as Windows does.
#include "foundation/FileLinks.h"

#include "foundation/FileIdentity.h"
#include "foundation/FileLinksAhead.h"
#include "foundation/Path.h"
#include "foundation/String.h"
#include "foundation/WineQuirks.h"

namespace {

// The folder whose final path was resolved last on this thread: a deletion goes through a
// folder's files one after the other, and resolving the folder costs as much as resolving the
// file. Only the text and its answer are kept, so a folder moved meanwhile is resolved anew under
// its new text. A folder that now resolves elsewhere under the same text makes its plain files
// look like links, which are refused, never deleted through. Plain buffers: nothing to destroy
// when a thread ends; longer paths are resolved every time.
struct FolderFinalPath {
  wchar_t folder[2 * MAX_PATH];
  wchar_t finalPath[2 * MAX_PATH];
};
thread_local FolderFinalPath lastFolder;

String FinalPathOfFolder(const String& folder) {
  const int room = 2 * MAX_PATH;
  if (folder.Length_Get() < room && lastFolder.folder[0] && folder.Equals(lastFolder.folder))
    return String(lastFolder.finalPath);
  String finalPath = FinalPathOf(folder.Text());
  lastFolder.folder[0] = 0;
  // An unresolved folder is asked again next time.
  if (!finalPath.IsEmpty() && folder.Length_Get() < room && finalPath.Length_Get() < room) {
    wcscpy(lastFolder.finalPath, finalPath.Text());
    wcscpy(lastFolder.folder, folder.Text());
  }
  return finalPath;
}

}  // namespace

bool LinksUnsafeToRemove() { return RunningOnWine(); }

namespace {

// The folder of path, as it is opened ("C:" becomes "C:\"), and the last component's name.
bool SplitEntry(const wchar_t* path, String& parent, String& name) {
  if (!GetParentDir(parent, path) || !ExtractFileName(name, path) || name.IsEmpty()) return false;
  if (parent.Length_Get() == 2 && parent[1] == L':') parent.Append(L"\\");
  return true;
}

enum class EntryKind { Plain, Link, Unknown };

// Compares the entry's resolved path with the full path it was named by and, where they differ,
// with its folder's resolved path joined with its name. Resolving follows every link on the way,
// so a path that resolves to itself passes through none, and its folder, which costs as much to
// resolve as the file, is left alone: the usual case. Any other difference (a link, a short name,
// another drive letter for the same place) is judged by the folder.
EntryKind KindOfEntry(const String& entryFinalPath, const wchar_t* path, const String& parent, const String& name) {
  if (entryFinalPath.IsEmpty()) return EntryKind::Unknown;
  wchar_t full[2 * MAX_PATH];
  DWORD n = ::GetFullPathNameW(path, 2 * MAX_PATH, full, nullptr);
  if (n > 0 && n < 2 * MAX_PATH && entryFinalPath.EqualsNoCase(full)) return EntryKind::Plain;
  String folder = FinalPathOfFolder(parent);
  if (folder.IsEmpty()) return EntryKind::Unknown;
  String expected = CombinePath(folder.Text(), name.Text());
  return entryFinalPath.EqualsNoCase(expected.Text()) ? EntryKind::Plain : EntryKind::Link;
}

}  // namespace

bool IsDisguisedFileLink(const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path) return false;
  String parent, name;
  if (!SplitEntry(path, parent, name)) return false;
  return KindOfEntry(FinalPathOf(path), path, parent, name) == EntryKind::Link;
}

bool IsLinkAt(const wchar_t* path) {
  if (!path || !*path) return false;
  return IsLinkAttributes(::GetFileAttributesW(path)) || IsDisguisedFileLink(path);
}

bool RefuseReplacingLink(Result& out, const wchar_t* path) {
  if (!IsLinkAt(path)) return false;
  LinkNotReplaced(out, path);
  return true;
}

String FileBehindLink(const wchar_t* path) {
  String given(path ? path : L"");
  if (!IsLinkAt(path) || (::GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY)) return given;
  String behind = FinalPathOf(path);
  if (behind.IsEmpty()) return given;
  // A file on a share comes back as "UNC\server\share\name".
  if (behind.Length_Get() > 4 && _wcsnicmp(behind.Text(), L"UNC\\", 4) == 0) {
    String share(L"\\\\");
    share.Append(behind.Text() + 4);
    return share;
  }
  return behind;
}

namespace {

// Opens the file at path for deletion and checks it on that handle. The handle comes back only
// for a plain file; a directory does not open without FILE_FLAG_BACKUP_SEMANTICS (kind Unknown).
HANDLE OpenChecked(const wchar_t* path, EntryKind& kind) {
  kind = EntryKind::Unknown;
  String parent, name;
  if (!SplitEntry(path, parent, name)) return INVALID_HANDLE_VALUE;
  HANDLE h = ::CreateFileW(path, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return h;
  // The check and the deletion go through the same handle, so the file checked is the one deleted,
  // and the file is opened once instead of twice.
  kind = KindOfEntry(FinalPathOfHandle(h), path, parent, name);
  if (kind == EntryKind::Plain) return h;
  ::CloseHandle(h);
  return INVALID_HANDLE_VALUE;
}

void DeleteThroughHandle(Result& out, HANDLE h) {
  FILE_DISPOSITION_INFO disposition;
  disposition.DeleteFile = TRUE;
  BOOL marked = ::SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof(disposition));
  DWORD error = marked ? ERROR_SUCCESS : ::GetLastError();
  // The file goes when this, its last handle of ours, closes.
  ::CloseHandle(h);
  if (marked) out = Result::Success();
  else out.FromWin32Error(error != ERROR_SUCCESS ? error : ERROR_ACCESS_DENIED);
}

}  // namespace

HANDLE OpenPlainFileForDeletion(const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path) return INVALID_HANDLE_VALUE;
  EntryKind kind;
  return OpenChecked(path, kind);
}

bool DeleteFileUnlessLink(Result& out, const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path) return false;
  HANDLE h = INVALID_HANDLE_VALUE;
  if (FileLinksAhead::TakePrepared(path, h)) {
    DeleteThroughHandle(out, h);
    return true;
  }
  EntryKind kind;
  h = OpenChecked(path, kind);
  if (h == INVALID_HANDLE_VALUE) {
    if (kind != EntryKind::Link) return false;
    LinkNotRemoved(out, path);
    return true;
  }
  DeleteThroughHandle(out, h);
  return true;
}

void LinkNotRemoved(Result& out, const wchar_t* path) {
  out = Result(L"The link was not removed, since this system would delete its target instead: ");
  out.reasons.Item_Get(0)->text.Append(path);
}

void LinkNotReplaced(Result& out, const wchar_t* path) {
  out = Result(L"The file was not overwritten, since it is a link and the file it leads to would be lost: ");
  out.reasons.Item_Get(0)->text.Append(path);
}

void LinkNotMoved(Result& out, const wchar_t* path) {
  out = Result(L"The link was not moved, since this system would move its target instead: ");
  out.reasons.Item_Get(0)->text.Append(path);
}

void RemoveLink(Result& out, const wchar_t* path, uint32_t attributes) {
  if (!path || !*path) {
    out = ErrorInvalidArg(L"RemoveLink: path == NULL");
    return;
  }
  if (LinksUnsafeToRemove()) {
    LinkNotRemoved(out, path);
    return;
  }
  BOOL ok = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ::RemoveDirectoryW(path) : ::DeleteFileW(path);
  if (ok) {
    out = Result::Success();
    return;
  }
  out.FromLastErrorOr(ERROR_ACCESS_DENIED);
}
