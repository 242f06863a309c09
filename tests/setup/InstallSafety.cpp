/*
 * Records folder trees as maps from full path to a short text for the content, and compares such
 * maps to tell whether a test touched something outside its own folders. Snapshot fills a map
 * through the recursive Walk, which asks FileHash about files. Sentinels keeps the joint snapshot
 * of its two trees from construction and Changes compares a new one with it, so the object must
 * exist before the code under test runs. IsSafeFolder works apart from these, on a path's drive
 * and the attributes of its levels.
 */
#include "InstallSafety.h"

#include <windows.h>

#include <cstdio>

#include "support/Sandbox.h"

namespace setuptest {

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// A folder that can't be listed adds nothing, so the snapshot of a missing root is an empty map.
// The root itself gets no entry.
void Walk(const std::wstring& folder, std::map<std::wstring, std::string>& out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring path = folder + L"\\" + name;
    bool dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    out[path] = dir ? (link ? "link" : "") : FileHash(path);
    // A linked folder is recorded but not entered, which keeps the walk inside the tree and out of
    // loops.
    if (dir && !link) Walk(path, out);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

void MakeSentinel(const std::wstring& root) {
  CreateDirectoryW(root.c_str(), nullptr);
  CreateDirectoryW((root + L"\\inner").c_str(), nullptr);
  for (const wchar_t* name : {L"\\keep.txt", L"\\inner\\keep too.bin"}) {
    std::wstring path = root + name;
    // Existing files are left alone, so only missing ones are written again.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
      testsupport::WriteFileBytes(path, "sentinel: this file must survive every installation test\r\n");
  }
}

}  // namespace

std::string FileHash(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "missing";
  unsigned long long hash = 1469598103934665603ULL;
  unsigned char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    for (DWORD i = 0; i < got; ++i) hash = (hash ^ buffer[i]) * 1099511628211ULL;
  CloseHandle(file);
  char text[32];
  snprintf(text, sizeof(text), "%016llx", hash);
  return text;
}

bool IsSafeFolder(const std::wstring& path, std::string& why) {
  if (path.size() < 3 || path[1] != L':' || towupper(path[0]) == L'Z') {
    why = "not a drive path of the prefix or the sandbox: " + Narrow(path);
    return false;
  }
  std::wstring level = path;
  while (level.size() > 3) {
    DWORD attributes = GetFileAttributesW(level.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      why = "a link on the way: " + Narrow(level);
      return false;
    }
    level = level.substr(0, level.rfind(L'\\'));
    if (level.size() == 2) level += L"\\";
  }
  return true;
}

std::map<std::wstring, std::string> Snapshot(const std::wstring& root) {
  std::map<std::wstring, std::string> out;
  Walk(root, out);
  return out;
}

Sentinels::Sentinels() {
  for (const std::wstring& root : {testsupport::SandboxRoot() + L"\\sentinel", std::wstring(L"C:\\sentinel")}) {
    MakeSentinel(root);
    auto tree = Snapshot(root);
    _before.insert(tree.begin(), tree.end());
  }
}

std::string Sentinels::Changes() const {
  std::map<std::wstring, std::string> now;
  for (const std::wstring& root : {testsupport::SandboxRoot() + L"\\sentinel", std::wstring(L"C:\\sentinel")}) {
    auto tree = Snapshot(root);
    now.insert(tree.begin(), tree.end());
  }
  if (now == _before) return std::string();
  std::string changes;
  // Lists entries that are gone or differ. If there are none although the maps are unequal,
  // something was added. Testing count first keeps operator[] from inserting missing paths.
  for (auto& e : _before)
    if (!now.count(e.first) || now[e.first] != e.second) changes += " " + Narrow(e.first);
  return changes.empty() ? " (new items)" : changes;
}

}  // namespace setuptest
