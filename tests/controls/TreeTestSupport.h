#pragma once
// A shown tree that logs its events, and a picture of what it paints, for the tree tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "controls/views/UserTreeView.h"
#include "gui/draw/DC.h"

namespace treetest {

// Counts its renumberings and writes every event it raises into log as "event text".
class LogTree : public UserTreeView {
public:
  LogTree();
  void OnUpdate(uint32_t flags) override;
  void Log(const char* what, UserTreeViewNode* node);
  void OnEvent(Object*& sender, NodeArgs& args);
  void OnExpanding(Object*& sender, NodeArgs& args);
  void OnMenu(Object*&, NodeArgs& args) { Log("menu", args.Node); }
  void OnActivated(Object*&, NodeArgs& args) { Log("activated", args.Node); }
  void OnEditRequested(Object*&, NodeArgs& args) { Log("edit", args.Node); }
  void OnRenamed(Object*& sender, NodeArgs& args);
  void OnDrag(Object*& sender, NodeArgs& args);
  void OnDropped(Object*& sender, NodeArgs& args);
  void OnTip(Object*& sender, NodeArgs& args);

  int renumbers = 0;
  bool cancelExpand = false;
  std::vector<std::string> log;
};

// A tree filling a shown 300 x 300 form.
struct ShownTree {
  explicit ShownTree(int width = 300, int height = 300);
  ~ShownTree();
  UserTreeViewNode* Add(UserTreeViewNode* parent, const wchar_t* text);
  // Delivers the posted update and layout.
  void Deliver();
  // Texts in row order, '+' after a node with children.
  std::string RowTexts();
  RefPtr<wintest::LogForm> form;
  RefPtr<LogTree> tree;
};

// The tree's client area painted into a memory bitmap.
struct Painted {
  explicit Painted(UserTreeView& tree);
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  MemoryDC dc;
};

}  // namespace treetest
