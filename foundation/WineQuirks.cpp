#include "foundation/WineQuirks.h"

#include <set>
#include <string>

#include "foundation/Path.h"
#include "foundation/String.h"

bool RunningOnWine() {
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

namespace {

// The empty "rf*.tmp" files of a folder.
std::set<std::wstring> EmptyReplaceTemps(const String& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(CombinePath(folder.Text(), L"rf*.tmp").Text(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.nFileSizeLow == 0 && fd.nFileSizeHigh == 0)
      names.insert(fd.cFileName);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return names;
}

}  // namespace

BOOL ReplaceFileLeavingNoTrace(const wchar_t* target, const wchar_t* replacement) {
  if (!RunningOnWine()) return ReplaceFileW(target, replacement, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
  String folder;
  bool known = target && GetParentDir(folder, target) && !folder.IsEmpty();
  std::set<std::wstring> before;
  if (known) before = EmptyReplaceTemps(folder);
  if (ReplaceFileW(target, replacement, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)) return TRUE;
  DWORD error = GetLastError();
  if (known)
    for (const std::wstring& name : EmptyReplaceTemps(folder))
      if (!before.count(name)) DeleteFileW(CombinePath(folder.Text(), name.c_str()).Text());
  SetLastError(error);
  return FALSE;
}
