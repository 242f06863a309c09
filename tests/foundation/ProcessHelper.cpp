// A second process for the tests of named mutexes, instances and program starts. Modes:
//   hold-mutex NAME READY QUIT   creates and owns mutex NAME, signals event READY, waits for
//                                event QUIT (at most 60 s), releases the mutex and exits 0
//   wait-mutex NAME MS           waits MS milliseconds for mutex NAME: exit 0 when it was taken
//                                (then released), 2 on timeout, 3 when no such mutex exists
//   report OUTFILE DONE ARGS...  writes its current folder and each argument, one per line in
//                                UTF-8, to OUTFILE, then signals event DONE
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int HoldMutex(const wchar_t* name, const wchar_t* ready, const wchar_t* quit) {
  HANDLE m = CreateMutexW(nullptr, TRUE, name);
  if (!m || GetLastError() == ERROR_ALREADY_EXISTS) return 10;
  HANDLE r = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready);
  HANDLE q = OpenEventW(SYNCHRONIZE, FALSE, quit);
  if (!r || !q) return 11;
  SetEvent(r);
  WaitForSingleObject(q, 60000);
  ReleaseMutex(m);
  CloseHandle(m);
  return 0;
}

int WaitMutex(const wchar_t* name, DWORD ms) {
  HANDLE m = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name);
  if (!m) return 3;
  DWORD w = WaitForSingleObject(m, ms);
  if (w == WAIT_OBJECT_0 || w == WAIT_ABANDONED) {
    ReleaseMutex(m);
    CloseHandle(m);
    return 0;
  }
  CloseHandle(m);
  return 2;
}

std::string Utf8(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &s[0], n, nullptr, nullptr);
  return s;
}

int Report(int argc, wchar_t** argv) {
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  std::string out = Utf8(cwd) + "\n";
  for (int i = 4; i < argc; ++i) out += Utf8(argv[i]) + "\n";
  HANDLE f = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 12;
  DWORD done = 0;
  WriteFile(f, out.data(), static_cast<DWORD>(out.size()), &done, nullptr);
  CloseHandle(f);
  HANDLE e = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
  if (!e) return 13;
  SetEvent(e);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 5 && wcscmp(argv[1], L"hold-mutex") == 0) return HoldMutex(argv[2], argv[3], argv[4]);
  if (argc >= 4 && wcscmp(argv[1], L"wait-mutex") == 0) return WaitMutex(argv[2], static_cast<DWORD>(_wtoi(argv[3])));
  if (argc >= 4 && wcscmp(argv[1], L"report") == 0) return Report(argc, argv);
  return 1;
}
