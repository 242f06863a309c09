// Preferences as a person uses them in a running korvx whose settings are not saved at exit:
// Alt+S, P; on Hotkeys Refresh gets Ctrl+Shift+R through the page's own Apply; the status bar off
// on Display and hidden files on on File View; OK. The bar goes and the hidden file shows at once,
// the settings file already holds all three, and the next start keeps them.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using uidriver::State;

namespace {

class PrefsScenario : public e2e::ProgramScenario {
protected:
  PrefsScenario() : ProgramScenario(L"e2e-prefs") {}
  // The text of the settings file's element that begins with head, up to its end.
  static std::string Element(const std::string& settings, const std::string& head) {
    size_t at = settings.find(head);
    if (at == std::string::npos) return std::string();
    return settings.substr(at, settings.find('>', at) - at);
  }
  bool Refreshed() {
    std::wstring ids = L"," + program.Ask(L"commands") + L",";
    return ids.find(L"," + RefreshId + L",") != std::wstring::npos;
  }
  const std::wstring RefreshId = L"34";
};

}  // namespace

TEST_F(PrefsScenario, PreferencesTakeEffectAtOnceAndAreKeptWithoutSaveOnExit) {
  program.Close();
  std::string settings = sandbox.ReadSettings();
  size_t at = settings.find("<SaveSettingsOnExit Value=\"True\"");
  ASSERT_NE(std::string::npos, at) << settings.substr(0, 400);
  settings.replace(at, 32, "<SaveSettingsOnExit Value=\"False\"");
  sandbox.WriteSettings(settings);
  std::wstring dir = testsupport::FreshDir(L"e2e-prefs-files");
  testsupport::WriteFileBytes(dir + L"\\shown.txt", "shown");
  testsupport::WriteFileBytes(dir + L"\\secret.txt", "secret");
  ASSERT_TRUE(SetFileAttributesW((dir + L"\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  StartPainted(program, sandbox);
  ASSERT_TRUE(Open(dir, L"shown.txt"));
  EXPECT_FALSE(e2e::Contains(Panel().Get(L"active.rows"), L"secret.txt"));
  ASSERT_EQ(L"1", program.Query().Get(L"statusbar"));

  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_MENU, 'S'});
  program.Keys({'P'});
  ASSERT_NE(nullptr, WaitBox());
  ASSERT_TRUE(program.PickRow(L"Hotkeys"));
  ASSERT_TRUE(program.PickRow(L"Refresh"));
  ASSERT_TRUE(program.ClickCaption(L"Shift + "));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-prefs-hotkeys.png"));
  ASSERT_TRUE(program.ClickCaption(L"&Apply"));
  ASSERT_TRUE(program.PickRow(L"Display"));
  ASSERT_TRUE(program.ClickCaption(L"Show &Status Bar"));
  ASSERT_TRUE(program.PickRow(L"File View"));
  ASSERT_TRUE(program.ClickCaption(L"Show &hidden files"));
  ASSERT_TRUE(program.ClickCaption(L"&OK"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));

  // At once: the bar gone, the hidden file listed, all three in the file.
  EXPECT_EQ(L"0", program.Query().Get(L"statusbar"));
  EXPECT_TRUE(WaitPanel([](const State& s) { return e2e::Contains(s.Get(L"active.rows"), L"secret.txt"); }));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-prefs-after.png"));
  // Both lists' headers are drawn again after the window's layout changed under the dialog: none
  // is left a black band.
  std::vector<HWND> headers;
  EnumChildWindows(program.MainWindow(), [](HWND h, LPARAM found) -> BOOL {
    wchar_t name[32] = {};
    GetClassNameW(h, name, 32);
    if (wcscmp(name, WC_HEADERW) == 0 && IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&headers));
  EXPECT_EQ(2u, headers.size());
  HDC screen = GetDC(nullptr);
  for (HWND header : headers) {
    RECT r;
    GetWindowRect(header, &r);
    int black = 0, seen = 0;
    for (int x = r.left + 2; x < r.right - 2; x += 4, ++seen)
      if (GetPixel(screen, x, r.bottom - 3) == RGB(0, 0, 0)) ++black;
    EXPECT_LT(black, seen / 2) << "header at " << r.left << "," << r.top;
  }
  ReleaseDC(nullptr, screen);
  std::string saved = sandbox.ReadSettings();
  EXPECT_NE(std::string::npos, Element(saved, "<ShowStatusBar ").find("False")) << Element(saved, "<ShowStatusBar ");
  EXPECT_NE(std::string::npos, Element(saved, "<ShowHidFiles ").find("True")) << Element(saved, "<ShowHidFiles ");
  std::string refresh = Element(saved, "<Refresh ");
  EXPECT_NE(std::string::npos, refresh.find("SHIFT")) << refresh;

  // Closed without saving, started again: kept, and Ctrl+Shift+R runs Refresh.
  program.Close();
  StartPainted(program, sandbox);
  EXPECT_EQ(L"0", program.Query().Get(L"statusbar"));
  ASSERT_TRUE(Open(dir, L"secret.txt"));
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  EXPECT_FALSE(Refreshed());
  program.Keys({VK_CONTROL, VK_SHIFT, 'R'});
  EXPECT_TRUE(Wait([&] { return Refreshed(); })) << testsupport::Narrow(program.Ask(L"commands").c_str());
}
