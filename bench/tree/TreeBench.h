#pragma once
// What the tree benchmarks share: a shown tree filling a form, on the list benchmarks' services.
#include "../lists/ListBench.h"
#include "controls/views/UserTreeView.h"

namespace bench {

class ShownTree {
public:
  ShownTree(int width, int height);
  ~ShownTree();
  // parents top-level nodes with children nodes each, named "folder N".
  void Fill(int parents, int children, bool expanded);
  RefPtr<Form> form;
  RefPtr<UserTreeView> tree;
};

}  // namespace bench
