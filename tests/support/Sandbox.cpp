/*
 * Gives tests their places on disk and simple ways to fill, read and empty them. Roots come from
 * an environment variable or fixed drive letters, and FreshDirOn clears a folder with RemoveTree
 * before creating it again. A missing sandbox or required drive is recorded as a test failure, yet
 * the caller still gets a string back, so it runs on with an unusable or empty root.
 */
#include "support/Sandbox.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace testsupport {

std::wstring SandboxRoot() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"KORV_TEST_SANDBOX", buf, MAX_PATH);
  // The call returns 0 for an unset variable and the size needed, not a length, when the buffer is
  // too small.
  if (n == 0 || n >= MAX_PATH) {
    ADD_FAILURE() << "KORV_TEST_SANDBOX is not set: run tests through scripts/wine-run";
    // A folder that cannot exist keeps a misconfigured run from touching real files.
    return L"\\\\?\\korv-no-sandbox";
  }
  std::wstring root(buf, n);
  while (!root.empty() && root.back() == L'\\') root.pop_back();
  return root;
}

void RemoveTree(const std::wstring& path) {
  DWORD attrs = GetFileAttributesW(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return;
  // Windows refuses to delete a read-only file or folder, so the attribute goes first.
  if (attrs & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(path.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY);
  if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(path.c_str());
    return;
  }
  // Only a real folder is emptied; a link skips to RemoveDirectoryW, which removes the link and
  // leaves its target's contents.
  if (!(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        RemoveTree(path + L"\\" + n);
      } while (FindNextFileW(h, &fd));
      FindClose(h);
    }
  }
  RemoveDirectoryW(path.c_str());
}

std::wstring FreshDirOn(const std::wstring& root, const std::wstring& name) {
  // The process id keeps programs running side by side apart. A second call with the same name in
  // one process empties the first call's folder.
  std::wstring dir = root + L"\\" + name + L"-" + std::to_wstring(GetCurrentProcessId());
  RemoveTree(dir);
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

std::wstring FreshDir(const std::wstring& name) { return FreshDirOn(SandboxRoot(), name); }

namespace {

std::wstring DriveRoot(const wchar_t* letter, bool required) {
  std::wstring root = std::wstring(letter) + L":";
  // Without the backslash, "T:" would mean the current folder of that drive.
  DWORD attrs = GetFileAttributesW((root + L"\\").c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return root;
  if (required) ADD_FAILURE() << "drive " << static_cast<char>(letter[0]) << ": is missing: name tests/support/setup-drives.sh in SETUP";
  return std::wstring();
}

}  // namespace

std::wstring OtherVolumeRoot() { return DriveRoot(L"T", true); }
std::wstring AliasRoot() { return DriveRoot(L"U", true); }
std::wstring FullDriveRoot() { return DriveRoot(L"V", false); }
std::wstring OwnDriveRoot() { return DriveRoot(L"W", true); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "cannot create file";
  DWORD done = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(h);
  // Checked after CloseHandle, because a failing ASSERT returns from the function.
  ASSERT_EQ(done, bytes.size());
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string ReadFileBytes(const std::wstring& path) {
  std::string out;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return out;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return out;
}

bool DefineDriveLetter(const std::wstring& root) {
  // Bit 0 stands for A, so T is bit 19. A letter already in the list is left as it is.
  if (root.empty() || (GetLogicalDrives() & (1u << (towupper(root[0]) - L'A')))) return false;
  typedef char*(CDECL * UnixName)(const wchar_t*);
  // Only Wine exports this function; elsewhere the lookup gives null and the result is false.
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* path = unixName ? unixName((root + L"\\").c_str()) : nullptr;
  if (!path) return false;
  std::wstring target = L"\\??\\unix";
  for (char* c = path; *c; ++c) target += static_cast<wchar_t>(*c == '/' ? L'\\' : static_cast<unsigned char>(*c));
  // Wine allocates the name on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, path);
  return DefineDosDeviceW(DDD_RAW_TARGET_PATH, root.substr(0, 2).c_str(), target.c_str()) != 0;
}

void SandboxFolder::File(const std::wstring& name) const { WriteFileBytes(At(name), "data"); }

void SandboxFolder::Dir(const std::wstring& name) const { CreateDirectoryW(At(name).c_str(), nullptr); }

}  // namespace testsupport
