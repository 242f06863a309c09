#pragma once
// Timing a program's start for the start benchmarks: from CreateProcessW to the signal of its
// first paint, and the median of the rounds.
#include <algorithm>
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

}  // namespace bench
