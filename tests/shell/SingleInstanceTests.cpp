// The single-instance check reads the settings file as text and looks for the option exactly as
// the settings write it; any other form, or a file it cannot read, counts as the option off.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/SingleInstance.h"

namespace {

// Each text goes into the same temporary file and is judged by FileAllowsOnlyOne, so the cases
// differ only in their bytes. Letter case, spacing and the kind of quotes all matter, while the
// enclosing elements do not: the bare tag is enough.
TEST(SingleInstance, OnlyTheExactLiteralCounts) {
  struct Case {
    const char* text;
    bool allowed;
  } cases[] = {
      {"<Settings><General><AllowOnlyOneInstance Value=\"True\"></AllowOnlyOneInstance></General></Settings>", true},
      {"<AllowOnlyOneInstance Value=\"True\">", true},
      {"<AllowOnlyOneInstance Value=\"False\">", false},
      {"<allowonlyoneinstance Value=\"True\">", false},
      {"<AllowOnlyOneInstance  Value=\"True\">", false},
      {"<AllowOnlyOneInstance Value='True'>", false},
      {"<AllowOnlyOneInstance Value=\"true\">", false},
      {"", false},
  };
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring path = std::wstring(temp) + L"korv-single-instance.cfg";
  for (const Case& c : cases) {
    // CREATE_ALWAYS drops the previous case's text. Share mode 0 keeps other opens out, so the
    // handle is closed before the check reads the file.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    WriteFile(f, c.text, static_cast<DWORD>(strlen(c.text)), &written, nullptr);
    CloseHandle(f);
    EXPECT_EQ(c.allowed, SingleInstance::FileAllowsOnlyOne(path.c_str())) << c.text;
  }
  // Locked against reading: off.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(SingleInstance::FileAllowsOnlyOne(path.c_str()));
  CloseHandle(lock);
  // The lock does not share deletion, so it has to be closed first or the file would stay.
  DeleteFileW(path.c_str());
  EXPECT_FALSE(SingleInstance::FileAllowsOnlyOne(path.c_str()));
}

// A program folder below the Windows directory gets its settings file elsewhere, and only the tail
// of that path is compared. Another folder keeps the file in its own Settings subfolder, as
// S:\tools shows.
TEST(SingleInstance, TheFileFollowsTheSettingsRule) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring inWindows = std::wstring(windows) + L"\\korvx";
  std::wstring file = SingleInstance::SettingsFile(inWindows.c_str()).Text();
  EXPECT_EQ(std::wstring::npos, file.find(inWindows)) << file;
  EXPECT_NE(std::wstring::npos, file.find(L"\\Korvane\\Settings\\Default.cfg")) << file;
  EXPECT_STREQ(L"S:\\tools\\Settings\\Default.cfg", SingleInstance::SettingsFile(L"S:\\tools").Text());
}

}  // namespace
