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
// shows itself only through where it really lies: the final path of the entry differs from the
// final path of its folder joined with its name. The host's file system tells names apart by
// letter case, and the system's path rules drop a name's trailing dots and blanks, so every
// spelling that comparison forgave was a way to delete what a link leads to. The rule is
// therefore one-sided: an entry is plain only when its final path is, letter for letter, its
// folder's joined with the name it was given; where the check cannot tell, it is treated as no
// plain entry and nothing is removed, moved or replaced. This file exists for Wine and can shrink
// to RemoveLink when Wine removes links as Windows does.
#include "foundation/FileLinks.h"

#include <vector>

#include "foundation/FileIdentity.h"
#include "foundation/FileLinksAhead.h"
#include "foundation/Path.h"
#include "foundation/String.h"
#include "foundation/WineQuirks.h"

bool LinksUnsafeToRemove() { return RunningOnWine(); }

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The last component of path as the caller spelled it, nothing trimmed; false when a colon comes
// after the last separator (a drive-relative "C:x" or a stream), whose entry the check cannot name.
bool SpelledName(const wchar_t* path, String& name) {
  int n = static_cast<int>(wcslen(path));
  int i = n;
  while (i > 0 && !IsSeparator(path[i - 1])) {
    if (path[i - 1] == L':') return false;
    --i;
  }
  name.Assign(n - i, path + i);
  return true;
}

// The system's full path of path, however long; empty when it cannot make one.
String FullPathOf(const wchar_t* path) {
  wchar_t buffer[MAX_PATH];
  DWORD n = ::GetFullPathNameW(path, MAX_PATH, buffer, nullptr);
  if (n > 0 && n < MAX_PATH) return String(buffer);
  if (n == 0) return String();
  std::vector<wchar_t> big(n + 1);
  DWORD m = ::GetFullPathNameW(path, n + 1, big.data(), nullptr);
  return m > 0 && m <= n ? String(big.data()) : String();
}

void Why(Result& why, const wchar_t* text) { why = Result(text); }

void WhySystem(Result& why, DWORD code, const wchar_t* path) {
  why.FromWin32Error(code ? code : ERROR_INVALID_FUNCTION, path);
  if (why.status == Result::StatusSuccess) why = Result(L"");
}

// The entry at path, whose final path is entryFinal (empty when it could not be read), judged by
// the rule above; why says what kept the check from telling.
EntryKind KindOfEntry(Result& why, const wchar_t* path, const String& entryFinal) {
  String name;
  if (!SpelledName(path, name) || name.IsEmpty()) {
    Why(why, L"The name of the entry cannot be told from the path.");
    return EntryKind::Unknown;
  }
  // "dot." reaches "dot" and "sp " reaches "sp", in the last name and in a folder's alike, and the
  // final path drops them as well: the entry checked would be another one than the entry named.
  Result trimmed;
  if (RefuseTrimmedNames(trimmed, path)) {
    why = trimmed;
    return EntryKind::Unknown;
  }
  if (entryFinal.IsEmpty()) {
    Why(why, L"Where it lies could not be read (a path too long for the system's answer, or an error).");
    return EntryKind::Unknown;
  }
  String full = FullPathOf(path), parent, fullName;
  if (full.IsEmpty() || !GetParentDir(parent, full.Text()) || !ExtractFileName(fullName, full.Text()) ||
      !fullName.Equals(name.Text())) {
    Why(why, L"The system could not make a full path of it.");
    return EntryKind::Unknown;
  }
  // The usual case: a path that resolves to itself, letter for letter, passes through no link.
  if (entryFinal.Equals(full.Text())) return EntryKind::Plain;
  if (parent.Length_Get() == 2 && parent[1] == L':') parent.Append(L"\\");
  // Otherwise the folder tells, resolved anew every time: an answer kept from before would judge
  // a folder that was swapped for a link meanwhile by where the old one lay.
  String folder = FinalPathOf(parent.Text());
  if (folder.IsEmpty()) {
    Why(why, L"Where its folder lies could not be read.");
    return EntryKind::Unknown;
  }
  if (entryFinal.Equals(CombinePath(folder.Text(), name.Text()).Text())) return EntryKind::Plain;
  // Not where its name says. A link keeps the name it was given; an entry named in another letter
  // case or by its short name is reached by the system's guess, which may be a link beside it.
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW(path, &found);
  if (find == INVALID_HANDLE_VALUE) {
    WhySystem(why, ::GetLastError(), path);
    return EntryKind::Unknown;
  }
  ::FindClose(find);
  if (!name.Equals(found.cFileName)) {
    String text(L"The file system keeps its name as \"");
    text.Append(found.cFileName);
    text.Append(L"\", and the entry reached by the name given may be another.");
    Why(why, text.Text());
    return EntryKind::Unknown;
  }
  return EntryKind::Link;
}

}  // namespace

bool HasNameTheSystemTrims(const wchar_t* path) {
  if (!path) return false;
  const wchar_t* start = path;
  for (const wchar_t* p = path;; ++p) {
    if (*p && !IsSeparator(*p)) continue;
    size_t n = static_cast<size_t>(p - start);
    // "." and ".." are the system's own steps, not names it trims. The "\\?\" form would keep the
    // name, but the check resolves the path through calls that trim it, so it refuses there too.
    bool step = (n == 1 && start[0] == L'.') || (n == 2 && start[0] == L'.' && start[1] == L'.');
    if (n > 0 && !step && (start[n - 1] == L'.' || start[n - 1] == L' ')) return true;
    if (!*p) return false;
    start = p + 1;
  }
}

bool RefuseTrimmedNames(Result& out, const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !HasNameTheSystemTrims(path)) return false;
  out = Result(L"A name in its path ends in a dot or a blank, which this system leaves out, so another entry would be reached: ");
  out.reasons.Item_Get(0)->text.Append(path);
  return true;
}

EntryKind KindOfEntryAt(Result& why, const wchar_t* path) {
  why = Result::Success();
  if (!path || !*path) {
    why = ErrorInvalidArg(L"KindOfEntryAt: path == NULL");
    return EntryKind::Unknown;
  }
  DWORD attributes = ::GetFileAttributesW(path);
  if (IsLinkAttributes(attributes)) return EntryKind::Link;
  if (!LinksUnsafeToRemove()) return attributes == INVALID_FILE_ATTRIBUTES ? EntryKind::Missing : EntryKind::Plain;
  // Opened for its attributes only: that reaches files others hold without sharing, and folders.
  HANDLE h = ::CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    WhySystem(why, code, path);
    // Nothing there to reach through: the caller's own call reports it missing.
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? EntryKind::Missing : EntryKind::Unknown;
  }
  String entryFinal = FinalPathOfHandle(h);
  ::CloseHandle(h);
  return KindOfEntry(why, path, entryFinal);
}

namespace {

// The refusal for an entry that is a link, or cannot be told from one.
void Refuse(Result& out, const wchar_t* path, LinkAction action, EntryKind kind, const Result& why) {
  if (kind == EntryKind::Link) {
    if (action == LinkAction::Remove) LinkNotRemoved(out, path);
    else if (action == LinkAction::Move) LinkNotMoved(out, path);
    else LinkNotReplaced(out, path);
    return;
  }
  const wchar_t* text = action == LinkAction::Remove ? L"The entry was not deleted, since this system could not tell whether it is a link: "
                        : action == LinkAction::Move ? L"The entry was not moved, since this system could not tell whether it is a link: "
                                                     : L"The file was not overwritten, since this system could not tell whether it is a link: ";
  out = Result(text);
  out.reasons.Item_Get(0)->text.Append(path);
  for (int i = 0; i < why.reasons.Count_Get(); ++i)
    if (!why.reasons[i]->text.IsEmpty()) out.AddReason(why.reasons[i]->text.Text());
}

}  // namespace

bool RefuseUnlessPlain(Result& out, const wchar_t* path, LinkAction action) {
  if (!path || !*path || (!LinksUnsafeToRemove() && action != LinkAction::Replace)) return false;
  Result why;
  EntryKind kind = KindOfEntryAt(why, path);
  // Where links are safe to remove, only a replace refuses one: it would write into its target.
  bool refused = kind == EntryKind::Unknown ||
                 (kind == EntryKind::Link && (LinksUnsafeToRemove() || action == LinkAction::Replace));
  if (!refused) return false;
  Refuse(out, path, action, kind, why);
  return true;
}

bool IsDisguisedFileLink(const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path || IsLinkAttributes(::GetFileAttributesW(path))) return false;
  Result why;
  return KindOfEntryAt(why, path) == EntryKind::Link;
}

bool IsLinkAt(const wchar_t* path) {
  if (!path || !*path) return false;
  return IsLinkAttributes(::GetFileAttributesW(path)) || IsDisguisedFileLink(path);
}

bool RefuseReplacingLink(Result& out, const wchar_t* path) { return RefuseUnlessPlain(out, path, LinkAction::Replace); }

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
// for a plain file; INVALID_HANDLE_VALUE with kind Missing when it did not open (a directory does
// not open without FILE_FLAG_BACKUP_SEMANTICS, a file in use may refuse DELETE), else with the
// kind found and why.
HANDLE OpenChecked(const wchar_t* path, EntryKind& kind, Result& why) {
  kind = EntryKind::Missing;
  HANDLE h = ::CreateFileW(path, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return h;
  // The check and the deletion go through the same handle, so the file checked is the one deleted,
  // and the file is opened once instead of twice.
  kind = KindOfEntry(why, path, FinalPathOfHandle(h));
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
  Result why;
  return OpenChecked(path, kind, why);
}

bool DeleteFileUnlessLink(Result& out, const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path) return false;
  HANDLE h = INVALID_HANDLE_VALUE;
  if (FileLinksAhead::TakePrepared(path, h)) {
    DeleteThroughHandle(out, h);
    return true;
  }
  EntryKind kind;
  Result why;
  h = OpenChecked(path, kind, why);
  if (h != INVALID_HANDLE_VALUE) {
    DeleteThroughHandle(out, h);
    return true;
  }
  if (kind == EntryKind::Missing) return false;
  Refuse(out, path, LinkAction::Remove, kind, why);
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
