#include "support/StartProcess.h"

#include <cstdio>
#include <string>

namespace testsupport {

namespace {

// The program a start runs: application, or else the first word of the command line, found as
// CreateProcessW finds it; empty when it cannot be found.
std::wstring ProgramOf(const wchar_t* application, const wchar_t* commandLine) {
  if (application) return application;
  if (!commandLine) return std::wstring();
  const wchar_t* p = commandLine;
  while (*p == L' ' || *p == L'\t') ++p;
  std::wstring first;
  if (*p == L'"') {
    for (++p; *p && *p != L'"'; ++p) first += *p;
  } else {
    for (; *p && *p != L' ' && *p != L'\t'; ++p) first += *p;
  }
  wchar_t found[MAX_PATH];
  DWORD length = SearchPathW(nullptr, first.c_str(), L".exe", MAX_PATH, found, nullptr);
  return length && length < MAX_PATH ? std::wstring(found) : std::wstring();
}

// Whether the file begins as a Windows program does.
bool IsWindowsImage(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char magic[2] = {};
  DWORD read = 0;
  BOOL ok = ReadFile(file, magic, sizeof magic, &read, nullptr);
  CloseHandle(file);
  return ok && read == sizeof magic && magic[0] == 'M' && magic[1] == 'Z';
}

}  // namespace

BOOL StartProcess(const wchar_t* application, wchar_t* commandLine, BOOL inheritHandles, DWORD flags,
                  const wchar_t* folder, STARTUPINFOW* startup, PROCESS_INFORMATION* info) {
  const int attempts = 4;
  DWORD error = 0;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (CreateProcessW(application, commandLine, nullptr, nullptr, inheritHandles, flags, nullptr, folder, startup, info)) {
      // Wine runs a Unix program outside its own processes and fills in no handle nor id: what it
      // returns is stale, values that name other objects of this process by now, which the
      // caller's CloseHandle would close. Such a start gives nothing to wait on or close.
      std::wstring program = ProgramOf(application, commandLine);
      if (!IsWindowsImage(program)) {
        if (program.empty())
          std::fprintf(stderr, "StartProcess: the program of \"%ls\" was not found: its start gives no handles\n", commandLine);
        *info = PROCESS_INFORMATION{};
      }
      return TRUE;
    }
    error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
    // Said in the log, so a start that needed another try is not silent.
    std::fprintf(stderr, "StartProcess: Wine failed a start with ERROR_INTERNAL_ERROR (attempt %d of %d)\n", attempt, attempts);
  }
  SetLastError(error);
  return FALSE;
}

}  // namespace testsupport
