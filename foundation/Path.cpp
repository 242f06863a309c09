/*
 * Splits, joins and tests paths as plain text without touching the disk; only SystemFolderFile
 * asks Windows for a folder. Len turns null into length 0, so the backward scans end at once and
 * nothing is read. The splitters and CombinePath build their result in a local String and move it
 * into out last, so the input may still point into out. The overloads that return a String drop
 * the bool, leaving an empty text as the only sign of failure.
 */
#include "foundation/Path.h"

namespace {

int Len(const wchar_t* p) { return p ? static_cast<int>(wcslen(p)) : 0; }

int LastBackslash(const wchar_t* p, int len) {
  for (int i = len - 1; i >= 0; --i)
    if (p[i] == L'\\') return i;
  return -1;
}

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

bool GetParentDir(String& out, const wchar_t* path) {
  int len = Len(path);
  int i = LastBackslash(path, len);
  if (i < 0 || (i == 1 && path[0] == L'\\')) {
    out.Clear();
    return false;
  }
  String parent;
  // The separator is left out: "C:\a" gives "C:", and "\a" gives an empty text but still true.
  parent.Assign(i, path);
  out = static_cast<String&&>(parent);
  return true;
}

String GetParentDir(const wchar_t* path) {
  String s;
  GetParentDir(s, path);
  return s;
}

bool ExtractFileName(String& out, const wchar_t* path) {
  int len = Len(path);
  int i = len - 1;
  for (; i >= 0; --i) {
    if (path[i] == L'\\') break;
    // Scanning from the end meets the last backslash first, so the colon of "C:\a" is never
    // reached.
    if (path[i] == L':') {
      out.Clear();
      return false;
    }
  }
  String name;
  name.Assign(len - (i + 1), path + i + 1);
  out = static_cast<String&&>(name);
  return true;
}

String GetFileName(const wchar_t* path) {
  String s;
  ExtractFileName(s, path);
  return s;
}

bool ExtractFileTitle(String& out, const wchar_t* path) {
  int len = Len(path);
  if (len == 0) {
    out.Clear();
    return false;
  }
  int start = LastBackslash(path, len) + 1;
  int end = len;
  // Stopping at start keeps a folder's dot out of it: "a.b\c" gives "c".
  for (int i = len - 1; i >= start; --i) {
    if (path[i] == L'.') {
      end = i;
      break;
    }
  }
  String title;
  title.Assign(end - start, path + start);
  out = static_cast<String&&>(title);
  return true;
}

int FindExtension(const wchar_t* path) {
  int len = Len(path);
  if (len < 2) return -1;
  for (int i = len - 1; i >= 0; --i) {
    if (path[i] == L'\\') return -1;
    if (path[i] == L'.') return i + 1;
  }
  return -1;
}

bool ExtractExtension(const wchar_t* path, String& out) {
  int at = FindExtension(path);
  if (at < 0) {
    out.Clear();
    return false;
  }
  String ext;
  ext.Assign(Len(path) - at, path + at);
  out = static_cast<String&&>(ext);
  return true;
}

void AppendBackslash(String& path) {
  int len = path.Length_Get();
  if (len > 0 && path[len - 1] != L'\\') path.Append(1, L"\\");
}

void RemoveTrailingBackslash(String& path) {
  int len = path.Length_Get();
  if (len > 0 && path[len - 1] == L'\\') path.Truncate(len - 1);
}

void AppendPathPart(String& path, const wchar_t* part) {
  // Leaves before AppendBackslash, so an empty part adds no separator.
  if (Len(part) == 0) return;
  if (path.IsEmpty()) {
    path.Assign(part);
    return;
  }
  AppendBackslash(path);
  path.Append(part);
}

void CombinePath(const wchar_t* dir, const wchar_t* name, String& out) {
  // Built aside: dir or name may point into out.
  String s(dir);
  AppendBackslash(s);
  s.Append(name);
  out = static_cast<String&&>(s);
}

String CombinePath(const wchar_t* dir, const wchar_t* name) {
  String s;
  CombinePath(dir, name, s);
  return s;
}

void PrependPath(String& path, const wchar_t* dir) {
  int dirLen = Len(dir);
  if (dirLen == 0) return;
  if (path.IsEmpty()) {
    path.Assign(dir);
    return;
  }
  String s(dir);
  if (dir[dirLen - 1] == L'\\') {
    // With "C:\" and "\a" both sides bring a backslash, so the path's own is skipped: "C:\a".
    s.Append(path[0] == L'\\' ? path.Text() + 1 : path.Text());
  } else {
    if (path[0] != L'\\') s.Append(1, L"\\");
    s.Append(path);
  }
  path = static_cast<String&&>(s);
}

void AppendExtension(String& name, const wchar_t* ext) {
  if (name.IsEmpty() || Len(ext) == 0) return;
  name.Append(1, L".");
  name.Append(ext);
}

bool IsRootOfDrive(const wchar_t* path) {
  int len = Len(path);
  // The length test comes first, so both indexes exist.
  if (len < 2 || len > 3 || !IsLetter(path[0]) || path[1] != L':') return false;
  return len == 2 || path[2] == L'\\';
}

bool IsUncPath(const wchar_t* path) {
  return Len(path) > 2 && path[0] == L'\\' && path[1] == L'\\';
}

bool IsUncServer(const wchar_t* path) {
  // The search starts past the two leading backslashes, which would otherwise always match;
  // IsUncPath has made sure that text goes on there.
  return IsUncPath(path) && wcschr(path + 2, L'\\') == nullptr;
}

String RemoveQuotes(const String& text) {
  if (text.IsEmpty() || text[0] != L'"') return text;
  const wchar_t* p = text.Text();
  const wchar_t* close = wcschr(p + 1, L'"');
  String s;
  // For "ab" in quotes the closing quote is at index 3, so 3 - 1 = 2 characters are taken.
  if (close) s.Assign(static_cast<int>(close - (p + 1)), p + 1);
  else s.Assign(p + 1);
  return s;
}

String ExtractCommandLineArgs(const String& commandLine) {
  String s;
  if (commandLine.IsEmpty() || commandLine[0] != L'"') return s;
  const wchar_t* p = commandLine.Text();
  const wchar_t* close = wcschr(p + 1, L'"');
  if (!close) return s;
  s.Assign(close + 1);
  s.TrimChar(L' ');
  return s;
}

String SystemFolderFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  // A return above MAX_PATH is the size needed, not a length, and the buffer then holds no usable
  // path.
  if (n == 0 || n >= MAX_PATH) return String();
  return CombinePath(folder, name);
}
