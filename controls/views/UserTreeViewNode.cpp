// Nodes and their child lists. Changes only request the tree's work through its update bits; the
// rows are numbered, texts measured and the width recomputed once, when the update is delivered.
#include "controls/views/UserTreeViewNode.h"

#include "controls/views/UserTreeView.h"

bool UserTreeViewNode::IsShown() const {
  for (const UserTreeViewNode* a = Parent; a; a = a->Parent)
    if (!a->Expanded) return false;
  return true;
}

bool UserTreeViewNodeList::RowsMayChange() const {
  // The owner's expand box appears or goes when the owner itself is shown.
  return Owner && (Owner->Expanded || Owner->IsShown());
}

UserTreeViewNode* UserTreeViewNodeList::Insert(int index, const wchar_t* text) {
  // An index equal to the count is valid and appends.
  if (index < 0 || index > Nodes.Count_Get()) ArrayStorage::ThrowOutOfRange(L"UserTreeViewNodeList::Insert");
  UserTreeViewNode* node = new UserTreeViewNode();
  Nodes.InsertAt(index, node);  // the list keeps the birth reference
  node->Parent = Owner;
  node->Tree = Tree;
  node->Children.Tree = Tree;
  // Under a root with the default level -1 the first nodes get level 0, so they are drawn without
  // indent.
  node->Level = Owner->Level + 1;
  node->Index = index;
  // The nodes behind the new one still carry their old Index. After an insert at 1 into four
  // nodes, those now at 2 to 4 say 1 to 3 until Reindex.
  Dirty = true;
  bool hasText = text && *text;
  if (hasText) node->Text.Assign(text);
  // -1 means not measured yet; an empty text is known to be 0 wide and needs no measuring.
  node->TextWidth = hasText ? -1 : 0;
  if (Tree) Tree->OnNodeInserted(node, Owner->IsShown());
  return node;
}

void UserTreeViewNodeList::RemoveAt(int index) {
  if (index < 0 || index >= Nodes.Count_Get()) ArrayStorage::ThrowOutOfRange(L"UserTreeViewNodeList::RemoveAt");
  // Keeps the node alive after the list drops its reference, as its links are still cut below.
  RefPtr<UserTreeViewNode> node(Nodes[index]);
  // The subtree goes first, while this node is still attached, so the tree hears of each
  // descendant before its parent.
  node->Children.Clear();
  bool rowsChange = RowsMayChange();
  if (Tree) Tree->OnNodeRemoving(node);
  // A listener may have changed the list; the node is looked for again.
  int at = index < Nodes.Count_Get() && Nodes[index] == node.Get() ? index : Nodes.IndexOf(node);
  // A listener already removed the node, and that nested call cut its links and reported the rows.
  if (at < 0) return;
  Nodes.RemoveAt(at);
  Dirty = true;
  // Whoever still holds a reference now sees a node without a tree, which the tree's selection
  // methods ignore.
  node->Parent = nullptr;
  node->Tree = nullptr;
  node->Children.Tree = nullptr;
  if (Tree && rowsChange) Tree->RowsChanged(1);
}

void UserTreeViewNodeList::Clear() {
  while (Nodes.Count_Get() > 0) RemoveAt(Nodes.Count_Get() - 1);
}

void UserTreeViewNodeList::Move(int from, int to) {
  if (from == to) return;
  if (from < 0 || to < 0 || from >= Nodes.Count_Get() || to >= Nodes.Count_Get())
    ArrayStorage::ThrowOutOfRange(L"UserTreeViewNodeList::Move");
  Nodes.Move(to, from);
  Dirty = true;
  if (Tree && RowsMayChange()) {
    Tree->PostUpdate(1);
    Tree->Invalidate();
  }
}

void UserTreeViewNodeList::Arrange(const std::vector<UserTreeViewNode*>& nodes) {
  // The checks and swaps below find a node's position through Index, which must be current.
  if (Dirty) Reindex();
  int count = Nodes.Count_Get();
  std::vector<bool> given(static_cast<size_t>(count), false);
  for (UserTreeViewNode* node : nodes) {
    int at = node && node->Parent == Owner ? node->Index : -1;
    if (at < 0 || at >= count || Nodes[at] != node || given[static_cast<size_t>(at)])
      ArrayStorage::ThrowInvalidArg(L"UserTreeViewNodeList::Arrange: a node is not a child here or comes twice");
    given[static_cast<size_t>(at)] = true;
  }
  // From children A B C D and the wanted order D B, D is swapped with A, giving D B C A; B is
  // already in place, and the closing loop removes A and then C.
  bool moved = false;
  // Positions below i hold their nodes already, so the node wanted at i lies at i or after it.
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    UserTreeViewNode* node = nodes[static_cast<size_t>(i)];
    int at = node->Index;
    if (at == i) continue;
    Nodes.Swap(i, at);
    // Both indexes are corrected with each swap, so later steps can rely on them and no Reindex is
    // needed.
    Nodes[at]->Index = at;
    node->Index = i;
    moved = true;
  }
  if (moved && Tree && RowsMayChange()) {
    Tree->PostUpdate(1);
    Tree->Invalidate();
  }
  while (Nodes.Count_Get() > static_cast<int>(nodes.size())) RemoveAt(Nodes.Count_Get() - 1);
}

// Run on demand by NextSibling and Arrange, so a long series of inserts costs one renumbering and
// not one each.
void UserTreeViewNodeList::Reindex() {
  int n = Nodes.Count_Get();
  for (int i = 0; i < n; ++i) Nodes[i]->Index = i;
  Dirty = false;
}

void UserTreeViewNode::Text_Set(const wchar_t* text) {
  if (!text) text = L"";
  if (Text.Equals(text)) return;
  Text.Assign(text);
  // Read before TextWidth is reset, so the tree learns whether the node was already waiting to be
  // measured.
  bool wasUnmeasured = TextWidth == -1;
  TextWidth = *text ? -1 : 0;
  if (Tree) Tree->OnNodeTextChanged(this, wasUnmeasured);
}

void UserTreeViewNode::Image_Set(const SharedImage& image) {
  if (image.List_Get() == Image.List_Get() && image.Index_Get() == Image.Index_Get()) return;
  if (image.IsEmpty()) Image.Clear();
  else Image.Assign(image);
}

void UserTreeViewNode::Expanded_Set(bool value) {
  if (Expanded == value) return;
  UserTreeView* tree = Tree;
  // Raised for collapsing too, and before the change: the listener sees the old state in Expanded.
  if (tree && tree->NodeExpanding.HasHandlers()) {
    ObjectId self = ObjectId_Get();
    ObjectId treeId = tree->ObjectId_Get();
    RefPtr<UserTreeViewNode> keep(this);
    UserTreeView::NodeArgs args;
    args.Node = this;
    tree->NodeExpanding.Invoke(args);
    // After the listeners nothing is taken for granted: the change may be refused, the tree may be
    // gone, or the node may have left it.
    if (args.Cancel || !ObjectIndex::Find(self) || !ObjectIndex::Find(treeId) || Tree != tree) return;
  }
  // A listener may have made the change itself; the nested call has then done the rest.
  if (Expanded == value) return;
  Expanded = value;
  if (!tree) return;
  if (!value) tree->OnNodeCollapsed(this);
  if (Parent && Parent->IsShown()) tree->RowsChanged(1 | 4);
}

UserTreeViewNode* UserTreeViewNode::NextSibling() {
  if (!Parent) return nullptr;
  UserTreeViewNodeList& siblings = Parent->Children;
  if (siblings.Dirty) siblings.Reindex();
  int next = Index + 1;
  return next < siblings.Count_Get() ? siblings.GetAt(next) : nullptr;
}

// Steps through the whole tree, parents before children, collapsed or not. With A holding A1 and
// A2, followed by B, the step from A2 finds no sibling, climbs to A and returns B; after the last
// node it gives null.
UserTreeViewNode* UserTreeViewNode::NextNode() {
  if (Children.Count_Get() > 0) return Children.GetAt(0);
  for (UserTreeViewNode* n = this; n; n = n->Parent)
    if (UserTreeViewNode* s = n->NextSibling()) return s;
  return nullptr;
}

// Row counts from the top of the tree, so FirstRow is taken off: row 12 with FirstRow 10 and
// RowHeight 20 lies 40 pixels below the client top. Rows scrolled off above get a smaller top than
// the client area.
RECT UserTreeViewNode::RowRect() {
  if (Row < 0 || !Tree) return RECT{0, 0, 0, 0};
  const UserTreeView& t = *Tree;
  int top = t.ClientRect.top + (Row - t.FirstRow) * t.RowHeight;
  return RECT{t.ClientRect.left + t.Indent * Level + t.LeftMargin - t.HorzOffset, top, t.ClientRect.right,
              top + t.RowHeight};
}

RECT UserTreeViewNode::LabelRect() {
  if (Row < 0 || !Tree) return RECT{0, 0, 0, 0};
  const UserTreeView& t = *Tree;
  int top = t.ClientRect.top + (Row - t.FirstRow) * t.RowHeight;
  // Room for the image is left even if the node has none, so labels of one level line up. Level 1,
  // indent 16, margin 4, image 16, check box 13 + 1 and the fixed 24 give 74 pixels when not
  // scrolled.
  int left = t.ClientRect.left + t.Indent * Level + t.LeftMargin + t.ImageSize.cx +
             (t.ShowCheckBoxes ? t.CheckBoxSize.cx + 1 : 0) + 24 - t.HorzOffset;
  return RECT{left, top, t.ClientRect.right, top + t.RowHeight};
}

void UserTreeViewNode::Invalidate() {
  RECT r = RowRect();
  // An unnumbered node has an empty rectangle and asks for no repaint.
  if (Tree && r.right > r.left && r.bottom > r.top) Tree->InvalidateRect(r);
}
