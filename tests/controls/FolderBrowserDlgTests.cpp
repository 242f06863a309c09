// The shell's folder browser through SHBrowseForFolderW as Wine ships it: the initial folder is
// selected, OK gives its path (a drive root without its backslash), Cancel gives nothing. Wine's
// dialog lists every folder of each level on its way down to the initial one, so the test works on
// a drive of its own that holds only its tree: on the shared sandbox drive it took as long as
// that drive was full. The tree's folders are written after they were last listed, as folders are
// that a program changed since: their next listing moves their access time on Linux, which Wine's
// dialog keeps in the item ids it compares on its way down.
#include <gtest/gtest.h>

#include "../operations/OperDialogTestSupport.h"
#include "controls/FolderBrowserDlg.h"

namespace {

using namespace opdlgtest;

// Puts a folder's last access and last write an hour back, the access no later than the write.
void WrittenSinceListed(const std::wstring& folder) {
  HANDLE h = CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= 3600ull * 10000000ull;
  FILETIME before{t.LowPart, t.HighPart};
  EXPECT_TRUE(SetFileTime(h, nullptr, &before, &before));
  CloseHandle(h);
}

TEST(FolderBrowserDlgTest, InitialFolderChosenOrCancelled) {
  std::wstring drive = testsupport::OwnDriveRoot();
  ASSERT_FALSE(drive.empty());
  std::wstring root = MakeTreeOn(drive, L"opdlg-browse");
  for (const wchar_t* folder : {L"", L"\\Out", L"\\report"}) WrittenSinceListed(root + folder);
  struct Case {
    const char* name;
    std::wstring initial;
    bool ok;
    std::wstring expected;
    std::wstring selected;  // the tree's selected item's caption
  } cases[] = {
      {"folder, OK", root + L"\\Out", true, root + L"\\Out", L"Out"},
      {"folder with backslash, OK", root + L"\\report\\", true, root + L"\\report", L"report"},
      {"drive root, OK", drive + L"\\", true, drive, L""},
      {"folder, Cancel", root + L"\\Out", false, L"", L"Out"},
      {"no initial folder, Cancel", L"", false, L"", L""},
  };
  for (const Case& c : cases) {
    FolderBrowserDlg dialog;
    std::wstring selected;
    String chosen = L"unset";
    {
      Driver driver([&](HWND d) {
        selected = WaitForTreeSelection(d, c.selected);
        if (&c == &cases[0]) dlgtest::ShootWindow(d, L"folder-browse-dialog.png");
        PostMessageW(d, WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
      });
      chosen = dialog.Execute(L"Choose a folder", nullptr, c.initial.c_str());
      driver.Join();
      EXPECT_TRUE(driver.found) << c.name;
    }
    EXPECT_EQ(W(chosen), c.expected) << c.name;
    if (!c.selected.empty()) {
      EXPECT_EQ(selected, c.selected) << c.name;
    }
    EXPECT_EQ(W(dialog.InitialPath), c.initial) << c.name;
  }
  testsupport::RemoveTree(root);
}

}  // namespace
