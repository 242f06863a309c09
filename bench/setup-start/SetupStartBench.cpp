// From CreateProcessW to the wizard's first paint: the setup's test build (its probe signals the
// paint and then closes the window) against a bare Win32 wizard window that signals after its own
// first paint. Both start from the same sandbox folder; one untimed start of each first lets Wine
// load what it caches.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchStart.h"
#include "BenchTimer.h"
#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"

namespace {

const int Starts = 3;

std::wstring WinePath(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

}  // namespace

int main() {
  std::wstring folder = testsupport::FreshDir(L"bench-setup-start");
  std::wstring setupExe = WinePath(SETUP_EXE), baseline = WinePath(BASELINE_EXE);
  SetEnvironmentVariableW(L"KORV_PROBE_EXIT_AFTER_PAINT", L"1");
  std::vector<double> project, bare;
  for (int round = 0; round <= Starts; ++round) {
    uidriver::Program setup;
    double p = bench::TimeStart(setup, setupExe, folder);
    if (p < 0 || setup.WaitExit() != 0) {
      std::fprintf(stderr, "the setup did not start and end cleanly\n");
      return 1;
    }
    uidriver::Program plain;
    double b = bench::TimeStart(plain, baseline, folder);
    if (b < 0 || plain.WaitExit() != 0) {
      std::fprintf(stderr, "the baseline did not start and end cleanly\n");
      return 1;
    }
    if (round == 0) continue;
    project.push_back(p);
    bare.push_back(b);
  }
  bench::Report(bench::Median(project), bench::Median(bare));
  return 0;
}
