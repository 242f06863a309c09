/*
 * Puts a tree on a shown form and turns its events into lines of text that tests compare. The
 * LogTree constructor binds the tree's events to its own handlers, so a test drives the tree and
 * then reads log. Nodes put in through ShownTree get their rows when Deliver runs the posted
 * update, so row texts are read after it. Painted draws the tree into a memory bitmap of the
 * client area's size for pixel checks.
 */
#include "TreeTestSupport.h"

#include "support/PumpUntilIdle.h"

namespace treetest {

LogTree::LogTree() {
  SetStyle(WS_CHILD | WS_VISIBLE);
  NodeExpanding.Bind(this, &LogTree::OnExpanding);
  NodeContextMenu.Bind(this, &LogTree::OnMenu);
  NodeActivated.Bind(this, &LogTree::OnActivated);
  NodeEditRequested.Bind(this, &LogTree::OnEditRequested);
  NodeRenamed.Bind(this, &LogTree::OnRenamed);
  NodeDragDrop.Bind(this, &LogTree::OnDrag);
  NodesDropped.Bind(this, &LogTree::OnDropped);
  NodeTip.Bind(this, &LogTree::OnTip);
}

void LogTree::OnUpdate(uint32_t flags) {
  // Bit 1 marks an update that renumbers the rows, so this counts updates, not nodes: 1000 inserts
  // before one Deliver add 1.
  if (flags & 1) ++renumbers;
  UserTreeView::OnUpdate(flags);
}

void LogTree::Log(const char* what, UserTreeViewNode* node) {
  log.push_back(std::string(what) + " " + (node ? listtest::Narrow(node->Text) : std::string("-")));
}

void LogTree::OnExpanding(Object*&, NodeArgs& args) { args.Cancel = cancelExpand; }

void LogTree::OnRenamed(Object*&, NodeArgs& args) {
  log.push_back("renamed " + listtest::Narrow(args.Node->Text) + ":" + listtest::Narrow(args.Text));
}

void LogTree::OnDrag(Object*&, NodeArgs& args) {
  // Indexed by Drag.Kind, so the order must follow its values; the empty slot 0 shifts enter to 1
  // and drop to 4.
  static const char* kinds[] = {"", "enter", "over", "leave", "drop"};
  Log(kinds[args.Drag.Kind], args.Node);
  args.Drag.Effect = DROPEFFECT_COPY;
}

void LogTree::OnDropped(Object*&, NodeArgs& args) {
  Log("dropped", args.Node);
  args.Drag.Effect = DROPEFFECT_MOVE;
}

void LogTree::OnTip(Object*&, NodeArgs& args) {
  if (args.Node->HasChildren()) return;  // parents have no tip
  args.Text.Assign(L"tip ");
  args.Text.Append(args.Node->Text.Text());
}

ShownTree::ShownTree(int width, int height) {
  form = listtest::ShowForm(width, height);
  tree.Attach(new LogTree());
  tree->Parent_Set(form);
  tree->SetBounds(0, 0, width, height);
  Deliver();
}

ShownTree::~ShownTree() {
  // Key states set by a test would otherwise still be down for the next one.
  listtest::ReleaseKeys();
  if (tree) tree->Parent_Set(nullptr);
}

UserTreeViewNode* ShownTree::Add(UserTreeViewNode* parent, const wchar_t* text) {
  UserTreeViewNodeList& list = parent ? parent->Children : tree->Root->Children;
  // Inserting at the current count appends, so siblings keep the order of the calls.
  return list.Insert(list.Count_Get(), text);
}

void ShownTree::Deliver() { EXPECT_TRUE(testsupport::PumpUntilIdle()); }

std::string ShownTree::RowTexts() {
  std::string out;
  for (int r = 0; r < tree->RowCount; ++r) {
    UserTreeViewNode* node = tree->NodeAtRow(r);
    if (!out.empty()) out += ' ';
    if (!node) {
      out += '?';
      continue;
    }
    out += listtest::Narrow(node->Text);
    if (node->HasChildren()) out += '+';
  }
  return out;
}

Painted::Painted(UserTreeView& tree) {
  RECT c = tree.GetClientRect();
  ClientDC screen(tree.Handle_Get());
  dc.Create(&screen, c.right, c.bottom);
  tree.Paint(dc, c);
}

}  // namespace treetest
