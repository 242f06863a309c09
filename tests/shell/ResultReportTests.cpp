// Failed results reported in one cycle of the GUI thread share one box, one line per reason;
// the clipboard gets the text both as Unicode and as ANSI text.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "shell/KorvaneApp.h"
#include "shell/ResultManager.h"
#include "support/Pump.h"

namespace {

// Each entry is one message box that Record stood in for, kept as caption|text, so a test can
// count the boxes and compare their wording while no modal window waits for a click. The list is
// global, so it is cleared before use.
std::vector<std::wstring> boxes;
int WINAPI Record(HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
  boxes.push_back(std::wstring(caption) + L"|" + text);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), type);
  return IDOK;
}

TEST(ResultReport, ReportsOfOneCycleShareOneBox) {
  KorvaneApp* app = new KorvaneApp();
  app->Init();
  ResultManager::ShowBox = Record;
  boxes.clear();
  Result(L"First failure").Report();
  // The second failure is reported from another thread, and join lets it finish before the
  // messages are pumped, so its two lines follow the first failure in the same box.
  std::thread([] {
    Result two(L"Second failure");
    two.AddReason(L"and its cause");
    two.Report();
  }).join();
  // A success adds no line even with a reason attached, whether it goes through Report or straight
  // to Add.
  Result quiet(Result::StatusSuccess);
  quiet.AddReason(L"not a failure");
  quiet.Report();
  ResultManager::Instance()->Add(quiet);
  testsupport::PumpWaiting();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(L"Korvane|First failure\r\nSecond failure\r\nand its cause", boxes[0]);
  Result(L"Later").Report();
  testsupport::PumpWaiting();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(L"Korvane|Later", boxes[1]);
  app->Exit();
  EXPECT_EQ(nullptr, Result::ReportHook_Get());
  app->ReleaseRef();
  ResultManager::ShowBox = MessageBoxW;
}

TEST(ResultReport, ClipboardGetsUnicodeAndAnsiText) {
  // The path has 3 + 290 + 6 = 299 characters, more than MAX_PATH.
  std::wstring path = L"C:\\" + std::wstring(290, L'a') + L"\\\u0416.txt";
  ASSERT_TRUE(CopyTextToClipboard(path.c_str()));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(path, std::wstring(static_cast<const wchar_t*>(GlobalLock(wide))));
  GlobalUnlock(wide);
  HANDLE narrow = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, narrow);
  std::string ansi(static_cast<const char*>(GlobalLock(narrow)));
  GlobalUnlock(narrow);
  CloseClipboard();
  // The Cyrillic letter may have no ANSI counterpart, so only the length and the run of a's after
  // the three characters of the drive root are compared.
  EXPECT_EQ(path.size(), ansi.size());
  EXPECT_EQ(std::string(290, 'a'), ansi.substr(3, 290));
}

}  // namespace
