// The test environment itself: every later test relies on a display, a sandbox drive of its own
// and a prefix whose shell folders stay inside it.
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include "support/Sandbox.h"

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

TEST(Environment, DesktopFolderIsInsideThePrefix) {
  wchar_t path[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path), S_OK);
  DWORD attrs = GetFileAttributesW(path);
  ASSERT_NE(attrs, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(attrs & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "Desktop must be a real folder, not a link";
}
