// The inner dock container: the right side spans the full height, the bottom side runs from the
// left edge to the right side, the left side from the top to the bottom side, and the main control
// fills what is left. Dragged panes are taken here, before any window's own drop handling.
#include "controls/docking/InnerDockContainer.h"

#include "gui/Window.h"

// Ties three side dockers and one client control into a single area. OnCreate attaches the sides
// and fills Sides, which the side lookup and the drop handling walk. The sides choose their own
// thickness, so OnLayout works from the outside in and reads each side's bounds back before
// placing the next. Context menu requests of the sides are passed on to the container's own event.
InnerDockContainer::InnerDockContainer() : ContextMenuRequested(this), FocusReturning(this) {
  Left->ContextMenuRequested.Bind(this, &InnerDockContainer::OnSideContextMenu);
  Bottom->ContextMenuRequested.Bind(this, &InnerDockContainer::OnSideContextMenu);
  Right->ContextMenuRequested.Bind(this, &InnerDockContainer::OnSideContextMenu);
  Window::GlobalDragDrop.Bind(this, &InnerDockContainer::OnGlobalDragDrop);
}

InnerDockContainer::~InnerDockContainer() { Window::GlobalDragDrop.Unbind(this); }

void InnerDockContainer::OnCreate() {
  Control::OnCreate();
  ObjectId self = ObjectId_Get();
  InnerSideDocker* sides[] = {Left.Get(), Bottom.Get(), Right.Get()};
  DockSide names[] = {DockSideLeft, DockSideBottom, DockSideRight};
  for (int i = 0; i < 3; ++i) {
    sides[i]->Side = names[i];
    sides[i]->Parent_Set(this);
    // Attaching a child can end with the container destroyed; the id lookup notices this before a
    // member is touched again.
    if (!ObjectIndex::Find(self)) return;
    sides[i]->SetVisible(true);
  }
  // The list is filled once, so a second OnCreate does not enter the sides twice.
  if (Sides.Count_Get() == 0)
    for (InnerSideDocker* side : sides) Sides.Add(side);
  RequestLayout();
}

void InnerDockContainer::OnSideContextMenu(Object*&, InnerDockCtrlArgs& args) {
  if (ContextMenuRequested.HasHandlers()) ContextMenuRequested.Invoke(args);
}

void InnerDockContainer::ReturnFocus() {
  if (FocusReturning.HasHandlers()) FocusReturning.Invoke();
  else if (_clientCtrl) _clientCtrl->SetFocus(true);
}

void InnerDockContainer::SetClientCtrl(Control* ctrl) {
  if (ctrl == _clientCtrl.Get()) return;
  ObjectId self = ObjectId_Get();
  // The old control is detached while _clientCtrl still refers to it; the reference changes only
  // afterwards.
  if (Control* old = _clientCtrl.Get()) old->Parent_Set(nullptr);
  if (!ObjectIndex::Find(self)) return;
  _clientCtrl.Assign(ctrl);
  if (ctrl) {
    ctrl->Parent_Set(this);
    if (!ObjectIndex::Find(self)) return;
    ctrl->SetVisible(true);
  }
  if (!IsMinimized()) RequestLayout();
}

InnerDockCtrl* InnerDockContainer::DockCtrl(InnerDockCtrl* ctrl, DockSide side) {
  if (!ctrl) return nullptr;
  if (side == DockSideNone) side = DockSideLeft;
  if (ctrl->Pos.Side != side) ctrl->Pos.Side = side;
  if (ctrl->Pos.Index != 0) ctrl->Pos.Index = 0;
  // Index -1 appends. Until OnCreate has filled Sides the lookup finds no docker, and then only
  // the control's Pos is set.
  if (InnerSideDocker* docker = side == DockSideTop ? nullptr : SideDocker(side))
    docker->Pane_Get()->InsertCtrl(-1, ctrl);
  return ctrl;
}

InnerSideDocker* InnerDockContainer::SideDocker(DockSide side) {
  for (int i = 0; i < Sides.Count_Get(); ++i)
    if (Sides[i]->Side == side) return Sides[i];
  return nullptr;
}

void InnerDockContainer::OnLayout() {
  RECT c = GetClientRect();
  // Each side gets a rectangle of no thickness on its edge and widens it in its own OnLayout. In a
  // client area 1000 wide, a right side of 200 starts at 1000..1000 and comes back as 800..1000,
  // so the bottom side then ends at 800.
  Right->SetBoundsAndLayout(RECT{c.right, c.top, c.right, c.bottom});
  RECT right = Right->GetBounds();
  Bottom->SetBoundsAndLayout(RECT{c.left, c.bottom, right.left, c.bottom});
  RECT bottom = Bottom->GetBounds();
  Left->SetBoundsAndLayout(RECT{c.left, c.top, c.left, bottom.top});
  RECT left = Left->GetBounds();
  if (Control* client = _clientCtrl.Get()) client->SetBounds(left.right, c.top, right.left, bottom.top);
  Control::OnLayout();
}

void InnerDockContainer::OnGlobalDragDrop(Object*&, DragDropArgs& args) {
  InnerDockCtrl* ctrl = DraggedInnerDockCtrl(args);
  if (!ctrl) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  for (int i = 0; i < Sides.Count_Get(); ++i) {
    InnerSideDocker* side = Sides[i];
    InnerDockPos at = side->HitTest(cursor.x, cursor.y);
    // The first side that claims the point takes the pane; when none does, args stay untouched and
    // the drag goes on to others.
    if (at.Side == DockSideNone) continue;
    args.Effect = DROPEFFECT_MOVE;
    side->DropCtrl(ctrl, at);
    args.Handled = true;
    return;
  }
}
