// From CreateProcessW to the main window's first paint, on a saved settings file: the test build
// of korvx (its probe signals the paint) against a bare Win32 program that shows a report list
// view of 200 rows and signals after its own first paint. Both run from the same sandbox folder;
// one untimed start of each first lets Wine load what it caches.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "e2e/driver/UiDriver.h"

namespace {

const int Starts = 3;

// Seconds from CreateProcessW to the painted signal; negative when the start failed.
double TimeStart(uidriver::Program& program, const std::wstring& exe, const std::wstring& folder) {
  double t0 = bench::Now();
  if (!program.StartProgram(exe, folder)) return -1;
  if (program.WaitStart() != uidriver::StartOutcome::Painted) return -1;
  return bench::Now() - t0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  uidriver::Sandbox sandbox(L"bench-startup");
  std::wstring baseline = L"Z:";
  for (const char* c = BASELINE_EXE; *c; ++c) baseline += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  std::vector<double> project, bare;
  for (int round = 0; round <= Starts; ++round) {
    uidriver::Program korvx;
    double p = TimeStart(korvx, sandbox.Program(), sandbox.Folder());
    // Closing saves the settings file the next start reads.
    if (korvx.Close() != 0 || p < 0) {
      std::fprintf(stderr, "the program did not start and end cleanly\n");
      return 1;
    }
    uidriver::Program plain;
    double b = TimeStart(plain, baseline, sandbox.Folder());
    if (b < 0 || plain.WaitExit() != 0) {
      std::fprintf(stderr, "the baseline did not start and end cleanly\n");
      return 1;
    }
    if (round == 0) continue;
    project.push_back(p);
    bare.push_back(b);
  }
  bench::Report(Median(project), Median(bare));
  return 0;
}
