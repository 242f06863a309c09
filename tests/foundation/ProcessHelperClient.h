#pragma once
// Starting the tests' second process (ProcessHelper.cpp, built beside the test executables).
#include <windows.h>

#include <string>

#include "foundation/ConfigStorage.h"
#include "support/StartProcess.h"

namespace helperprocess {

// The helper's full path: the folder of this test executable.
inline std::wstring HelperPath() {
  return std::wstring(GetProgramFolder().Text()) + L"\\foundation_process_helper.exe";
}

// Starts the helper with the argument text; the process handle, or null.
inline HANDLE StartHelper(const std::wstring& args) {
  std::wstring cmd = L"\"" + HelperPath() + L"\" " + args;
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!testsupport::StartProcess(nullptr, &cmd[0], FALSE, 0, nullptr, &si, &pi)) return nullptr;
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// Runs the helper to its end; its exit code, or -1 when it could not start or did not end in 60 s.
inline int RunHelper(const std::wstring& args) {
  HANDLE p = StartHelper(args);
  if (!p) return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(p, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(p, &code);
  CloseHandle(p);
  return static_cast<int>(code);
}

// A name unique to this test process.
inline std::wstring UniqueName(const wchar_t* what) {
  return std::wstring(L"KorvTest-h5b-") + what + L"-" + std::to_wstring(GetCurrentProcessId());
}

// A helper holding a named mutex until Stop; Start answers whether it holds it.
class MutexHolder {
public:
  explicit MutexHolder(const std::wstring& mutexName)
      : _name(mutexName),
        _ready(CreateEventW(nullptr, TRUE, FALSE, UniqueName(L"ready").c_str())),
        _quit(CreateEventW(nullptr, TRUE, FALSE, UniqueName(L"quit").c_str())) {}
  ~MutexHolder() {
    Stop();
    CloseHandle(_ready);
    CloseHandle(_quit);
  }
  bool Start() {
    _process = StartHelper(L"hold-mutex " + _name + L" " + UniqueName(L"ready") + L" " + UniqueName(L"quit"));
    if (!_process) return false;
    HANDLE both[2] = {_ready, _process};
    return WaitForMultipleObjects(2, both, FALSE, 60000) == WAIT_OBJECT_0;
  }
  // Lets the helper release the mutex and end; its exit code.
  int Stop() {
    if (!_process) return -1;
    SetEvent(_quit);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(_process, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(_process, &code);
    CloseHandle(_process);
    _process = nullptr;
    return static_cast<int>(code);
  }

private:
  std::wstring _name;
  HANDLE _ready;
  HANDLE _quit;
  HANDLE _process = nullptr;
};

}  // namespace helperprocess
