/*
 * Keeps a tree of node objects in step with the items of the system tree view. Inserting a node or
 * changing its text updates the object first and then sends the window the matching message; the
 * item handle the window returns is kept in the node as the link between the two. The selection is
 * read the other way: the window gives its caret item's handle, and a search from the root finds
 * the node holding it.
 */
#include "controls/TreeView.h"

namespace {

void InitTreeClass() {
  static bool done = false;
  if (done) return;
  done = true;
  InitCommonControls();
}

}  // namespace

TreeViewNode::~TreeViewNode() {
  _children.Clear();
  if (HeapedObjectBase* data = _data) {
    _data = nullptr;
    data->ReleaseRef();
  }
}

TreeViewNode* TreeViewNode::Insert(int index) {
  TreeViewNode* node = _children.InsertNew(index);
  node->Tree = Tree;
  node->Parent = this;
  if (Tree) {
    // For the root node Handle is null, which the window takes as the top level.
    TVINSERTSTRUCTW insert{};
    insert.hParent = Handle;
    // The new node already stands at index, so its predecessor is at index - 1: an insertion at 2
    // goes after the item of child 1.
    insert.hInsertAfter = index == 0 ? TVI_FIRST : _children[index - 1]->Handle;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(L"");
    node->Handle = reinterpret_cast<HTREEITEM>(Tree->SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    Tree->Invalidate();
  }
  return node;
}

void TreeViewNode::Text_Set(const wchar_t* text) {
  if (_text.Equals(text ? text : L"")) return;
  _text.Assign(text ? text : L"");
  if (!Tree || !Handle) return;
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = Handle;
  item.pszText = const_cast<wchar_t*>(_text.Text());
  Tree->SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TreeViewNode::Data_Set(HeapedObjectBase* data) {
  // The new reference is taken before the old one is dropped, so setting the object already held
  // cannot destroy it in between.
  if (data) data->AddRef();
  HeapedObjectBase* old = _data;
  _data = data;
  if (old) old->ReleaseRef();
}

TreeView::TreeView() : SelectionChanged(this) {
  InitTreeClass();
  SetClassName(WC_TREEVIEWW);
  _root->Tree = this;
  SetStyle(Style_Get() | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS);
}

TreeView::~TreeView() { DisposeOnce(); }

LRESULT TreeView::OnNotifyReflect(NMHDR*, UINT code) {
  if (code == TVN_SELCHANGEDW) SelectionChanged.Invoke();
  return 0;
}

TreeViewNode* TreeView::FindNode(HTREEITEM handle, TreeViewNode* start) {
  if (!start) start = _root.Get();
  for (int i = 0; i < start->Count_Get(); ++i) {
    TreeViewNode* child = start->Child_Get(i);
    if (child->Handle == handle) return child;
    if (TreeViewNode* found = FindNode(handle, child)) return found;
  }
  return nullptr;
}

TreeViewNode* TreeView::SelectedNode_Get() {
  if (!Handle_Get()) return nullptr;
  auto caret = reinterpret_cast<HTREEITEM>(::SendMessageW(Handle_Get(), TVM_GETNEXTITEM, TVGN_CARET, 0));
  // A null caret means no selection and is not searched for, since it would match a node whose
  // insertion returned no handle.
  return caret ? FindNode(caret) : nullptr;
}

void TreeView::SelectedNode_Set(TreeViewNode* node) {
  if (SelectedNode_Get() == node) return;
  SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->Handle : nullptr));
}
