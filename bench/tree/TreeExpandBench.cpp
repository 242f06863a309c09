// Expanding a node whose expanding listener inserts 50 children, delivering the update, collapsing
// it and removing them, over and over, in a tree whose other 100,000 nodes lie under collapsed
// parents (ten of them, 10,000 children each), against the same in a tree without them.
#include <string>

#include "BenchTimer.h"
#include "TreeBench.h"

namespace {

const int Rounds = 200;

class Filler : public Object {
public:
  void OnExpanding(Object*&, UserTreeView::NodeArgs& args) {
    UserTreeViewNode* node = args.Node;
    if (node->Expanded || node->HasChildren()) return;
    for (int i = 0; i < 50; ++i) node->Children.Insert(i, (L"child " + std::to_wstring(i)).c_str());
  }
};

double ExpandCollapse(int parents) {
  bench::ShownTree shown(420, 600);
  UserTreeView& tree = *shown.tree;
  shown.Fill(parents, 10000, false);
  RefPtr<Filler> filler;
  filler.Attach(new Filler());
  tree.NodeExpanding.Bind(filler.Get(), &Filler::OnExpanding);
  UserTreeViewNodeList& top = tree.Root->Children;
  UserTreeViewNode* node = top.Insert(top.Count_Get() / 2, L"the node");
  bench::Pump();
  return bench::Time([&] {
    for (int i = 0; i < Rounds; ++i) {
      node->Expanded_Set(true);
      tree.UpdateNow(0);
      node->Expanded_Set(false);
      node->Children.Clear();
      tree.UpdateNow(0);
    }
  });
}

}  // namespace

int main() {
  bench::Services services;
  ExpandCollapse(0);  // warms the fonts and the caches
  double small = ExpandCollapse(0);
  double big = ExpandCollapse(10);
  bench::Report(big, small);
  return 0;
}
