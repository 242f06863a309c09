#include "foundation/WineQuirks.h"

#include <winternl.h>

#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/String.h"

bool RunningOnWine() {
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

BOOL ReplaceFileLeavingNoTrace(const wchar_t* target, const wchar_t* replacement) {
  if (!RunningOnWine()) return ReplaceFileW(target, replacement, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
  // Wine's ReplaceFileW deletes the old file, then gives the new one its name by a rename that
  // replaces nothing: beside a case twin of the target (A.txt and a.txt, which the host keeps
  // apart) that rename finds the twin and fails, and the old file is gone with nothing in its
  // place. A rename that replaces is one step on the host and takes the exact name where it is
  // listed. What Wine's call refuses is refused first: no file of that very name (nothing, or
  // only its twin), a folder, a read-only file.
  if (!target || !replacement || !IsListedAsNamed(target)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  DWORD attributes = GetFileAttributesW(target);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return MoveFileExW(replacement, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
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
