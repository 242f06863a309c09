// From CreateProcessW to the wizard's first paint: the setup's test build (its probe signals the
// paint and then closes the window) against a bare Win32 wizard window that signals after its own
// first paint. Both start from the same sandbox folder; one untimed start of each first lets Wine
// load what it caches.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchStart.h"
#include "BenchTimer.h"
#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"

namespace {

const int Starts = 3;

}  // namespace

int main() {
  std::wstring folder = testsupport::FreshDir(L"bench-setup-start");
  std::wstring setupExe = bench::WinePath(SETUP_EXE);
  SetEnvironmentVariableW(L"KORV_PROBE_EXIT_AFTER_PAINT", L"1");
  return bench::CompareStarts(
      Starts,
      [&] {
        uidriver::Program setup;
        double p = bench::TimeStart(setup, setupExe, folder);
        if (p < 0) return p;
        return setup.WaitExit() == 0 ? p : -1;
      },
      bench::WinePath(BASELINE_EXE), folder);
}
