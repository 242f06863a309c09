#pragma once
// Scenarios that run an operation from one panel into the other: the left panel shows the sources
// and has the focus on a row, the right one the target; the operation's boxes and buttons are
// found among the process's windows and pressed with real clicks; pictures wait for the paint.
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"

namespace e2e {

// The names in a folder, "|"-joined, so a temporary or partial file shows in a failure message.
std::wstring Listing(const std::wstring& folder);

// The driver's holds on the program: the copy's blocks (a semaphore the test build's stream seam
// waits on) and a busy spell of the GUI thread. Whatever the test's outcome, they are let go
// before the program is closed.
struct Holds {
  Holds() = default;
  Holds(const Holds&) = delete;
  Holds& operator=(const Holds&) = delete;
  std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
  std::wstring blocksName = L"korv-copy-blocks-" + tag, busyName = L"korv-busy-" + tag;
  HANDLE blocks = CreateSemaphoreW(nullptr, 0, 1 << 20, blocksName.c_str());
  HANDLE busyStarted = CreateEventW(nullptr, TRUE, FALSE, (busyName + L"-started").c_str());
  HANDLE busyEnds = CreateEventW(nullptr, TRUE, FALSE, (busyName + L"-ends").c_str());
  void LetGo() {
    SetEvent(busyEnds);
    ReleaseSemaphore(blocks, 1 << 19, nullptr);
  }
  // Lets count blocks through; what the work did not take stays until Drain takes it back, so
  // the next operation is held at its first block again.
  void Release(long count) { ReleaseSemaphore(blocks, count, nullptr); }
  void Drain() {
    while (WaitForSingleObject(blocks, 0) == WAIT_OBJECT_0) {
    }
  }
  ~Holds() {
    LetGo();
    for (HANDLE h : {blocks, busyStarted, busyEnds}) CloseHandle(h);
  }
};

class PanelScenario : public ProgramScenario {
protected:
  explicit PanelScenario(const wchar_t* sandboxName) : ProgramScenario(sandboxName) {}

  // A shown button of that caption in a window of the process; null when none comes in time.
  HWND WaitButton(const wchar_t* caption);
  // A real click on the button's middle, its window brought to the front first, once the
  // button stays where it is.
  void Press(HWND button);
  // Press on a question's button, then until the question is gone: the operation's questions run
  // on a thread of their own, and the program's idle says nothing of whether that thread has taken
  // the click yet. False when the question stays.
  bool Answer(HWND button);
  // The left panel shows source, the right one target, and the left list has the focus with the
  // row selected alone: the operation keys then go from left to right.
  bool Stage(const std::wstring& source, const std::wstring& target, const std::wstring& row);
  // A picture of a window of the program once what it has yet to paint is painted.
  static bool Shoot(HWND window, const wchar_t* name);
};

}  // namespace e2e
