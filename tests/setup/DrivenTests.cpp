// The setup's test build as a real process, worked with real clicks and keys through the UI
// driver: the walk from the welcome page to the end, and Cancel answered through the closing
// question. The probe in that build signals paints and boxes and tells the wizard's state.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"

namespace {

std::wstring SetupExe() {
  std::wstring path = L"Z:";
  for (const char* c = KORV_SETUP_PROBE; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class SetupRun {
public:
  SetupRun() : folder(testsupport::FreshDir(L"setup-driven")) {}
  bool Start() {
    if (!program.StartProgram(SetupExe(), folder)) return false;
    if (program.WaitStart() != uidriver::StartOutcome::Painted) return false;
    window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(State().Get(L"hwnd"))));
    return program.BringToFront(window);
  }
  uidriver::State State() {
    program.WaitIdle();
    return program.SyncQuery();
  }
  // The state once the wizard's page is index: asked again through the program's loop, which also
  // answers while the installation page waits for its worker.
  uidriver::State WaitPage(int index) {
    DWORD start = GetTickCount();
    uidriver::State s = State();
    while (s.Int(L"page") != index && GetTickCount() - start < uidriver::Program::Patience && program.Running())
      s = program.SyncQuery();
    return s;
  }
  // A real click on the centre of what the state names.
  void Click(const wchar_t* key) {
    POINT p = Centre(State().Rect(key));
    program.Click(p.x, p.y);
  }
  void Shoot(const std::wstring& name) {
    program.WaitIdle();
    uidriver::Program::Screenshot(window, name);
  }

  std::wstring folder;
  uidriver::Program program;
  HWND window = nullptr;
};

TEST(SetupDrivenTest, WalksFromTheWelcomeToTheEndWithClicksAndKeys) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.State().Int(L"page"), 0);
  run.Shoot(L"setup-driven-1-welcome.png");
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 1);
  EXPECT_FALSE(run.State().Flag(L"next.enabled"));
  run.Click(L"agree");
  EXPECT_TRUE(run.State().Flag(L"next.enabled"));
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 2);
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 3);
  // Typed at the end of the proposed Start Menu folder.
  run.Click(L"startmenu");
  run.program.Keys({VK_END});
  run.program.Keys({'2'});
  run.Shoot(L"setup-driven-4-startmenu.png");
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 4);
  run.Click(L"next");
  uidriver::State summary = run.State();
  ASSERT_EQ(summary.Int(L"page"), 5);
  EXPECT_NE(summary.Get(L"summary").find(L"Start Menu folder:||\tKorvane2"), std::wstring::npos)
      << "the summary: " << std::string(summary.Get(L"summary").begin(), summary.Get(L"summary").end());
  EXPECT_TRUE(summary.Flag(L"install.shown"));
  run.Shoot(L"setup-driven-6-summary.png");
  run.Click(L"install");
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_EQ(end.Get(L"title"), L"Installation Complete");
  EXPECT_TRUE(end.Flag(L"finished"));
  EXPECT_FALSE(end.Flag(L"failed"));
  EXPECT_TRUE(end.Flag(L"close.enabled"));
  run.Shoot(L"setup-driven-8-complete.png");
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 0u) << "Close at the end asks nothing";
}

TEST(SetupDrivenTest, AFailedInstallationShowsItsErrorAndEndsWithExitCode1) {
  SetupRun run;
  SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_ERROR", L"Can't write file");
  bool started = run.Start();
  SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_ERROR", nullptr);
  ASSERT_TRUE(started);
  run.Click(L"next");
  run.Click(L"agree");
  for (int page = 1; page < 5; ++page) {
    ASSERT_EQ(run.WaitPage(page).Int(L"page"), page);
    run.Click(L"next");
  }
  ASSERT_EQ(run.WaitPage(5).Int(L"page"), 5);
  run.Click(L"install");
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
  HWND box = run.program.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(uidriver::Program::BoxText(box), L"Can't write file");
  ASSERT_TRUE(run.program.ClickChild(box, IDOK));
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_TRUE(end.Flag(L"failed"));
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 1u);
}

TEST(SetupDrivenTest, CancelAsksAndYesEndsTheSetup) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  run.Click(L"cancel");
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
  HWND box = run.program.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(uidriver::Program::BoxText(box), L"The installation is not yet complete. Are you sure you want to exit?");
  uidriver::Program::Screenshot(box, L"setup-driven-close-question.png");
  ASSERT_TRUE(run.program.ClickChild(box, IDYES));
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

}  // namespace
