#pragma once
// What the tree benchmarks share: the list benchmarks' services with the painters, and a shown
// tree filling a form.
#include "../lists/ListBench.h"
#include "controls/views/UserTreeView.h"

namespace bench {

class TreeServices {
public:
  TreeServices();
  ~TreeServices();

private:
  Services _base;
  testsupport::ServiceStack _stack;
};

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
