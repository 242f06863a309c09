#pragma once
// What the setup's tests share: a running copy of the sleeper program, and the answers to the
// system's message boxes on the test's thread.
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace setuptest {

// Copies the sleeper to path and runs it from there until the object goes.
class RunningCopy {
public:
  explicit RunningCopy(const std::wstring& path);
  ~RunningCopy();
  bool Running() const { return _process.hProcess != nullptr; }
  // Ends the program and waits for it.
  void Stop();

private:
  HANDLE _stop = nullptr;
  PROCESS_INFORMATION _process{};
};

// The sleeper built beside the tests.
std::wstring SleeperPath();

// Answers every message box the test's thread shows (a "#32770" window with a message text) with
// the next queued button id, IDCANCEL when none is left, and keeps what each box said.
class BoxAnswers {
public:
  struct Box {
    std::wstring caption;
    std::wstring text;
    std::vector<int> buttons;
  };

  BoxAnswers();
  ~BoxAnswers();

  std::deque<int> answers;
  // Names of screenshots of the next boxes (under build/screenshots), an empty name for a box not
  // shot; a box shot is answered once it has been drawn.
  std::deque<std::wstring> shots;
  std::vector<Box> shown;

private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK ShootAndAnswer(HWND, UINT, UINT_PTR id, DWORD);
  HWND _pendingBox = nullptr;
  int _pendingAnswer = 0;
  std::wstring _pendingShot;
  HHOOK _hook = nullptr;
  static BoxAnswers* _current;
};

}  // namespace setuptest
