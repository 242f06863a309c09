#include "foundation/WineQuirks.h"

#include <winternl.h>

#include <set>
#include <string>
#include <vector>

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

String ObjectPathOfHandle(HANDLE handle) {
  typedef NTSTATUS(NTAPI * QueryObjectFn)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  static const QueryObjectFn query = reinterpret_cast<QueryObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  String out;
  if (!query || handle == INVALID_HANDLE_VALUE) return out;
  // A name of any length the system keeps fits: 32,767 characters and the header.
  std::vector<ULONGLONG> buffer((sizeof(UNICODE_STRING) + 65536 + 7) / 8);
  ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG)), needed = 0;
  if (query(handle, static_cast<OBJECT_INFORMATION_CLASS>(1), buffer.data(), size, &needed) != 0) return out;
  const UNICODE_STRING* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
  int length = name->Buffer ? name->Length / static_cast<int>(sizeof(wchar_t)) : 0;
  const wchar_t* text = name->Buffer;
  if (length < 7 || wcsncmp(text, L"\\??\\", 4) != 0) return out;
  text += 4;
  length -= 4;
  bool drive = iswalpha(text[0]) && text[1] == L':' && text[2] == L'\\';
  bool share = length > 4 && wcsncmp(text, L"UNC\\", 4) == 0;
  if (drive || share) out.Assign(length, text);
  return out;
}
