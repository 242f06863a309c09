// Adding 100,000 items, sorting them, selecting all, inverting and clearing, on a list shown in a
// window against the same on a list without a window: the window costs a few repaints, not a call
// per item.
#include "BenchTimer.h"
#include "ListBench.h"

namespace {

const int Count = 100000;

void Work(bench::BenchList& list) {
  list.Fill(Count);
  bench::ByKey byKey(list);
  list.Sort(&byKey);
  bench::SelectAll(list);
  bench::Invert(list);
  list.Clear();
  bench::Pump();
}

}  // namespace

int main() {
  bench::Services services;
  double shown = 0, alone = 0;
  {
    bench::ShownList window(420, 600);
    shown = bench::Time([&] { Work(*window.list); });
  }
  {
    RefPtr<bench::BenchList> list;
    list.Attach(new bench::BenchList());
    list->SetViewMode(ListViewDetails);
    alone = bench::Time([&] { Work(*list); });
  }
  bench::Report(shown, alone);
  return 0;
}
