/*
 * Decides by text and by asking the system whether a typed folder can take the installation.
 * CanonicalFolder comes first: it refuses what is not a plain absolute path and gives the full
 * form. The reserved and network checks expect that form, without a trailing backslash, and would
 * miss matches on raw input. The Start Menu name goes through the same test of its parts, but
 * without a drive or server in front.
 */
#include "setup/InstallPaths.h"

#include <windows.h>

#include "foundation/FileEnumerator.h"
#include "foundation/FileSystem.h"
#include "foundation/SpecFolderList.h"

namespace setup {

namespace {

// The slash and the colon count as invalid too, so "C:\a/b" and "C:\a:b" are refused.
bool IsInvalidNameChar(wchar_t c) { return c < 32 || wcschr(L"<>:\"/\\|?*", c) != nullptr; }

// Compares whole paths without regard to case. An empty path matches nothing, so a special folder
// that is not set reserves nothing.
bool SameFolder(const String& a, const String& b) {
  if (a.Length_Get() == 0 || a.Length_Get() != b.Length_Get()) return false;
  return CompareStringOrdinal(a.Ptr(), a.Length_Get(), b.Ptr(), b.Length_Get(), TRUE) == CSTR_EQUAL;
}

String WithoutTrailingSlash(const String& path) {
  String s(path);
  int n = s.Length_Get();
  if (n > 0 && s.Text()[n - 1] == L'\\') s.Length_Set(n - 1);
  return s;
}

// A part of a path: not empty, no character invalid in a name, not "." or "..", and not ending in
// a dot or a blank, which the system would drop.
bool IsPlainName(const wchar_t* start, int length) {
  if (length == 0) return false;
  for (int i = 0; i < length; ++i)
    if (IsInvalidNameChar(start[i])) return false;
  wchar_t last = start[length - 1];
  return last != L'.' && last != L' ';
}

// Every backslash-separated part of text from index from on is a plain name.
bool PlainParts(const wchar_t* text, int from, int length) {
  int start = from;
  // Runs one step past the end so that the last part is tested too. In "a\\b" the second part has
  // length 0 and fails, and so does the part after a trailing backslash.
  for (int i = from; i <= length; ++i) {
    if (i < length && text[i] != L'\\') continue;
    if (!IsPlainName(text + start, i - start)) return false;
    start = i + 1;
  }
  return true;
}

}  // namespace

bool InstallPaths::CanonicalFolder(const String& typed, String& canonical) {
  canonical.Clear();
  String path = WithoutTrailingSlash(typed);
  const wchar_t* t = path.Text();
  int n = path.Length_Get();
  bool drive = n >= 3 && ((t[0] >= L'A' && t[0] <= L'Z') || (t[0] >= L'a' && t[0] <= L'z')) && t[1] == L':' && t[2] == L'\\';
  bool unc = n >= 2 && t[0] == L'\\' && t[1] == L'\\';
  if (drive) {
    if (!PlainParts(t, 3, n)) return false;
  } else if (unc) {
    if (!PlainParts(t, 2, n)) return false;
  } else if (n == 2 && t[1] == L':' && typed.Length_Get() == 3) {
    // "X:\": a root, canonical as "X:"; refused by IsReservedFolder.
  } else {
    return false;
  }
  wchar_t full[MAX_PATH];
  // On success the count leaves out the terminating null; when the buffer is too small it is the
  // size needed. So MAX_PATH or more means the path did not fit.
  DWORD got = GetFullPathNameW(typed.Text(), MAX_PATH, full, nullptr);
  if (got == 0 || got >= MAX_PATH) return false;
  canonical = WithoutTrailingSlash(String(full));
  return true;
}

bool InstallPaths::IsReservedFolder(const String& canonical) {
  const wchar_t* t = canonical.Text();
  int n = canonical.Length_Get();
  if (n <= 2) return true;  // "X:" or nothing
  if (t[0] == L'\\' && t[1] == L'\\') {
    // "\\server" or "\\server\share": no folder of its own.
    int slashes = 0;
    for (int i = 2; i < n; ++i)
      if (t[i] == L'\\') ++slashes;
    // Counted after the leading pair: "\\server\share" has one backslash and is refused,
    // "\\server\share\app" has two and goes on.
    if (slashes < 2) return true;
  }
  if (FileSystem* files = FileSystem::Instance()) {
    if (SameFolder(canonical, WithoutTrailingSlash(files->WindowsFolder))) return true;
    if (SameFolder(canonical, WithoutTrailingSlash(files->SystemFolder))) return true;
  }
  if (SpecFolderList* folders = SpecFolderList::Instance()) {
    // Only the special folder itself is refused; a folder below it has a longer path and does not
    // match.
    for (int i = 0; i < folders->Folders.Count_Get(); ++i)
      if (SameFolder(canonical, WithoutTrailingSlash(folders->Folders[i]->Path))) return true;
    for (const String* s : {&folders->CommonPrograms, &folders->Programs, &folders->CommonDesktop, &folders->Desktop})
      if (SameFolder(canonical, WithoutTrailingSlash(*s))) return true;
  }
  return false;
}

bool InstallPaths::IsNetworkFolder(const String& canonical) {
  const wchar_t* t = canonical.Text();
  if (canonical.Length_Get() >= 2 && t[0] == L'\\' && t[1] == L'\\') return true;
  if (canonical.Length_Get() < 2 || t[1] != L':') return false;
  // GetDriveTypeW wants the root with its backslash, so "Z:\tools" is asked as "Z:\".
  wchar_t root[] = {t[0], L':', L'\\', 0};
  return GetDriveTypeW(root) == DRIVE_REMOTE;
}

bool InstallPaths::IsNonEmptyFolder(const String& path) {
  String mask(path);
  mask.Append(L"\\*");
  WIN32_FIND_DATAW data;
  FindFileHandle find;
  find.Attach(FindFirstFileW(mask.Text(), &data));
  // A folder that does not exist finds nothing and so counts as not filled.
  if (!find.IsOpen()) return false;
  do {
    if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) return true;
  } while (FindNextFileW(find.Get(), &data));
  return false;
}

// Unlike CanonicalFolder this strips no trailing backslash: "Tools\Korvx" passes, "Tools\" fails
// on its empty last part.
bool InstallPaths::IsPlainStartMenuName(const String& name) {
  int n = name.Length_Get();
  return n > 0 && PlainParts(name.Text(), 0, n);
}

}  // namespace setup
