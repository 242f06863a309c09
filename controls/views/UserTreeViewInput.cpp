// The tree towards the user: the selection of siblings, focus, mouse and keys, rename by a second
// slow click, the right-button selection mode, tips, node drags and drops. Nodes are held across
// calls that may remove them by their ids, and every row lookup accepts a row without a node.
#include <algorithm>

#include "controls/views/UserTreeView.h"
#include "foundation/MsgrManager.h"
#include "gui/resources/ToolTipManager.h"

namespace {

// The high bit of GetKeyState says the key is down; the low bit is only the toggle state, so the
// result must be masked and not tested for non-zero.
bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The rectangle has the full system drag size, not twice it, with p in the middle. With a drag
// width of 4 and p.x of 100 it runs from 98 to 102, and as PtInRect leaves out the right edge, x
// from 98 to 101 counts as not moved.
RECT DragRectAround(POINT p) {
  int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  RECT r{p.x - cx / 2, p.y - cy / 2, 0, 0};
  r.right = r.left + cx;
  r.bottom = r.top + cy;
  return r;
}

// What a node listener sees of a drag: everything but the handled flag and the tab index.
void CopyDrag(const DragDropArgs& from, DragDropArgs& to) {
  to.Format = from.Format;
  to.Kind = from.Kind;
  to.Files.Assign(from.Files);
  to.Id = from.Id;
  to.X = from.X;
  to.Y = from.Y;
  to.Effect = from.Effect;
}

}  // namespace

// Selection.

void UserTreeView::AddSelected(UserTreeViewNode* node) {
  // The root has no parent and so can't be selected. Selected nodes share one parent: a node from
  // another level first empties the selection and then makes its own parent the new
  // SelectionParent.
  if (!node || node->Tree != this || !node->Parent) return;
  if (node->Parent != SelectedNodes.SelectionParent.Get()) {
    ClearSelection();
    SelectedNodes.SelectionParent.Assign(node->Parent);
  }
  if (node->Selected) return;
  node->Selected = true;
  // This reference is for the selection list, apart from the one held by the parent's child list.
  node->AddRef();
  SelectedNodes.Nodes.Add(node);
  node->Invalidate();
  SelectedNodes.SelectionChanged.Post();
}

void UserTreeView::RemoveSelected(UserTreeViewNode* node) {
  if (!node || node->Tree != this || node->Parent != SelectedNodes.SelectionParent.Get() || !node->Selected) return;
  node->Selected = false;
  for (int i = SelectedNodes.Nodes.Count_Get() - 1; i >= 0; --i)
    if (SelectedNodes.Nodes[i] == node) {
      SelectedNodes.Nodes.RemoveAt(i);
      break;
    }
  node->Invalidate();
  SelectedNodes.SelectionChanged.Post();
}

// Clears the flag but leaves the node in the list, so a loop over many rows does not search the
// list each time. Until CompactSelection runs, flags and list disagree, and AddSelected on such a
// node would list it twice.
void UserTreeView::UnselectLater(UserTreeViewNode* node) {
  if (!node || node->Tree != this || node->Parent != SelectedNodes.SelectionParent.Get() || !node->Selected) return;
  node->Selected = false;
  node->Invalidate();
  SelectedNodes.SelectionChanged.Post();
}

// Moves the nodes still flagged to the front in their old order and cuts off the tail. From A b C
// d with only A and C flagged, C is swapped with b, giving A C b d with w at 2, and the last two
// entries go.
void UserTreeView::CompactSelection() {
  AutoPtrList<UserTreeViewNode>& nodes = SelectedNodes.Nodes;
  int n = nodes.Count_Get(), w = 0;
  for (int i = 0; i < n; ++i) {
    UserTreeViewNode* node = nodes[i];
    if (node->Selected) {
      if (w != i) nodes.Swap(w, i);
      ++w;
    }
  }
  while (nodes.Count_Get() > w) nodes.RemoveAt(nodes.Count_Get() - 1);
}

void UserTreeView::ClearSelection() {
  if (!SelectedNodes.SelectionParent || SelectedNodes.Nodes.Count_Get() == 0) return;
  // One selected node costs a repaint of its row; for more the whole tree is invalidated once
  // instead of row by row.
  if (SelectedNodes.Nodes.Count_Get() == 1) SelectedNodes.Nodes[0]->Invalidate();
  else Invalidate();
  // The flags are cleared while the list still holds its references; after Clear a node might be
  // gone.
  for (int i = 0; i < SelectedNodes.Nodes.Count_Get(); ++i) SelectedNodes.Nodes[i]->Selected = false;
  SelectedNodes.Nodes.Clear();
  SelectedNodes.SelectionChanged.Post();
}

UserTreeViewNode* UserTreeView::FocusedNode() { return FindNode(FocusedNodeId); }

void UserTreeView::SetFocusedNode(UserTreeViewNode* node) {
  UserTreeViewNode* old = FocusedNode();
  // Both pointers are also null when the focused node was removed and its id stayed behind. That
  // case must go on, so that the stale id is reset and FocusChanged is posted.
  if (node == old && (node || FocusedNodeId.IsEmpty())) return;
  if (old) old->Invalidate();
  FocusedNodeId = node ? node->ObjectId_Get() : ObjectId();
  if (node) node->Invalidate();
  FocusChanged.Post();
}

// Nothing happens for the node that already has the focus, so a multiple selection around it
// survives. A null node takes away both focus and selection, as AddSelected ignores null.
void UserTreeView::SelectNode(UserTreeViewNode* node) {
  if (node && node == FocusedNode()) return;
  SetFocusedNode(node);
  ClearSelection();
  AddSelected(node);
}

void UserTreeView::SelectByClick(UserTreeViewNode* node) {
  // Keeps the node alive to the end, where its id is still read for the anchor.
  RefPtr<UserTreeViewNode> keep(node);
  bool wasSelected = node->Selected;
  SetFocusedNode(node);
  if (!MultiSelect) {
    ClearSelection();
    AddSelected(node);
    return;
  }
  bool shift = IsShiftDown(), ctrl = IsKeyDown(VK_CONTROL);
  UserTreeViewNode* anchor = FindNode(AnchorNode);
  if (shift && anchor && node->Parent == SelectedNodes.SelectionParent.Get()) {
    int a = std::min(anchor->Row, node->Row), b = std::max(anchor->Row, node->Row);
    // One pass: the rows outside the range lose their flag here and the list is closed up after.
    for (int r = 0; r < RowCount; ++r) {
      UserTreeViewNode* each = NodeAtRow(r);
      if (!each) continue;
      if (r >= a && r <= b) AddSelected(each);
      else UnselectLater(each);
    }
    // Needed after UnselectLater, before anyone else reads the list. The return below leaves
    // AnchorNode alone, so the next Shift click measures from the same anchor.
    CompactSelection();
    return;
  }
  // Shift gets here when there is no anchor or the node lies on another level than the selection;
  // it then toggles the node as Ctrl does.
  if (ctrl || shift) {
    if (wasSelected) RemoveSelected(node);
    else AddSelected(node);
  } else if (!(SelectedNodes.Nodes.Count_Get() == 1 && SelectedNodes.Nodes[0] == node)) {
    // Not reached when the node is already the whole selection, so clicking it again posts no
    // SelectionChanged.
    ClearSelection();
    AddSelected(node);
  }
  AnchorNode = node->ObjectId_Get();
}

// Geometry of the hits.

UserTreeViewNode* UserTreeView::NodeFromPoint(int x, int y) {
  // The test against the top must come before the division: integer division rounds towards zero,
  // so a point 5 pixels above the rows would otherwise give -5 / 20 = 0 and hit the first row.
  // With FirstRow 3 and RowHeight 20, a point 45 pixels down gives row 3 + 2 = 5.
  if (y < ClientRect.top || y >= ClientRect.top + (RowCount - FirstRow) * RowHeight) return nullptr;
  UserTreeViewNode* node = NodeAtRow(FirstRow + (y - ClientRect.top) / RowHeight);
  if (!node || x < Indent * node->Level + LeftMargin - HorzOffset) return nullptr;
  return node;
}

// Tests the place of the box only, centred vertically in the row: a row of 20 with a box of 9 puts
// it 5 pixels down. Whether the node has a box at all is for the caller to ask through
// HasChildren.
bool UserTreeView::HitsExpandBox(UserTreeViewNode* node, int x, int y) {
  RECT row = node->RowRect();
  int top = row.top + (RowHeight - ExpandBoxSize.cy) / 2;
  RECT box{row.left + 1, top, row.left + 1 + ExpandBoxSize.cx, top + ExpandBoxSize.cy};
  return PtInRect(&box, POINT{x, y}) != FALSE;
}

bool UserTreeView::HitsCheckBox(UserTreeViewNode* node, int x, int y) {
  if (!ShowCheckBoxes) return false;
  RECT row = node->RowRect();
  int top = row.top + (RowHeight - CheckBoxSize.cy) / 2;
  RECT box{row.left + 18, top, row.left + 18 + CheckBoxSize.cx, top + CheckBoxSize.cy};
  return PtInRect(&box, POINT{x, y}) != FALSE;
}

// Left button.

void UserTreeView::OnMouseDown(MouseArgs& args) {
  // Listeners run below may destroy the tree. The id is copied out first, and after such calls
  // ObjectIndex::Find(self) decides whether members may still be touched; the other handlers here
  // do the same.
  ObjectId self = ObjectId_Get();
  // A new press calls off a rename still waiting for its timer. This must come before ClickNode,
  // which may arm the next one.
  EditNode = ObjectId();
  if (UserTreeViewNode* node = NodeFromPoint(args.X, args.Y)) {
    RefPtr<UserTreeViewNode> keep(node);
    if (node->HasChildren() && HitsExpandBox(node, args.X, args.Y)) {
      node->Expanded_Set(!node->Expanded);
    } else if (HitsCheckBox(node, args.X, args.Y)) {
      node->CheckState = !node->CheckState;
      node->Invalidate();
    } else {
      ClickNode(node);
    }
    if (!ObjectIndex::Find(self)) return;
  }
  // OnMouseMove measures the start of a drag from this point, and only while the mouse is
  // captured.
  MouseDownPoint = POINT{args.X, args.Y};
  SetCapture(true);
  UpdateCursor();
  OnMouseButtonDown(args);
}

// A press on a node already selected leaves the selection as it is, so that several selected nodes
// can be dragged together; OnMouseUp then does the selecting. SelectedOnPress tells it which of
// the two happened.
void UserTreeView::ClickNode(UserTreeViewNode* node) {
  bool wasActive = ActiveWithin;
  // Read before SetFocusedNode; afterwards the node would look focused on its first click too, and
  // that click would arm the rename.
  UserTreeViewNode* oldFocus = FocusedNode();
  SetFocusedNode(node);
  if (node->Selected) {
    SelectedOnPress = false;
  } else {
    SelectByClick(node);
    SelectedOnPress = true;
  }
  POINT cursor = GetClientCursorPos();
  RECT label = node->LabelRect();
  if (node == oldFocus && wasActive && PtInRect(&label, cursor)) EditNode = node->ObjectId_Get();
}

void UserTreeView::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  SetCapture(false);
  if (UserTreeViewNode* edit = FindNode(EditNode)) {
    // Ctrl, Shift or Alt at the release, or a focus that has moved on, calls the rename off.
    // Otherwise EditNode stays set and RenameTimer decides later.
    if (edit != FocusedNode() || IsKeyDown(VK_CONTROL) || IsShiftDown() || IsKeyDown(VK_MENU)) EditNode = ObjectId();
    else if (MsgrManager* manager = MsgrManager::Current())
      MsgrManager::TimerCall(manager, this, &UserTreeView::RenameTimer, EventArgs(), RenameDelay);
  }
  UserTreeViewNode* node = NodeFromPoint(args.X, args.Y);
  // Completes the click that ClickNode put off. Without the SelectedOnPress test a Ctrl click on
  // an unselected node would add it on the press and toggle it off again on the release.
  if (node && !(node->HasChildren() && HitsExpandBox(node, args.X, args.Y)) && !SelectedOnPress) {
    SelectByClick(node);
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  MouseUp.Invoke(args);
}

void UserTreeView::RenameTimer(EventArgs) {
  UserTreeViewNode* node = FindNode(EditNode);
  // Taken out before the tests, so one click asks for at most one rename, whether or not the
  // pointer is still on the node.
  EditNode = ObjectId();
  if (!node || IsKeyDown(VK_LBUTTON)) return;
  POINT p = GetClientCursorPos();
  if (NodeFromPoint(p.x, p.y) == node) OnNodeEditRequested(node);
}

void UserTreeView::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  // The first click of the pair may have armed a rename; the second turns it into a double click.
  EditNode = ObjectId();
  if (UserTreeViewNode* node = NodeFromPoint(args.X, args.Y)) {
    if (node->HasChildren()) node->Expanded_Set(!node->Expanded);
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}

void UserTreeView::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  // May run NodeTip listeners, hence the check that the tree still exists.
  UpdateHoverNode();
  if (!ObjectIndex::Find(self)) return;
  if (UserTreeViewNode* node = NodeFromPoint(args.X, args.Y)) RightPaint(node);
  if (IsCaptured() && IsKeyDown(VK_LBUTTON)) {
    RECT drag = DragRectAround(MouseDownPoint);
    if (!PtInRect(&drag, POINT{args.X, args.Y})) {
      // The capture is given up before the drag starts, so that the IsCaptured test above does not
      // let the same press start a second one.
      Window::ReleaseMouseCapture();
      BeginDrag();
      if (!ObjectIndex::Find(self)) return;
    }
  }
  UpdateCursor();
  MouseMove.Invoke(args);
}

// Right button.

void UserTreeView::RightPaint(UserTreeViewNode* node) {
  // While the right button is held, the nodes passed over take the state that the press gave to
  // the first one: RightPaintState true removes them, false adds them.
  if (!IsKeyDown(VK_RBUTTON) || !RightButtonSelects) return;
  if (RightPaintState) RemoveSelected(node);
  else AddSelected(node);
  SetFocusedNode(node);
}

void UserTreeView::OnRightMouseDown(MouseArgs& args) {
  UserTreeViewNode* node = NodeFromPoint(args.X, args.Y);
  if (node) {
    // Must be read before RightClick, which may toggle the flag. A press on an unselected node
    // stores false, RightClick adds the node, and the stroke goes on adding.
    RightPaintState = node->Selected;
    RightClick(node);
  } else {
    RightPaintState = false;
  }
  RightClickNode = node ? node->ObjectId_Get() : ObjectId();
  UpdateCursor();
  OnMouseButtonDown(args);
}

void UserTreeView::RightClick(UserTreeViewNode* node) {
  if (!RightButtonSelects) {
    SelectNode(node);
    return;
  }
  AnchorNode = node->ObjectId_Get();
  if (!MultiSelect) {
    ClearSelection();
    AddSelected(node);
  } else if (node->Selected) {
    RemoveSelected(node);
  } else {
    AddSelected(node);
  }
  SetFocusedNode(node);
  // Kept in screen coordinates, as RightHoldTimer compares it with GetCursorPos and not with a
  // client point.
  GetCursorPos(&RightPressPoint);
  if (MsgrManager* manager = MsgrManager::Current())
    MsgrManager::TimerCall(manager, this, &UserTreeView::RightHoldTimer, EventArgs(), RightHoldDelay);
}

void UserTreeView::RightHoldTimer(EventArgs) {
  UserTreeViewNode* node = FindNode(RightClickNode);
  RightClickNode = ObjectId();
  if (!node || !RightButtonSelects || !IsKeyDown(VK_RBUTTON)) return;
  POINT cursor;
  GetCursorPos(&cursor);
  RECT hold = DragRectAround(RightPressPoint);
  if (!PtInRect(&hold, cursor)) return;
  // The press may have just toggled a selected node off; holding still selects it again, so the
  // menu opens on a selected node.
  if (!node->Selected) AddSelected(node);
  SetFocusedNode(node);
  RaiseContextMenu(node);
}

// The node is null when the menu is asked for over empty space, and listeners get that null in
// args.Node.
void UserTreeView::RaiseContextMenu(UserTreeViewNode* node) {
  NodeArgs args;
  args.Node = node;
  NodeContextMenu.Invoke(args);
}

void UserTreeView::OnRightMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  UserTreeViewNode* node = NodeFromPoint(args.X, args.Y);
  // With RightButtonSelects the release raises no menu on a node, as RightHoldTimer does that.
  // Without it, press and release must hit the same node.
  if (!node || (node == FindNode(RightClickNode) && !RightButtonSelects)) {
    RaiseContextMenu(node);
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  RightMouseUp.Invoke(args);
}

// Keys and activation.

void UserTreeView::OnKeyDown(KeyArgs& args) {
  if (!ActiveWithin) return ScrollableCtrl::OnKeyDown(args);
  ObjectId self = ObjectId_Get();
  unsigned key = args.Key;
  if (key == VK_END || key == VK_HOME || key == VK_DOWN || key == VK_UP || key == VK_NEXT || key == VK_PRIOR) {
    if (RowCount > 0) {
      UserTreeViewNode* focused = FocusedNode();
      // Without a focused row f is -1, so Down gives row 0 and Up gives max(-2, 0) = 0 as well.
      int f = focused ? focused->Row : -1;
      // One row of the old page stays in view. With 10 visible rows and focus on row 3, Page Down
      // aims at 12, and in a tree of 8 rows the clamp below makes that 7.
      int page = std::max(VisibleRows() - 1, 1);
      int row = f;
      switch (key) {
        case VK_END: row = RowCount - 1; break;
        case VK_HOME: row = 0; break;
        case VK_DOWN: row = std::min(f + 1, RowCount - 1); break;
        case VK_UP: row = std::max(f - 1, 0); break;
        case VK_NEXT: row = f + page; break;
        case VK_PRIOR: row = f - page; break;
      }
      row = std::max(0, std::min(row, RowCount - 1));
      if (row != f)
        if (UserTreeViewNode* target = NodeAtRow(row)) {
          SelectNode(target);
          EnsureVisible(FocusedNode());
        }
    }
    // Set even if the focus could not move or the tree is empty. The base class still gets the key
    // below, with this flag already set.
    args.Handled = true;
  } else if (key == VK_RETURN && !IsKeyDown(VK_CONTROL) && !IsShiftDown() && !IsKeyDown(VK_MENU)) {
    if (UserTreeViewNode* focused = FocusedNode()) {
      if (focused->HasChildren()) {
        focused->Expanded_Set(!focused->Expanded);
      } else {
        NodeArgs a;
        a.Node = focused;
        NodeActivated.Invoke(a);
      }
      if (!ObjectIndex::Find(self)) return;
      args.Handled = true;
    }
  }
  ScrollableCtrl::OnKeyDown(args);
}

void UserTreeView::OnActiveWithinChanged() {
  if (IsShown())
    for (int i = 0; i < SelectedNodes.Nodes.Count_Get(); ++i) SelectedNodes.Nodes[i]->Invalidate();
  ScrollableCtrl::OnActiveWithinChanged();
}

// Tips.

void UserTreeView::UpdateHoverNode() {
  POINT p = GetClientCursorPos();
  UserTreeViewNode* node = NodeFromPoint(p.x, p.y);
  UserTreeViewNode* old = FindNode(HoverNode);
  // As in SetFocusedNode, a leftover id of a removed node must get past this test to be replaced.
  if (node == old && (node || HoverNode.IsEmpty())) return;
  if (old)
    if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  // Stored before ShowNodeTip runs the listeners, so a nested call for the same node returns at
  // the test above.
  HoverNode = node ? node->ObjectId_Get() : ObjectId();
  if (node) ShowNodeTip(node);
}

void UserTreeView::ShowNodeTip(UserTreeViewNode* node) {
  EditNode = ObjectId();
  if (!NodeTip.HasHandlers()) return;
  ObjectId self = ObjectId_Get();
  NodeArgs args;
  args.Node = node;
  NodeTip.Invoke(args);
  // The listener supplies the text; leaving it empty shows no tip. The tree is checked first
  // because Show is handed this.
  if (!ObjectIndex::Find(self) || args.Cancel || args.Text.IsEmpty()) return;
  if (ToolTipManager* tips = ToolTipManager::Instance()) {
    POINT cursor;
    GetCursorPos(&cursor);
    tips->Show(this, cursor.x, cursor.y + 20, args.Text.Text(), -1);
  }
}

void UserTreeView::OnMouseLeave() {
  UpdateHoverNode();
  ScrollableCtrl::OnMouseLeave();
}

// Label editing.

void UserTreeView::BeginEditNode(UserTreeViewNode* node, const wchar_t* text) {
  EditNode = ObjectId();
  ObjectId self = ObjectId_Get();
  if (IsEditing()) EndLabelEdit(true);
  if (!ObjectIndex::Find(self) || !node || node->Tree != this) return;
  ObjectId id = node->ObjectId_Get();
  EnsureVisible(node);
  // LabelRect relies on Row and FirstRow, which a pending update may still change; a node just
  // inserted has Row -1 until then. The update may also remove the node, so it is looked up again
  // by id.
  if (PendingFlags_Get() != 0) UpdateNow(0);
  node = FindNode(id);
  if (!node) return;
  EditNode = id;
  RECT rect = node->LabelRect();
  // In a tree scrolled sideways the label may begin left of the client area; the editor starts at
  // the edge instead.
  rect.left = std::max<LONG>(rect.left, ClientRect.left);
  BeginLabelEdit(text, false, rect);
}

int UserTreeView::OnLabelEditEnded(const String& text, bool cancelled) {
  UserTreeViewNode* node = FindNode(EditNode);
  // Cleared before the listeners run, so that one of them can start another edit without its
  // EditNode being wiped here.
  EditNode = ObjectId();
  if (node && !cancelled) OnNodeRenamed(node, text);
  return 0;
}

// The node's Text is not changed here; taking over the new text is left to the listeners.
void UserTreeView::OnNodeRenamed(UserTreeViewNode* node, const String& text) {
  NodeArgs args;
  args.Node = node;
  args.Text.Assign(text.Text());
  NodeRenamed.Invoke(args);
}

void UserTreeView::OnNodeEditRequested(UserTreeViewNode* node) {
  NodeArgs args;
  args.Node = node;
  NodeEditRequested.Invoke(args);
}

// Drags and drops.

void UserTreeView::BeginDrag() {
  if (DragQuery.HasHandlers() && SelectedNodes.Count_Get() > 0) {
    ObjectId self = ObjectId_Get();
    NodeArgs args;
    // The drag is refused unless a listener clears Cancel. DragStarting is not raised after a
    // refusal, only when nobody handles DragQuery or nothing is selected.
    args.Cancel = true;
    DragQuery.Invoke(args);
    if (!ObjectIndex::Find(self) || args.Cancel) return;
    // The selection travels as the id of SelectedNodes, by which OnDragDrop recognises the tree's
    // own drag.
    DoDragDrop(SelectedNodes.ObjectId_Get());
    return;
  }
  if (DragStarting.HasHandlers()) {
    EventArgs args;
    DragStarting.Invoke(args);
  }
}

void UserTreeView::OnNodeDragDrop(UserTreeViewNode* node, DragDropArgs& args) {
  if (!NodeDragDrop.HasHandlers()) return;
  NodeArgs a;
  a.Node = node;
  CopyDrag(args, a.Drag);
  NodeDragDrop.Invoke(a);
  // The effect is the one answer handed back to the drag; other changes a listener makes to its
  // copy are dropped.
  args.Effect = a.Drag.Effect;
}

void UserTreeView::OnDragDrop(DragDropArgs& args) {
  ObjectId self = ObjectId_Get();
  POINT p = ScreenToClient(args.X, args.Y);
  UserTreeViewNode* target = NodeFromPoint(p.x, p.y);
  if (args.Format == DragDropArgs::FormatFiles) {
    DragDropArgs copy;
    CopyDrag(args, copy);
    // Starts each call from the caller's effect, so that the answer to a DragLeave does not leak
    // into the event after it. The node may be null over empty space. False means the tree is
    // gone.
    auto raise = [&](UserTreeViewNode* node, int kind) {
      RefPtr<UserTreeViewNode> keep(node);
      copy.Kind = kind;
      copy.Effect = args.Effect;
      OnNodeDragDrop(node, copy);
      return ObjectIndex::Find(self) != nullptr;
    };
    if (args.Kind == DragDropArgs::DragLeave) {
      UserTreeViewNode* old = FindNode(DropTargetNode);
      if (!raise(old, DragDropArgs::DragLeave)) return;
      DropTargetNode = ObjectId();
    } else if (args.Kind == DragDropArgs::DragEnter) {
      DropTargetNode = target ? target->ObjectId_Get() : ObjectId();
      if (!raise(target, DragDropArgs::DragEnter)) return;
    } else if (args.Kind == DragDropArgs::DragOver || args.Kind == DragDropArgs::Drop) {
      // The id is taken before the old target hears its DragLeave, as that listener may remove the
      // new target; it is then found again by id. Going from A to B gives A a DragLeave and B a
      // DragOver, without a DragEnter.
      ObjectId targetId = target ? target->ObjectId_Get() : ObjectId();
      if (targetId != DropTargetNode) {
        UserTreeViewNode* old = FindNode(DropTargetNode);
        if (!raise(old, DragDropArgs::DragLeave)) return;
        DropTargetNode = targetId;
        target = FindNode(targetId);
      }
      if (!raise(target, args.Kind)) return;
      // A drop ends the drag, so no target is kept for a later one to leave.
      if (args.Kind == DragDropArgs::Drop) DropTargetNode = ObjectId();
    } else {
      return;
    }
    args.Effect = copy.Effect;
    return;
  }
  // The tree's own selection: only during this process's drag, which the drop target rules.
  if (args.Format == DragDropArgs::FormatObject && args.Id == SelectedNodes.ObjectId_Get() && target &&
      NodesDropped.HasHandlers()) {
    // Raised whatever args.Kind is, so the listener must read Drag.Kind to tell a real drop from a
    // move over the node.
    NodeArgs a;
    a.Node = target;
    CopyDrag(args, a.Drag);
    NodesDropped.Invoke(a);
    args.Effect = a.Drag.Effect;
  }
}
