// One 600-pixel page of a tree of 100,000 shown nodes scrolled to row 50,000, with a selected and
// a focused node on the page, painted through the tree's own back-buffered paint, against the same
// page of a tree of 100 nodes.
#include "BenchTimer.h"
#include "TreeBench.h"

namespace {

const int Paints = 150;

double PaintPage(int parents, int children) {
  bench::ShownTree shown(420, 600);
  UserTreeView& tree = *shown.tree;
  shown.Fill(parents, children, true);
  tree.ScrollToRow(tree.RowCount / 2);
  tree.SetFocus(true);
  tree.SelectNode(tree.NodeAtRow(tree.FirstRow + 10));
  bench::Pump();
  HWND handle = tree.Handle_Get();
  return bench::Time([&] {
    for (int i = 0; i < Paints; ++i) RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  });
}

}  // namespace

int main() {
  bench::Services services;
  PaintPage(10, 9);  // warms the fonts and the caches
  double small = PaintPage(10, 9);
  double big = PaintPage(1000, 99);
  bench::Report(big, small);
  return 0;
}
