#pragma once
// One node of the owner-drawn tree and the owning list of its children. A node knows its tree and
// parent; its Row is the shown row it was last numbered with, -1 while an ancestor is collapsed.
#include <vector>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Holder.h"
#include "foundation/IList.h"
#include "foundation/Object.h"
#include "foundation/String.h"
#include "gui/resources/SharedImage.h"

class UserTreeView;
class UserTreeViewNode;

class UserTreeViewNodeList : public IList<UserTreeViewNode*> {
public:
  UserTreeViewNodeList(UserTreeViewNode* owner, UserTreeView* tree) : Owner(owner), Tree(tree) {}

  int Count_Get() const override { return Nodes.Count_Get(); }
  UserTreeViewNode* Item_Get(int index) const override { return Nodes[index]; }
  UserTreeViewNode* GetAt(int index) const { return Nodes[index]; }

  UserTreeViewNode* Insert(int index, const wchar_t* text);
  void RemoveAt(int index);
  void Clear();
  void Move(int from, int to);
  // The children become nodes, in this order (each one a child here already, none twice, else
  // nothing changes and it throws); the children not among them are removed, the last first. One pass however far nodes travel,
  // where a Move per misplaced node would shift and renumber the whole level each time.
  void Arrange(const std::vector<UserTreeViewNode*>& nodes);
  void Reindex();

  UserTreeViewNode* Owner;
  UserTreeView* Tree;
  AutoPtrList<UserTreeViewNode> Nodes;
  bool Dirty = false;

private:
  // True when a change of these children can change the shown rows.
  bool RowsMayChange() const;
};

class UserTreeViewNode : public HeapedObject, public IndexedObject {
public:
  UserTreeViewNode() : Children(this, nullptr) {}

  UserTreeViewNodeList Children;
  RefPtr<HeapedObjectBase> Data;
  uint64_t Key = 0;
  String Text;
  UserTreeView* Tree = nullptr;
  UserTreeViewNode* Parent = nullptr;
  int Row = -1;
  bool Expanded = false;
  int Level = -1;
  int Index = 0;
  int TextWidth = -1;
  bool CheckState = false;
  bool Selected = false;
  // The owner has not read this node's children yet: it shows an expand box and is filled when
  // it opens (the NodeExpanding event). A flag instead of a stand-in child node, as a level of
  // thousands of collapsed folders would otherwise make as many nodes again.
  bool ChildrenUnread = false;
  SharedImage Image;

  void Text_Set(const wchar_t* text);
  void Image_Set(const SharedImage& image);
  void Expanded_Set(bool value);
  UserTreeViewNode* NextSibling();
  UserTreeViewNode* NextNode();
  RECT RowRect();
  RECT LabelRect();
  void Invalidate();
  // Every ancestor is expanded (the root counts as shown).
  bool IsShown() const;
  // Children to show, or children not read yet.
  bool HasChildren() const { return Children.Count_Get() > 0 || ChildrenUnread; }
};
