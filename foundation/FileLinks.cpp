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
//   leaves the link (a folder that merely holds links is moved whole, links and all).
// So under Wine (ntdll exports wine_get_version) links are left in place and reported as not
// removed. A file link shows itself only through its resolved path: the final path of the entry
// differs from the final path of its folder joined with its name. This file exists for Wine and
// can shrink to RemoveLink when Wine removes links as Windows does.
#include "foundation/FileLinks.h"

#include "foundation/Path.h"
#include "foundation/String.h"

namespace {

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

typedef DWORD(WINAPI* FinalPathFn)(HANDLE, LPWSTR, DWORD, DWORD);

// The path that path resolves to (links followed), without the "\\?\" prefix; empty when the
// system cannot tell.
String FinalPath(const wchar_t* path) {
  String out;
  // Looked up at run time: systems before Vista lack it, and there nothing needs it.
  static const FinalPathFn finalPath = reinterpret_cast<FinalPathFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
  if (!finalPath) return out;
  HANDLE h = CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return out;
  wchar_t buf[1024];
  DWORD n = finalPath(h, buf, 1024, 0);
  CloseHandle(h);
  if (n == 0 || n >= 1024) return out;
  const wchar_t* p = buf;
  if (n >= 4 && wcsncmp(buf, L"\\\\?\\", 4) == 0) p += 4;
  out.Assign(p);
  return out;
}

}  // namespace

bool LinksUnsafeToRemove() {
  static const bool unsafe = RunningOnWine();
  return unsafe;
}

bool IsDisguisedFileLink(const wchar_t* path) {
  if (!LinksUnsafeToRemove() || !path || !*path) return false;
  String parent, name;
  if (!GetParentDir(parent, path) || !ExtractFileName(name, path) || name.IsEmpty()) return false;
  // A drive root ("C:") is opened as "C:\".
  if (parent.Length_Get() == 2 && parent[1] == L':') parent.Append(L"\\");
  String entry = FinalPath(path), folder = FinalPath(parent.Text());
  if (entry.IsEmpty() || folder.IsEmpty()) return false;
  String expected = CombinePath(folder.Text(), name.Text());
  return !entry.EqualsNoCase(expected.Text());
}

void LinkNotRemoved(Result& out, const wchar_t* path) {
  out = Result(L"The link was not removed, since this system would delete its target instead: ");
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
