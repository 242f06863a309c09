// Select all, invert and clear the selection on a shown list of 100,000 items against the same on
// a shown list of 10,000: linear work gives about 10.
#include "BenchTimer.h"
#include "ListBench.h"

namespace {

double SelectInvertClear(int count) {
  bench::ShownList shown(420, 600);
  bench::BenchList& list = *shown.list;
  list.Fill(count);
  bench::Pump();
  return bench::Time([&] {
    bench::SelectAll(list);
    bench::Invert(list);
    for (int i = 0; i < count; i += 2) list.Select(list.GetAt(i));
    bench::Invert(list);
    list.ClearSelection();
    bench::Pump();
  });
}

}  // namespace

int main() {
  bench::Services services;
  SelectInvertClear(1000);
  double small = SelectInvertClear(10000);
  double big = SelectInvertClear(100000);
  bench::Report(big, small);
  return 0;
}
