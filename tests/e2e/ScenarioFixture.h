#pragma once
// The ground the scenarios share: each starts from a clean slate (no main window of another run
// open, the load guard that a run ended while loading leaves set cleared), starts the program as
// a person does and waits for it by asking, never by time.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/driver/UiDriver.h"

namespace e2e {

// Whether a file or folder of that path exists.
bool Exists(const std::wstring& path);
// The files named like pattern in any instance folder of the program's temporary folder.
std::vector<std::wstring> TempCopies(const std::wstring& pattern);
// The texts of a window's children, "|"-joined: a question box's text stands beside its icon.
std::wstring ChildTexts(HWND window);
// Whether the probe's rows text ("a|b|c") holds a row of that name.
bool Contains(const std::wstring& rows, const std::wstring& name);
// Where the window shows a band left unpainted (pure black, at least a few dozen pixels along a
// row: text and icons never make one), as "x-x@y" pieces; empty when there is none.
std::string BlackBands(HWND window);
// The shown popup menu window of the process, or null.
HWND ShownMenu(DWORD pid);

// The registry value the program sets while it loads its settings and clears after ("OK").
extern const wchar_t LoadGuardKey[];
void SetLoadStatus(const wchar_t* status);

// For scenarios that start their programs themselves, some more than one.
class ScenarioFixture : public ::testing::Test {
protected:
  void SetUp() override;
  // Starts and waits for the first paint and a quiet queue.
  static void StartPainted(uidriver::Program& program, const uidriver::Sandbox& sandbox);
};

// For scenarios on one program, started on a sandbox of their own before each test and closed
// after it whatever the test's outcome.
class ProgramScenario : public ScenarioFixture {
protected:
  explicit ProgramScenario(const wchar_t* sandboxName) : sandbox(sandboxName) {}
  void SetUp() override;
  void TearDown() override;

  uidriver::State Panel() { return uidriver::State(program.Ask(L"active panel")); }
  // Asks until holds() is true; the program's loop is let run between the questions.
  bool Wait(const std::function<bool()>& holds);
  bool WaitPanel(const std::function<bool(const uidriver::State&)>& holds);
  // A dialog box of the program, null when none shows in time.
  HWND WaitBox();
  // Until the program runs no task.
  bool Idle();
  // Types letters, digits and dots as keys.
  void Type(const std::string& text);
  // Opens the folder in the active panel and waits until it shows a row of that name (any row for
  // an empty name).
  bool Open(const std::wstring& path, const std::wstring& row);
  // Selects the row alone, with the focus on the list, and brings the window to the front.
  bool Focus(const std::wstring& row);

  uidriver::Sandbox sandbox;
  uidriver::Program program;
};

}  // namespace e2e
