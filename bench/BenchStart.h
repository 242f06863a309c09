#pragma once
// Timing a program's start for the start benchmarks: from CreateProcessW to the signal of its
// first paint, and the median of the rounds.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "e2e/driver/UiDriver.h"

namespace bench {

// Seconds from CreateProcessW to the painted signal; negative when the start failed.
inline double TimeStart(uidriver::Program& program, const std::wstring& exe, const std::wstring& folder) {
  double t0 = Now();
  if (!program.StartProgram(exe, folder)) return -1;
  if (program.WaitStart() != uidriver::StartOutcome::Painted) return -1;
  return Now() - t0;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The Windows path of a file of the build tree, given by its host path.
inline std::wstring WinePath(const char* hostPath) {
  std::wstring path = L"Z:";
  for (const char* c = hostPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// Starts the program (project times one start and ends it, negative when either failed) and the
// baseline program in turn, rounds times after one untimed round that lets Wine load what it
// caches, and reports the medians. The exit code of the benchmark.
inline int CompareStarts(int rounds, const std::function<double()>& project, const std::wstring& baseline,
                         const std::wstring& folder) {
  std::vector<double> timed, bare;
  for (int round = 0; round <= rounds; ++round) {
    double p = project();
    if (p < 0) {
      std::fprintf(stderr, "the program did not start and end cleanly\n");
      return 1;
    }
    uidriver::Program plain;
    double b = TimeStart(plain, baseline, folder);
    if (b < 0 || plain.WaitExit() != 0) {
      std::fprintf(stderr, "the baseline did not start and end cleanly\n");
      return 1;
    }
    if (round == 0) continue;
    timed.push_back(p);
    bare.push_back(b);
  }
  Report(Median(timed), Median(bare));
  return 0;
}

}  // namespace bench
