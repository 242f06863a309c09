#include "support/StartProcess.h"

#include <cstdio>

namespace testsupport {

BOOL StartProcess(const wchar_t* application, wchar_t* commandLine, BOOL inheritHandles, DWORD flags,
                  const wchar_t* folder, STARTUPINFOW* startup, PROCESS_INFORMATION* info) {
  const int attempts = 4;
  DWORD error = 0;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (CreateProcessW(application, commandLine, nullptr, nullptr, inheritHandles, flags, nullptr, folder, startup, info))
      return TRUE;
    error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
    // Said in the log, so a start that needed another try is not silent.
    std::fprintf(stderr, "StartProcess: Wine failed a start with ERROR_INTERNAL_ERROR (attempt %d of %d)\n", attempt, attempts);
  }
  SetLastError(error);
  return FALSE;
}

}  // namespace testsupport
