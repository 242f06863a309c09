/*
 * Gives the setup tests a live process to detect and a way through modal message boxes that would
 * otherwise wait for a user. A running copy is tied to a named event passed on its command line;
 * setting the event and waiting on the process ends it. Boxes are caught by a hook on the test's
 * thread, recorded, then answered by a posted command, either at once or from a timer after a
 * screenshot. Hook and timer callbacks carry no object pointer, so both reach the queues through
 * one static pointer, which allows one answering object at a time.
 */
#include "SetupTestSupport.h"

#include <gtest/gtest.h>

#include "support/Screenshot.h"
#include "support/StartProcess.h"

namespace setuptest {

namespace {

std::wstring FolderOfModule() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.rfind(L'\\'));
}

}  // namespace

std::wstring SleeperPath() { return FolderOfModule() + L"\\korv_setup_sleeper.exe"; }

RunningCopy::RunningCopy(const std::wstring& path) {
  if (path != SleeperPath() && !CopyFileW(SleeperPath().c_str(), path.c_str(), FALSE)) {
    ADD_FAILURE() << "the sleeper could not be copied: " << GetLastError();
    return;
  }
  // Process id and serial keep event names apart: the second copy in process 1234 gets
  // KorvSetupTestStop1234_2.
  static int serial = 0;
  std::wstring name = L"KorvSetupTestStop" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++serial);
  _stop = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  std::wstring line = L"\"" + path + L"\" " + name;
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  if (!testsupport::StartProcess(path.c_str(), &line[0], FALSE, 0, nullptr, &start, &_process)) {
    ADD_FAILURE() << "the sleeper did not start: " << GetLastError();
    // Zeroed handles make Running() false and Stop() return early.
    _process = PROCESS_INFORMATION{};
    return;
  }
  // Its main module is known once it waits for its input.
  WaitForInputIdle(_process.hProcess, 5000);
}

RunningCopy::~RunningCopy() {
  Stop();
  if (_stop) CloseHandle(_stop);
}

void RunningCopy::Stop() {
  if (!_process.hProcess) return;
  SetEvent(_stop);
  WaitForSingleObject(_process.hProcess, 30000);
  CloseHandle(_process.hProcess);
  CloseHandle(_process.hThread);
  _process = PROCESS_INFORMATION{};
}

BoxAnswers* BoxAnswers::_current = nullptr;

BoxAnswers::BoxAnswers() {
  _current = this;
  _hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &BoxAnswers::Proc, nullptr, GetCurrentThreadId());
}

BoxAnswers::~BoxAnswers() {
  if (_hook) UnhookWindowsHookEx(_hook);
  _current = nullptr;
}

// This hook type runs after the window procedure has handled the message, so caption, text and
// buttons can already be read.
LRESULT CALLBACK BoxAnswers::Proc(int code, WPARAM wParam, LPARAM lParam) {
  BoxAnswers* self = _current;
  const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  wchar_t name[32] = {0};
  // A message box's text is the static control 0xFFFF; the toolkit's own dialogs have none.
  HWND textControl = nullptr;
  if (code == HC_ACTION && self && call->message == WM_INITDIALOG && GetClassNameW(call->hwnd, name, 32) &&
      lstrcmpW(name, L"#32770") == 0 && (textControl = GetDlgItem(call->hwnd, 0xFFFF)) != nullptr) {
    Box box;
    wchar_t buffer[1024] = {0};
    GetWindowTextW(call->hwnd, buffer, 1024);
    box.caption = buffer;
    GetWindowTextW(textControl, buffer, 1024);
    box.text = buffer;
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO})
      if (GetDlgItem(call->hwnd, id)) box.buttons.push_back(id);
    self->shown.push_back(box);
    // With no queued answer, Cancel wins if offered; a Yes/No box gets IDYES, the first id found.
    int answer = box.buttons.empty() ? IDCANCEL : box.buttons.front();
    for (int id : box.buttons)
      if (id == IDCANCEL) answer = IDCANCEL;
    if (!self->answers.empty()) {
      answer = self->answers.front();
      self->answers.pop_front();
    }
    std::wstring shot;
    if (!self->shots.empty()) {
      shot = self->shots.front();
      self->shots.pop_front();
    }
    if (!shot.empty()) {
      self->_pendingBox = call->hwnd;
      self->_pendingAnswer = answer;
      self->_pendingShot = shot;
      SetTimer(nullptr, 0, 300, &BoxAnswers::ShootAndAnswer);
    } else {
      // Posted, not sent: the box is still initializing, and the command waits for its modal loop.
      PostMessageW(call->hwnd, WM_COMMAND, answer, 0);
    }
  }
  return CallNextHookEx(self ? self->_hook : nullptr, code, wParam, lParam);
}

void CALLBACK BoxAnswers::ShootAndAnswer(HWND, UINT, UINT_PTR id, DWORD) {
  // Timers repeat, so it is killed first to answer the box once.
  KillTimer(nullptr, id);
  BoxAnswers* self = _current;
  if (!self || !self->_pendingBox) return;
  RECT r;
  GetWindowRect(self->_pendingBox, &r);
  testsupport::SaveScreenArea(r, self->_pendingShot);
  PostMessageW(self->_pendingBox, WM_COMMAND, self->_pendingAnswer, 0);
  self->_pendingBox = nullptr;
}

}  // namespace setuptest
