// uidriver.exe: the console front of the UI driver, for a person trying a scenario by hand.
//   uidriver NAME STEP...
// runs the test build of the program from the sandbox folder NAME and works through the steps:
//   settings:HOSTFILE   copies a settings file (a Windows path) into the sandbox before the start
//   start               starts the program and waits for its first paint or a dialog box
//   idle                waits until the program has no pending work
//   state               prints the probe's answer
//   keys:K+K+...        a chord through SendInput: ctrl, shift, alt, f1..f12, enter, esc, a letter;
//                       then waits until the program is idle
//   type:TEXT           types the text into the focused control; then waits until the program is idle
//   click:X,Y           a left click at a screen point; then waits until the program is idle
//   caption:TEXT        clicks the dialog box's shown, enabled control of that caption
//   row:TEXT            clicks the row of that text in the dialog box's tree, list or combo box
//   shot:NAME.png       a picture of the main window (or of a dialog box when one shows)
//   minimize            the window's own minimise command (WM_SYSCOMMAND)
//   commands            prints the ids of the commands raised since the first paint
//   tasks:0|1           tells the program that file operations run or not
//   endsession          WM_QUERYENDSESSION and WM_ENDSESSION as at log-off
//   close               closes the main window and waits for the end
// Each step prints one line; the exit code is 1 after the first failed step.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"

namespace {

void Print(const std::wstring& text) {
  // The console shows non-ASCII text as "?": UTF-8 goes out as bytes.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], n, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool ParseKey(const std::wstring& name, WORD& vk) {
  static const struct {
    const wchar_t* name;
    WORD vk;
  } names[] = {{L"ctrl", VK_CONTROL}, {L"shift", VK_SHIFT}, {L"alt", VK_MENU}, {L"enter", VK_RETURN},
               {L"esc", VK_ESCAPE},   {L"tab", VK_TAB},     {L"space", VK_SPACE}};
  for (const auto& n : names)
    if (_wcsicmp(name.c_str(), n.name) == 0) return vk = n.vk, true;
  if ((name[0] == L'f' || name[0] == L'F') && name.size() > 1) {
    int f = _wtoi(name.c_str() + 1);
    if (f >= 1 && f <= 12) return vk = static_cast<WORD>(VK_F1 + f - 1), true;
  }
  if (name.size() == 1 && iswalnum(name[0])) return vk = static_cast<WORD>(towupper(name[0])), true;
  return false;
}

bool Step(uidriver::Program& program, const uidriver::Sandbox& sandbox, const std::wstring& step) {
  size_t colon = step.find(L':');
  std::wstring verb = step.substr(0, colon), arg = colon == std::wstring::npos ? L"" : step.substr(colon + 1);
  if (verb == L"settings") {
    return CopyFileW(arg.c_str(), sandbox.SettingsFile().c_str(), FALSE) != FALSE;
  }
  if (verb == L"start") {
    if (!program.Start(sandbox)) return false;
    uidriver::StartOutcome o = program.WaitStart();
    const wchar_t* names[] = {L"painted", L"box", L"exited", L"timed out"};
    Print(std::wstring(L"start: ") + names[static_cast<int>(o)]);
    if (o == uidriver::StartOutcome::Box) Print(L"box: " + uidriver::Program::BoxText(program.Box()));
    return o != uidriver::StartOutcome::TimedOut;
  }
  if (verb == L"idle") return program.WaitIdle();
  if (verb == L"state") {
    std::wstring text = program.Ask(L"state");
    Print(text);
    return !text.empty();
  }
  if (verb == L"keys") {
    std::vector<WORD> chord;
    for (size_t at = 0; at <= arg.size();) {
      size_t plus = arg.find(L'+', at);
      if (plus == std::wstring::npos) plus = arg.size();
      WORD vk = 0;
      if (!ParseKey(arg.substr(at, plus - at), vk)) return false;
      chord.push_back(vk);
      at = plus + 1;
    }
    HWND target = program.Box() ? program.Box() : program.MainWindow();
    if (!program.BringToFront(target)) return false;
    program.Keys(chord);
    return program.WaitIdle();
  }
  if (verb == L"type") {
    HWND target = program.Box() ? program.Box() : program.MainWindow();
    if (!program.BringToFront(target)) return false;
    program.Type(arg);
    return program.WaitIdle();
  }
  if (verb == L"click") {
    int x = 0, y = 0;
    if (swscanf(arg.c_str(), L"%d,%d", &x, &y) != 2) return false;
    program.Click(x, y);
    return program.WaitIdle();
  }
  if (verb == L"caption") return program.ClickCaption(arg);
  if (verb == L"row") return program.PickRow(arg);
  if (verb == L"shot") {
    HWND target = program.Box() ? program.Box() : program.MainWindow();
    return uidriver::Program::Screenshot(target, arg);
  }
  if (verb == L"minimize") {
    return PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0) != FALSE;
  }
  if (verb == L"commands") {
    Print(L"commands: " + program.Ask(L"commands"));
    return true;
  }
  if (verb == L"tasks") return program.Ask(L"tasks " + arg) == L"ok\n";
  if (verb == L"endsession") {
    Print(program.EndSession() ? L"endsession: TRUE" : L"endsession: FALSE");
    return true;
  }
  if (verb == L"close") {
    Print(L"close: exit code " + std::to_wstring(program.Close()));
    return true;
  }
  Print(L"unknown step " + step);
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    Print(L"usage: uidriver NAME STEP... (see the top of tests/e2e/uidriver/main.cpp)");
    return 2;
  }
  uidriver::Sandbox sandbox(argv[1]);
  uidriver::Program program;
  for (int i = 2; i < argc; ++i) {
    if (!Step(program, sandbox, argv[i])) {
      Print(std::wstring(L"failed: ") + argv[i]);
      return 1;
    }
  }
  return 0;
}
