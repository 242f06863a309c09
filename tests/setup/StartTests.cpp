// The setup's start as a whole run of its application object: the administrator check first,
// then the running main program in the setup's own folder, then the wizard's window. The
// refusals are the system's message boxes, answered by a hook; the window is closed through its
// closing question.
#include <windows.h>

#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "setup/InstallInfo.h"
#include "setup/InstallerApp.h"
#include "setup/InstallerForm.h"
#include "support/Sandbox.h"

namespace {

using setuptest::BoxAnswers;
using setuptest::RunningCopy;

bool AdminYes() { return true; }
bool AdminNo() { return false; }

std::wstring TestFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.rfind(L'\\'));
}

// Closes the wizard's window as soon as it is shown, and notes that it was.
class WindowCloser {
public:
  WindowCloser() {
    _current = this;
    _hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &WindowCloser::Proc, nullptr, GetCurrentThreadId());
  }
  ~WindowCloser() {
    UnhookWindowsHookEx(_hook);
    _current = nullptr;
  }
  int shown = 0;

private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    setup::InstallerForm* form = setup::InstallerForm::MainInstance();
    if (code == HC_ACTION && _current && form && call->hwnd == form->Handle_Get() && call->message == WM_SHOWWINDOW &&
        call->wParam) {
      ++_current->shown;
      PostMessageW(call->hwnd, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK _hook;
  static inline WindowCloser* _current = nullptr;
};

TEST(SetupStartTest, RefusesWithoutRightsOrWhileTheProgramRunsFromItsFolderElseShowsTheWizard) {
  std::wstring elsewhere = testsupport::FreshDir(L"setup-start-elsewhere") + L"\\korvx.exe";
  std::wstring here = TestFolder() + L"\\korvx.exe";
  const std::wstring adminText =
      L"Cannot install/uninstall without administrator's rights. Please run as administrator.";
  const std::wstring runningText = L"Korvane is running. Please close application.";
  const std::wstring closeText = L"The installation is not yet complete. Are you sure you want to exit?";
  enum Where { Nowhere, Here, Elsewhere };
  struct Case {
    const char* name;
    bool admin;
    Where running;
    std::wstring caption;  // of the one box shown
    std::wstring text;
    bool window;
    int exitCode;  // a refusal installed nothing: 1; a wizard closed before installing: 0
  } cases[] = {
      {"no rights, running here", false, Here, L"Error", adminText, false, 1},
      {"no rights, not running", false, Nowhere, L"Error", adminText, false, 1},
      {"rights, running here", true, Here, L"Korvane", runningText, false, 1},
      {"rights, running elsewhere", true, Elsewhere, L"Korvane", closeText, true, 0},
      {"rights, not running", true, Nowhere, L"Korvane", closeText, true, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<RunningCopy> running;
    if (c.running != Nowhere) running.reset(new RunningCopy(c.running == Here ? here : elsewhere));
    setup::InstallerApp::AdminCheck = c.admin ? &AdminYes : &AdminNo;
    BoxAnswers boxes;
    boxes.answers.push_back(IDYES);  // the closing question, where the window comes
    if (&c == &cases[0]) boxes.shots.push_back(L"setup-refused-rights.png");
    if (&c == &cases[2]) boxes.shots.push_back(L"setup-refused-running.png");
    WindowCloser closer;
    RefPtr<setup::InstallerApp> app;
    app.Attach(new setup::InstallerApp());
    int exitCode = app->Run();
    app.Release();
    EXPECT_EQ(exitCode, c.exitCode) << c.name;
    EXPECT_EQ(closer.shown, c.window ? 1 : 0) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].caption, c.caption) << c.name;
    EXPECT_EQ(boxes.shown[0].text, c.text) << c.name;
  }
  setup::InstallerApp::AdminCheck = &AdminYes;
}

}  // namespace
