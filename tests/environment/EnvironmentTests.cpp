// The test environment itself: every later test relies on a display, a sandbox drive of its own
// and a prefix whose shell folders stay inside it.
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/Sandbox.h"
#include "support/StartProcess.h"

TEST(Environment, SandboxIsItsOwnDriveAndWritable) {
  std::wstring root = testsupport::SandboxRoot();
  ASSERT_FALSE(root.empty());
  EXPECT_NE(towupper(root[0]), L'Z') << "tests must never write to the host root drive";
  std::wstring dir = testsupport::FreshDir(L"env");
  std::wstring file = dir + L"\\probe.bin";
  testsupport::WriteFileBytes(file, std::string("a\0b", 3));
  EXPECT_EQ(testsupport::ReadFileBytes(file), std::string("a\0b", 3));
  testsupport::RemoveTree(dir);
  EXPECT_EQ(GetFileAttributesW(dir.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Environment, TopLevelWindowsCanBeCreated) {
  HWND w = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(w, nullptr) << "no display: tests run under Xvfb";
  DestroyWindow(w);
}

// The Desktop is a link, as in every desktop user's prefix, but what it leads to lies inside the
// tests' own prefix: nothing a test does there reaches the host's home.
TEST(Environment, DesktopFolderIsALinkIntoThePrefix) {
  wchar_t path[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path), S_OK);
  DWORD attrs = GetFileAttributesW(path);
  ASSERT_NE(attrs, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attrs & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the Desktop is a link, as Wine makes it";
  HANDLE h = CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  wchar_t final[1024] = {};
  DWORD n = GetFinalPathNameByHandleW(h, final, 1024, 0);
  CloseHandle(h);
  ASSERT_GT(n, 0u);
  std::wstring led(final);
  EXPECT_NE(led.find(L"\\prefix\\shell-folders\\Desktop"), std::wstring::npos)
      << "the Desktop leads into the tests' prefix, not the host's home";
}

// Wine starts a Unix program (the tests' scripts) with no process or thread object of its own, and
// the handles and ids it then returns are whatever its stack held: here those of the Windows
// program started before, closed since, whose values name objects of ours by then. The start hands
// back no handle, so callers that close what they were given, as all do, close nothing of ours.
TEST(Environment, AUnixProgramsStartGivesNoHandleToClose) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION windowsProgram = {};
  wchar_t exit0[] = L"C:\\windows\\system32\\cmd.exe /c exit 0";
  ASSERT_TRUE(testsupport::StartProcess(nullptr, exit0, FALSE, CREATE_NO_WINDOW, nullptr, &si, &windowsProgram));
  WaitForSingleObject(windowsProgram.hProcess, 30000);
  CloseHandle(windowsProgram.hThread);
  CloseHandle(windowsProgram.hProcess);
  // Objects of ours take the values freed by then, those two among them.
  std::vector<HANDLE> ours;
  for (int i = 0; i < 8; ++i) ours.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));

  wchar_t unixTrue[] = L"/usr/bin/true";
  PROCESS_INFORMATION unixProgram = {};
  ASSERT_TRUE(testsupport::StartProcess(L"Z:\\usr\\bin\\true", unixTrue, FALSE, 0, nullptr, &si, &unixProgram));
  EXPECT_EQ(unixProgram.hProcess, nullptr);
  EXPECT_EQ(unixProgram.hThread, nullptr);
  CloseHandle(unixProgram.hThread);
  CloseHandle(unixProgram.hProcess);
  for (HANDLE h : ours) {
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(h, &flags)) << "a handle of ours was closed: " << h;
    CloseHandle(h);
  }
}
