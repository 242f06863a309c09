// The mouse, key, drop and timer rules shared by every view mode. The views supply the geometry.
#include "controls/views/UserListBase.h"

#include "foundation/MsgrManager.h"

namespace {

bool IsCtrlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

// A press settles the selection through OnItemMouseDown, records where a drag would start and
// takes the capture. An earlier rename candidate is cleared first, because OnItemMouseDown may set
// a new one.
void UserListBase::OnMouseDown(MouseArgs& args) {
  // The id can still be looked up after a handler has destroyed the list, which the this pointer
  // cannot survive; the handlers below use the same test before they touch a member again.
  ObjectId self = ObjectId_Get();
  DoubleClicked = false;
  RenameCandidate = ObjectId();
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) OnItemMouseDown(i);
  if (!ObjectIndex::Find(self)) return;
  MouseDownPoint = POINT{args.X, args.Y};
  SetCapture(true);
  UpdateCursor();
  OnMouseButtonDown(args);
}

void UserListBase::OnItemMouseDown(int index) {
  Item* item = GetAt(index);
  RefPtr<Item> keep(item);
  // Read before the selection changes: afterwards the item has the focus, and a first click would
  // pass for the second one that starts a rename.
  bool wasFocusedSelected = item->Selected && item == FocusedItem();
  bool ctrl = IsCtrlDown();
  bool shift = IsShiftDown();
  // A plain press on a selected item leaves a multiple selection whole so that it can be dragged;
  // OnItemMouseUp reduces it to the one item if no drag came of it.
  if (!ctrl && !shift) {
    if (!item->Selected) {
      ClearSelection();
      Select(item);
    }
  } else if (shift) {
    // With the anchor at 7 and a press on 3 the ends are swapped, items 3 to 7 become selected and
    // the rest are deselected. Without a living anchor the range is the pressed item alone. Shift
    // wins when Ctrl is down too.
    Item* anchor = Find(AnchorItem);
    if (!anchor) anchor = item;
    int a = IndexOf(anchor);
    int b = IndexOf(item);
    if (a > b) std::swap(a, b);
    int n = Count_Get();
    for (int i = 0; i < n; ++i) {
      Item* each = GetAt(i);
      if (i >= a && i <= b) Select(each);
      else Deselect(each);
    }
  } else if (item->Selected) {
    Deselect(item);
  } else {
    Select(item);
  }
  // Shift leaves the anchor alone, so that repeated Shift clicks stretch or shrink the range from
  // the same item.
  if (!shift) AnchorItem = item->ObjectId_Get();
  SetFocusedItem(item);
  RenameCandidate = wasFocusedSelected && ActiveWithin ? item->ObjectId_Get() : ObjectId();
}

void UserListBase::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  SetCapture(false);
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) OnItemMouseUp(i);
  if (!ObjectIndex::Find(self)) return;
  if (Item* candidate = Find(RenameCandidate)) {
    // Hit-tested again because OnItemMouseUp may have changed the list. A release off the
    // candidate or with a modifier down is no rename click.
    int hit = ItemFromPoint(args.X, args.Y);
    if (hit < 0 || hit != IndexOf(candidate) || IsModifierDown()) {
      RenameCandidate = ObjectId();
    } else if (MsgrManager* manager = MsgrManager::Current()) {
      // The candidate stays set during the delay; a double click clears it, and RenameTimer then
      // finds nothing to rename.
      MsgrManager::TimerCall(manager, this, &UserListBase::RenameTimer, EventArgs(), RenameDelay);
    }
  }
  UpdateCursor();
  MouseUp.Invoke(args);
}

void UserListBase::OnItemMouseUp(int index) {
  // With a modifier the press has already made the selection, and reducing it to one item here
  // would undo that.
  if (IsCtrlDown() || IsShiftDown() || DoubleClicked) return;
  Item* item = GetAt(index);
  RefPtr<Item> keep(item);
  ClearSelection();
  Select(item);
}

void UserListBase::RenameTimer(EventArgs) {
  Item* item = Find(RenameCandidate);
  RenameCandidate = ObjectId();
  if (!item || (GetKeyState(VK_LBUTTON) & 0x8000)) return;
  POINT p = GetClientCursorPos();
  // The pointer must still be over the item. IndexOf also renumbers the list when needed, which
  // makes item->Index valid for the call.
  if (ItemFromPoint(p.x, p.y) == IndexOf(item)) BeginItemRename(item->Index);
}

void UserListBase::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  RenameCandidate = ObjectId();
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) ActivateItem(i);
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}

void UserListBase::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) OnItemMouseMove(i);
  if (!ObjectIndex::Find(self)) return;
  if (IsCaptured() && (GetKeyState(VK_LBUTTON) & 0x8000)) {
    int cx = GetSystemMetrics(SM_CXDRAG);
    int cy = GetSystemMetrics(SM_CYDRAG);
    // A box of the system's drag size around the press. With a width of 4 and a press at x = 100
    // it spans 98 to 102, and as PtInRect leaves out the right edge, x = 97 or x = 102 starts the
    // drag.
    RECT drag{MouseDownPoint.x - cx / 2, MouseDownPoint.y - cy / 2, 0, 0};
    drag.right = drag.left + cx;
    drag.bottom = drag.top + cy;
    POINT p{args.X, args.Y};
    if (!PtInRect(&drag, p)) {
      Window::ReleaseMouseCapture();
      BeginDrag();
      if (!ObjectIndex::Find(self)) return;
    }
  }
  UpdateCursor();
  MouseMove.Invoke(args);
}

void UserListBase::OnRightMouseDown(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) OnItemRightMouseDown(i);
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
}

void UserListBase::OnItemRightMouseDown(int index) {
  Item* item = GetAt(index);
  RefPtr<Item> keep(item);
  // Always, whatever the right-button option: the menu that the release opens acts on what is
  // highlighted, so an unselected item must become the selection.
  if (!item->Selected) {
    ClearSelection();
    Select(item);
  }
  SetFocusedItem(item);
}

void UserListBase::OnRightMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  int i = ItemFromPoint(args.X, args.Y);
  if (i >= 0) {
    OnItemRightMouseUp(i);
    if (!ObjectIndex::Find(self)) return;
    // The right press gave its item the focus, so a release over a different item opens no menu.
    if (i == FocusedIndex()) OnItemContextMenu(i);
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  RightMouseUp.Invoke(args);
}

void UserListBase::OnKeyDown(KeyArgs& args) {
  if (ActiveWithin && args.Key == VK_RETURN && !IsModifierDown()) {
    int focused = FocusedIndex();
    if (focused >= 0) OnItemActivate(focused);
    args.Handled = true;
  }
  ScrollableCtrl::OnKeyDown(args);
}

void UserListBase::OnActiveWithinChanged() {
  // The selection's colours follow ActiveWithin. A large selection repaints the list once, as
  // ClearSelection does, so that taking the focus costs the same whatever the count.
  if (IsShown()) {
    if (SelectedItems.Selected_Get() >= 10) {
      Invalidate();
    } else {
      // Walks the raw slots to avoid compacting; a deselected item's hole reads as null and is
      // skipped.
      int slots = SelectedItems.Slots_Get();
      for (int i = 0; i < slots; ++i)
        if (Item* item = SelectedItems.Slot(i)) InvalidateItem(item);
    }
  }
  ScrollableCtrl::OnActiveWithinChanged();
}

void UserListBase::OnDragDrop(DragDropArgs& args) {
  ObjectId self = ObjectId_Get();
  int old = DropTargetIndex;
  // Held because a handler may remove the item, which is looked at again at the end.
  RefPtr<Item> oldItem(old >= 0 && old < Count_Get() ? GetAt(old) : nullptr);
  POINT p = ScreenToClient(args.X, args.Y);
  RECT area = GetItemsArea();
  // -2 is outside the items area, -1 inside it but on no item, and 0 or more an item. Going from 3
  // to 5 raises DragLeave for 3, then DragEnter and DragOver for 5; a DragLeave of the window
  // forces -2, so only the old target hears of it.
  int target = -2;
  if (PtInRect(&area, p) && args.Kind != DragDropArgs::DragLeave) target = ItemFromPoint(p.x, p.y);
  // The handlers get a copy whose Kind changes with each call, while the caller's Kind stays
  // readable below. One copy serves all the calls, and only its Effect goes back to the caller.
  DragDropArgs copy;
  copy.Format = args.Format;
  copy.Files.Assign(args.Files);
  copy.Id = args.Id;
  copy.X = args.X;
  copy.Y = args.Y;
  copy.Effect = args.Effect;
  copy.ItemIndex = args.ItemIndex;
  auto raise = [&](int index, int kind) {
    copy.Kind = kind;
    OnItemDragDrop(index, copy);
    return ObjectIndex::Find(self) != nullptr;
  };
  if (target != old) {
    DropTargetIndex = target;
    if (old >= -1 && !raise(old, DragDropArgs::DragLeave)) return;
    if (target >= -1 && !raise(target, DragDropArgs::DragEnter)) return;
  }
  if (target >= -1 && !raise(target, args.Kind == DragDropArgs::Drop ? DragDropArgs::Drop : DragDropArgs::DragOver))
    return;
  args.Effect = copy.Effect;
  if (args.Kind == DragDropArgs::DragLeave || args.Kind == DragDropArgs::Drop) {
    DropTargetIndex = -2;
    if (oldItem && oldItem->Owner == this && oldItem->Index >= 0) InvalidateItem(oldItem);
  }
}
