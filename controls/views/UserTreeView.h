#pragma once
// The owner-drawn tree: nodes under an invisible root, the shown ones numbered as rows and painted
// with dotted connector lines, expand boxes, optional check boxes, images and texts. The tree never
// acts on what its nodes mean; it tells its owner through events.
//
// Built for trees of 100,000 nodes: a paint looks its first row up in the row index and walks
// only the rows it paints; renumbering enters only expanded nodes (and the subtrees hidden since
// the last one), and the texts to measure wait in a list of their own.
#include <vector>

#include "controls/views/ScrollableCtrl.h"
#include "controls/views/UserTreeViewNode.h"
#include "foundation/Holder.h"
#include "foundation/IndexTree.h"
#include "gui/DragDropArgs.h"

class DC;
class PictureRepeats;

class UserTreeView : public ScrollableCtrl {
public:
  class NodeArgs : public EventArgs {
  public:
    bool Cancel = false;
    UserTreeViewNode* Node = nullptr;
    DragDropArgs Drag;
    String Text;
  };

  class ImageDrawArgs : public NodeArgs {
  public:
    DC* Dc = nullptr;
    RECT ImageBox{0, 0, 0, 0};
    // Set when the image box lies on the plain background: a handler that draws the same
    // pictures as before in this paint may copy them through it.
    PictureRepeats* Repeats = nullptr;
  };

  // The selected nodes in selection order; all of them are children of SelectionParent.
  class SelectedNodesList : public IndexedObject, public IList<UserTreeViewNode*> {
  public:
    explicit SelectedNodesList(UserTreeView* tree) : SelectionChanged(tree), Tree(tree) {}
    int Count_Get() const override { return Nodes.Count_Get(); }
    UserTreeViewNode* Item_Get(int index) const override { return Nodes[index]; }
    UserTreeViewNode* GetAt(int index) const { return Nodes[index]; }

    MultiMessenger SelectionChanged;
    UserTreeView* Tree;
    RefPtr<UserTreeViewNode> SelectionParent;
    AutoPtrList<UserTreeViewNode> Nodes;
  };

  UserTreeView();
  ~UserTreeView() override;

  // Rows, layout and painting.
  Holder<UserTreeViewNode> Root;
  int FirstRow = 0;
  int HorzOffset = 0;
  int RowHeight = 18;
  int RowCount = 0;
  int ContentWidth = 0;
  int LeftMargin = 3;
  SIZE ImageSize{16, 16};
  SIZE ExpandBoxSize{10, 10};
  SIZE CheckBoxSize{13, 13};
  int Indent = 16;
  RECT ClientRect{0, 0, 0, 0};
  RECT PaintRect{0, 0, 0, 0};
  int PaintBottom = 0;
  bool ShowCheckBoxes = false;
  IndexTree<int, UserTreeViewNode*> RowIndex;

  // Selection, input and events.
  SelectedNodesList SelectedNodes;
  MultiDelegate<ImageDrawArgs> ImageDraw;
  MultiDelegate<NodeArgs> NodeExpanding;
  MultiDelegate<NodeArgs> NodeTip;
  MultiDelegate<NodeArgs> NodeContextMenu;
  MultiDelegate<NodeArgs> NodeDragDrop;
  MultiDelegate<NodeArgs> NodeEditRequested;
  MultiDelegate<NodeArgs> NodeRenamed;
  MultiDelegate<NodeArgs> NodeActivated;
  MultiDelegate<EventArgs> DragStarting;
  // Raised with Cancel preset; a listener that supplies the drag data clears it.
  MultiDelegate<NodeArgs> DragQuery;
  MultiDelegate<NodeArgs> NodesDropped;
  MultiDelegate<NodeArgs> NodeRemoved;
  MultiMessenger FocusChanged;
  bool MultiSelect = false;
  bool RightButtonSelects = false;
  ObjectId FocusedNodeId;
  ObjectId DropTargetNode;
  ObjectId RightClickNode;
  ObjectId EditNode;
  ObjectId HoverNode;
  POINT MouseDownPoint{0, 0};
  ObjectId AnchorNode;
  bool RightPaintState = false;
  POINT RightPressPoint{0, 0};
  bool SelectedOnPress = false;

  static constexpr int RenameDelay = 500;
  static constexpr int RightHoldDelay = 600;

  // Widget and Window operations.
  void OnUpdate(uint32_t flags) override;
  void Paint(DC& dc, const RECT& update) override;
  void OnLayout() override;
  void OnHScroll(uint32_t flags) override;
  void OnVScroll(uint32_t flags) override;
  void OnMouseWheel(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnRightMouseDown(MouseArgs& args) override;
  void OnRightMouseUp(MouseArgs& args) override;
  void OnMouseLeave() override;
  void OnActiveWithinChanged() override;
  void OnKeyDown(KeyArgs& args) override;
  void OnDragDrop(DragDropArgs& args) override;
  int OnLabelEditEnded(const String& text, bool cancelled) override;

  // 98-101.
  virtual void OnNodeDragDrop(UserTreeViewNode* node, DragDropArgs& args);
  virtual void OnNodeRenamed(UserTreeViewNode* node, const String& text);
  virtual void OnNodeEditRequested(UserTreeViewNode* node);
  virtual void BeginDrag();

  void EnableCheckBoxes();
  void EnsureVisible(UserTreeViewNode* node);
  UserTreeViewNode* FindNodeByKey(UserTreeViewNode* start, uint64_t key);
  void ScrollToRow(int row);
  void ScrollToX(int x);
  // The node numbered row, or null when no node holds it (any more).
  UserTreeViewNode* NodeAtRow(int row) const;
  int VisibleRows();

  void SelectNode(UserTreeViewNode* node);
  void SetFocusedNode(UserTreeViewNode* node);
  void AddSelected(UserTreeViewNode* node);
  void RemoveSelected(UserTreeViewNode* node);
  void ClearSelection();
  void BeginEditNode(UserTreeViewNode* node, const wchar_t* text);
  UserTreeViewNode* NodeFromPoint(int x, int y);
  UserTreeViewNode* FocusedNode();
  // A live node of this tree by its id, or null.
  UserTreeViewNode* FindNode(const ObjectId& id) const;
  bool HitsExpandBox(UserTreeViewNode* node, int x, int y);
  bool HitsCheckBox(UserTreeViewNode* node, int x, int y);

  void RenameTimer(EventArgs args);
  void RightHoldTimer(EventArgs args);

  // Calls of the node list and the nodes.
  void OnNodeInserted(UserTreeViewNode* node, bool ownerShown);
  void OnNodeRemoving(UserTreeViewNode* node);
  void OnNodeTextChanged(UserTreeViewNode* node, bool wasUnmeasured);
  void OnNodeCollapsed(UserTreeViewNode* node);
  void RowsChanged(uint32_t bits);
  void RequestLayoutUnlessMinimized();

protected:
  void Dispose() override;

private:
  void Renumber();
  void MeasureTexts();
  void ComputeContentWidth();
  void DrawNode(DC& dc, UserTreeViewNode* node, int l, int t, int r, int b, PictureRepeats& repeats);
  // Whether the node's text, drawn unclipped, may reach left of where it starts (a first glyph
  // that hangs over), and so into the image box.
  bool TextMayOverhang(DC& dc, const UserTreeViewNode* node) const;
  void DrawDottedVertical(DC& dc, int x, int top, int bottom);
  void DrawDottedHorizontal(DC& dc, int y, int left, int right);
  int TextOffset() const;
  void SelectByClick(UserTreeViewNode* node);
  void ClickNode(UserTreeViewNode* node);
  void RightPaint(UserTreeViewNode* node);
  void RightClick(UserTreeViewNode* node);
  void UpdateHoverNode();
  void ShowNodeTip(UserTreeViewNode* node);
  void RaiseContextMenu(UserTreeViewNode* node);
  // Clears Selected of a node without searching the list; CompactSelection drops such entries.
  void UnselectLater(UserTreeViewNode* node);
  void CompactSelection();

  // Nodes collapsed since the last renumbering: their shown subtrees lose their rows then.
  std::vector<ObjectId> _collapsed;
  // Nodes whose texts wait to be measured.
  std::vector<ObjectId> _unmeasured;
};
