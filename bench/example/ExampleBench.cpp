// Shows the shape of a benchmark: the same work done two ways in one process. Here, filling a
// buffer with memset (project) against a byte loop the compiler may not vectorise (baseline).
#include <cstring>
#include <vector>

#include "BenchTimer.h"

int main() {
  std::vector<unsigned char> buf(64 << 20);
  volatile unsigned char sink = 0;
  double project = bench::Time([&] {
    for (int i = 0; i < 8; ++i) std::memset(buf.data(), i, buf.size());
    sink = buf[buf.size() / 2];
  });
  double baseline = bench::Time([&] {
    for (int i = 0; i < 8; ++i)
      for (size_t j = 0; j < buf.size(); ++j) reinterpret_cast<volatile unsigned char*>(buf.data())[j] = static_cast<unsigned char>(i);
    sink = buf[buf.size() / 2];
  });
  (void)sink;
  bench::Report(project, baseline);
  return 0;
}
