/*
 * Puts a check-box tree on a visible popup form and fills it on request, pumping after each step
 * so that pending work is done before a benchmark starts its clock.
 */
#include "TreeBench.h"

#include <string>


namespace bench {

ShownTree::ShownTree(int width, int height) {
  form.Attach(new Form());
  form->SetStyle(WS_POPUP | WS_VISIBLE);
  form->EnsureHandle();
  SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, width, height, SWP_SHOWWINDOW);
  tree.Attach(new UserTreeView());
  tree->SetStyle(tree->Style_Get() | WS_CHILD | WS_VISIBLE);
  tree->EnableCheckBoxes();
  tree->Parent_Set(form);
  tree->SetBounds(0, 0, width, height);
  Pump();
}

ShownTree::~ShownTree() {
  // Detaches the tree while the form still exists, and pumps before either is released.
  tree->Parent_Set(nullptr);
  Pump();
}

void ShownTree::Fill(int parents, int children, bool expanded) {
  UserTreeViewNodeList& top = tree->Root->Children;
  for (int p = 0; p < parents; ++p) {
    UserTreeViewNode* parent = top.Insert(top.Count_Get(), (L"folder " + std::to_wstring(p)).c_str());
    for (int c = 0; c < children; ++c)
      parent->Children.Insert(c, (L"folder " + std::to_wstring(p) + L"." + std::to_wstring(c)).c_str());
    // Expanded only after its children are in.
    if (expanded) parent->Expanded_Set(true);
  }
  Pump();
}

}  // namespace bench
