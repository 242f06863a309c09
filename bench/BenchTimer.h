#pragma once
// One round of a benchmark: time the project's way and the baseline's way of doing the same work,
// and print both for bench/run, which takes the median ratio over rounds.
#include <windows.h>
#include <cstdio>

namespace bench {

inline double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

template <class F>
double Time(F&& f) {
  double t0 = Now();
  f();
  return Now() - t0;
}

inline void Report(double project, double baseline) {
  std::printf("project %.6f\nbaseline %.6f\n", project, baseline);
  std::fflush(stdout);
}

}  // namespace bench
