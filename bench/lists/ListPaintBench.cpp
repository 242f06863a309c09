// One page of a shown Details list of 100,000 items, scrolled to the middle with a quarter of its
// items selected and the focus on the page, painted through the list's own back-buffered paint,
// against the same page of a list of 100 items.
#include "BenchTimer.h"
#include "ListBench.h"

namespace {

const int Paints = 150;

double PaintPage(int count) {
  bench::ShownList shown(420, 600);
  bench::BenchList& list = *shown.list;
  list.Fill(count);
  for (int i = 0; i < count; i += 4) list.Select(list.GetAt(i));
  bench::Pump();
  int rows = list.RowsInView();
  list.ScrollToRow(count / 2 - rows / 2);
  list.SetFocus(true);
  list.SetFocusedIndex(list.TopIndex + rows / 2);
  bench::Pump();
  HWND handle = list.Handle_Get();
  return bench::Time([&] {
    for (int i = 0; i < Paints; ++i) RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  });
}

}  // namespace

int main() {
  bench::Services services;
  PaintPage(100);  // warms the fonts and the caches
  double small = PaintPage(100);
  double big = PaintPage(100000);
  bench::Report(big, small);
  return 0;
}
