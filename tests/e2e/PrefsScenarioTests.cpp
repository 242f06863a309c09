// Preferences as a person uses them in a running korvx whose settings are not saved at exit:
// Alt+S, P; on Hotkeys Refresh gets Ctrl+Shift+R through the page's own Apply; the status bar off
// on Display and hidden files on on File View; OK. The bar goes and the hidden file shows at once,
// the settings file already holds all three, and the next start keeps them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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
  EnumChildWindows(program.MainWindow(), [](HWND h, LPARAM) -> BOOL {
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    RECT r;
    GetWindowRect(h, &r);
    if (wcscmp(cls, L"SysHeader32") == 0 || (r.bottom - r.top) < 30)
      printf("DIAG %p %ls vis=%d rect=%ld,%ld,%ld,%ld parent=%p ex=%lx st=%lx\n", (void*)h, cls, IsWindowVisible(h), r.left, r.top, r.right, r.bottom,
             (void*)GetParent(h), GetWindowLongW(h, GWL_EXSTYLE), GetWindowLongW(h, GWL_STYLE));
    return TRUE;
  }, 0);
  fflush(stdout);
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-prefs-after.png"));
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
