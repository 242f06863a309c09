#pragma once
// The recycle bin as the tests see it: under Wine it is the XDG trash below the tests' own
// XDG_DATA_HOME, read through Z:, one .trashinfo record per entry with its original Linux path.
#include <windows.h>

#include <string>
#include <vector>

#include "support/Sandbox.h"

namespace testsupport {

// The original paths of the trash's entries, in no particular order.
inline std::vector<std::string> TrashedPaths() {
  std::vector<std::string> paths;
  wchar_t home[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"XDG_DATA_HOME", home, MAX_PATH)) return paths;
  std::wstring folder = std::wstring(L"Z:") + home + L"/Trash/info";
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*.trashinfo").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return paths;
  do {
    std::string text = ReadFileBytes(folder + L"\\" + fd.cFileName);
    size_t at = text.find("Path=");
    if (at != std::string::npos) paths.push_back(text.substr(at + 5, text.find('\n', at) - at - 5));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return paths;
}

// Where the trash keeps the entry whose original path ends in tail ("/folder/name"), through Z:;
// empty when it holds none. A folder is kept there with its whole tree.
inline std::wstring TrashedEntry(const std::string& tail) {
  wchar_t home[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"XDG_DATA_HOME", home, MAX_PATH)) return std::wstring();
  std::wstring trash = std::wstring(L"Z:") + home + L"/Trash";
  for (wchar_t& c : trash)
    if (c == L'/') c = L'\\';
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((trash + L"\\info\\*.trashinfo").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return std::wstring();
  std::wstring found;
  do {
    std::string text = ReadFileBytes(trash + L"\\info\\" + fd.cFileName);
    size_t at = text.find("Path=");
    if (at == std::string::npos) continue;
    std::string path = text.substr(at + 5, text.find('\n', at) - at - 5);
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) continue;
    std::wstring name = fd.cFileName;
    found = trash + L"\\files\\" + name.substr(0, name.size() - 10);  // less ".trashinfo"
  } while (found.empty() && FindNextFileW(h, &fd));
  FindClose(h);
  return found;
}

// Sends the file at path to the bin, asking nothing; true when the system's call says it went.
inline bool TrashFile(const std::wstring& path) {
  std::wstring from = path + std::wstring(1, L'\0');
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  return SHFileOperationW(&op) == 0;
}

// How many of paths end in tail ("/folder/name").
inline int CountTrashed(const std::vector<std::string>& paths, const std::string& tail) {
  int count = 0;
  for (const std::string& p : paths)
    if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) ++count;
  return count;
}

}  // namespace testsupport
