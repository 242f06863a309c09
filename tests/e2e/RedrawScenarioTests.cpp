// What a person sees after steps that move or uncover windows in a running korvx: the drives bar
// switched off in Preferences and the window maximised. Each step leaves no band undrawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::State;

namespace {

class RedrawScenario : public e2e::ProgramScenario {
protected:
  RedrawScenario() : ProgramScenario(L"e2e-redraw") {}
};

TEST_F(RedrawScenario, DrivesBarOffAndAMaximisedWindowLeaveNoBandUndrawn) {
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_MENU, 'S'});
  program.Keys({'P'});
  ASSERT_NE(nullptr, WaitBox());
  ASSERT_TRUE(program.PickRow(L"Display"));
  ASSERT_TRUE(program.ClickCaption(L"Show &Drives Bar"));
  ASSERT_TRUE(program.ClickCaption(L"&OK"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-redraw-no-drives-bar.png"));
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow())) << "after the drives bar went";

  // The window's own maximise, as its caption button gives it.
  SendMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(Wait([&] { return IsZoomed(program.MainWindow()) != FALSE; }));
  ASSERT_TRUE(program.WaitIdle());
  // A maximised window reaches past the screen's edges: the picture is of what the screen shows.
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(testsupport::SaveScreenArea(screen, L"e2e-redraw-maximised.png"));
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow())) << "after the maximise";
}

}  // namespace
