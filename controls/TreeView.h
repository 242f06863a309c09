#pragma once
// The system tree view with a tree of node objects; the root node is never shown and its children
// are the top-level items.
#include <windows.h>
#include <commctrl.h>

#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "gui/Control.h"

class TreeView;

class TreeViewNode : public HeapedObject {
public:
  TreeViewNode() = default;
  ~TreeViewNode() override;

  // A new child at index (0 to Count), inserted into the window at the same place.
  TreeViewNode* Insert(int index);
  int Count_Get() const { return _children.Count_Get(); }
  TreeViewNode* Child_Get(int index) const { return _children[index]; }

  void Text_Set(const wchar_t* text);
  const String& Text_Get() const { return _text; }
  // A counted object of the owner's choice, released with the node.
  void Data_Set(HeapedObjectBase* data);
  HeapedObjectBase* Data_Get() const { return _data; }

  TreeView* Tree = nullptr;
  TreeViewNode* Parent = nullptr;
  HTREEITEM Handle = nullptr;

private:
  AutoPtrList<TreeViewNode> _children;
  HeapedObjectBase* _data = nullptr;
  String _text;
};

class TreeView : public Control {
public:
  TreeView();
  ~TreeView() override;

  MultiDelegate<EventArgs> SelectionChanged;

  virtual bool HasButtons_Get() { return (Style_Get() & TVS_HASBUTTONS) != 0; }
  virtual void HasButtons_Set(bool on) { SetStyleBit(TVS_HASBUTTONS, on); }
  virtual bool HasLines_Get() { return (Style_Get() & TVS_HASLINES) != 0; }
  virtual void HasLines_Set(bool on) { SetStyleBit(TVS_HASLINES, on); }
  virtual bool LinesAtRoot_Get() { return (Style_Get() & TVS_LINESATROOT) != 0; }
  virtual void LinesAtRoot_Set(bool on) { SetStyleBit(TVS_LINESATROOT, on); }
  virtual bool FullRowSelect_Get() { return (Style_Get() & TVS_FULLROWSELECT) != 0; }
  virtual void FullRowSelect_Set(bool on) { SetStyleBit(TVS_FULLROWSELECT, on); }
  virtual bool ShowSelAlways_Get() { return (Style_Get() & TVS_SHOWSELALWAYS) != 0; }
  virtual void ShowSelAlways_Set(bool on) { SetStyleBit(TVS_SHOWSELALWAYS, on); }

  LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code) override;

  TreeViewNode* Root_Get() { return _root.Get(); }
  // Depth first below start (the root when null); null when no node has the handle.
  TreeViewNode* FindNode(HTREEITEM handle, TreeViewNode* start = nullptr);
  TreeViewNode* SelectedNode_Get();
  void SelectedNode_Set(TreeViewNode* node);

private:
  void SetStyleBit(DWORD bit, bool on) { SetStyle(on ? (Style_Get() | bit) : (Style_Get() & ~bit)); }

  Holder<TreeViewNode> _root;
};
