// The tab strip's mouse and drop-target input: selecting, clicks on the selected tab, tab drags
// with the best new position for the dragged tab, and the hover of an OLE drag over one tab.
#include <cmath>
#include <vector>

#include "controls/docking/UserTabCtrl.h"

void UserTabCtrl::RaiseItem(MultiDelegate<ItemEventArgs>& event, int index, int newIndex) {
  ItemEventArgs args;
  args.Index = index;
  args.NewIndex = newIndex;
  event.Invoke(args);
}

void UserTabCtrl::OnMouseDown(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  _tabDragStarted = false;
  _pressedItem = ObjectId();
  if (args.KeyState & MK_LBUTTON) {
    UserTabItem* q = ItemAt(args.X, args.Y);
    if (q) {
      UserTabItem* sel = SelItem_Get();
      if (q == sel || !sel) {
        _prevSelected = sel ? sel->ObjectId_Get() : ObjectId();
        _pressedItem = q->ObjectId_Get();
      }
      SelItem_Set(q);
      if (!ObjectIndex::Find(self)) return;
      if (UserTabItem* now = SelItem_Get()) EnsureVisible(now->Index);
    }
    if (ItemMoved.HasHandlers() || ItemDragStart.HasHandlers()) {
      UserTabItem* d = ItemAt(args.X, args.Y);
      if (d && d->Index >= 0) {
        _pressPoint = POINT{args.X, args.Y};
        _pressOffset = POINT{args.X - d->ItemRect.left, args.Y - d->ItemRect.top};
        _draggedItem = d->ObjectId_Get();
        _firstTabStart = Items.Count_Get() > 0 ? Items[0]->ItemRect.left : 0;
        SetCapture(true);
      }
    }
    RaiseClick();
  }
  Control::OnMouseDown(args);
}

void UserTabCtrl::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  UpdateHot();
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) _draggedItem = ObjectId();
  UserTabItem* d = Resolve(_draggedItem);
  if (d) {
    if (!_tabDragStarted) {
      int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
      RECT drag{_pressPoint.x - cx / 2, _pressPoint.y - cy / 2, 0, 0};
      drag.right = drag.left + cx;
      drag.bottom = drag.top + cy;
      if (!PtInRect(&drag, POINT{args.X, args.Y})) {
        _pressedItem = ObjectId();
        _prevSelected = ObjectId();
        _tabDragStarted = true;
        RaiseItem(ItemDragStart, d->Index);
        if (!ObjectIndex::Find(self)) return;
        d = Resolve(_draggedItem);
      }
    }
    if (d && ItemMoved.HasHandlers()) {
      int best = BestPosition(d, args.X, args.Y);
      if (best >= 0 && best != d->Index) {
        RaiseItem(ItemMoved, d->Index, best);
        if (!ObjectIndex::Find(self)) return;
      }
    }
  }
  Control::OnMouseMove(args);
}

// Lays the tabs out in order with d at each position in turn, each keeping its length and starting
// where the previous one ends, and picks the position whose corner of d lies nearest the point
// where the pressed corner of d would now be. The flow runs down a Left or Right strip.
int UserTabCtrl::BestPosition(UserTabItem* d, int x, int y) {
  int count = Items.Count_Get();
  // Wrapped rows have no one flow to measure along: the tab goes where it would lie under the
  // cursor, and nowhere while no position does.
  if (_multiLine) {
    for (int i = 0; i < count; ++i)
      if (CursorOverMovedTab(d->Index, i, x, y)) return i;
    return -1;
  }
  bool vertical = Orientation_Get() == 2;
  std::vector<UserTabItem*> others;
  for (int i = 0; i < count; ++i)
    if (Items[i] != d) others.push_back(Items[i]);
  int start = vertical ? (count > 0 ? Items[0]->ItemRect.top : 0) : _firstTabStart;
  double wantX = x - _pressOffset.x, wantY = y - _pressOffset.y;
  int best = -1;
  double bestDistance = 1000000.0;
  for (int i = 0; i < count; ++i) {
    int at = start;
    for (int k = 0; k < i; ++k) at += FlowLength(others[static_cast<size_t>(k)]->ItemRect);
    double cx = vertical ? d->ItemRect.left : at, cy = vertical ? at : d->ItemRect.top;
    double distance = std::sqrt((wantX - cx) * (wantX - cx) + (wantY - cy) * (wantY - cy));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

bool UserTabCtrl::CursorOverMovedTab(int from, int to, int x, int y) {
  if (from < 0 || to < 0 || from >= Items.Count_Get() || to >= Items.Count_Get()) return false;
  UserTabItem* d = Items[from];
  bool vertical = Orientation_Get() == 2;
  if (_multiLine) return CursorOverWrappedTab(from, to, x, y);
  int at = FlowStart(Items[0]->ItemRect);
  int k = 0;
  for (int i = 0; i < Items.Count_Get() && k < to; ++i) {
    if (Items[i] == d) continue;
    at += FlowLength(Items[i]->ItemRect);
    ++k;
  }
  int along = vertical ? y : x;
  return along >= at && along < at + FlowLength(d->ItemRect);
}

void UserTabCtrl::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  _draggedItem = ObjectId();
  _tabDragStarted = false;
  if (IsCaptured()) SetCapture(false);
  UserTabItem* under = ItemAt(args.X, args.Y);
  UserTabItem* pressed = Resolve(_pressedItem);
  if (under && under == pressed && !_prevSelected.IsEmpty()) {
    RaiseItem(SelectedItemClick, under->Index);
    if (!ObjectIndex::Find(self)) return;
  }
  Control::OnMouseUp(args);
}

void UserTabCtrl::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  UserTabItem* pressed = Resolve(_pressedItem);
  if (pressed && pressed == ItemAt(args.X, args.Y)) {
    int index = pressed->Index;
    RaiseItem(SelectedItemClick, index);
    if (!ObjectIndex::Find(self)) return;
    RaiseItem(ItemDoubleClick, index);
    if (!ObjectIndex::Find(self)) return;
  }
  _pressedItem = ObjectId();
  _prevSelected = ObjectId();
  Control::OnMouseDoubleClick(args);
}

void UserTabCtrl::OnRightMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (UserTabItem* under = ItemAt(args.X, args.Y)) {
    RaiseClick();
    RaiseItem(ItemRightClick, under->Index);
    if (!ObjectIndex::Find(self)) return;
  }
  Control::OnRightMouseUp(args);
}

void UserTabCtrl::OnMouseLeave() {
  UpdateHot();
  Control::OnMouseLeave();
}

void UserTabCtrl::OnDragDrop(DragDropArgs& args) {
  POINT cursor{};
  GetCursorPos(&cursor);
  POINT p = ScreenToClient(cursor.x, cursor.y);
  UserTabItem* under = ItemAt(p.x, p.y);
  int c = under ? under->Index : -1;
  if (args.Kind == DragDropArgs::DragLeave || c < 0) {
    _hoverFired = true;
    _hoverItem = ObjectId();
  }
  if (!ItemDropEnabled) return;
  ObjectId self = ObjectId_Get();
  if (c >= 0 && args.Kind != DragDropArgs::DragLeave) {
    DateTime now = Now();
    if (under->ObjectId_Get() != _hoverItem) {
      _hoverItem = under->ObjectId_Get();
      _hoverFired = false;
      _hoverStart = now;
    } else if (!_hoverFired && now.Ticks > _hoverStart.Ticks + HoverTicks) {
      _hoverFired = true;
      if (ItemDragHover.HasHandlers()) {
        args.ItemIndex = c;
        ItemDragHover.Invoke(args);
        if (!ObjectIndex::Find(self)) return;
      }
    }
  }
  if (ItemDragDrop.HasHandlers()) {
    args.ItemIndex = c;
    ItemDragDrop.Invoke(args);
  }
}

// The tabs wrapped in their new order, with the moved tab selected and so on the row next to the
// content; the cursor must lie in its place there.
bool UserTabCtrl::CursorOverWrappedTab(int from, int to, int x, int y) {
  std::vector<int> order;
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (i != from) order.push_back(i);
  order.insert(order.begin() + to, from);
  RECT client = GetClientRect();
  int flow = FlowLength(client);
  int rows = 1, pos = TabOffset, start = 0;
  for (int k : order) {
    int length = TabLength(Items[k]);
    if (pos > TabOffset && pos + length > flow - EndMargin) ++rows, pos = TabOffset;
    if (k == from) start = pos;
    pos += length;
  }
  int across = 0;
  switch (_side) {
    case DockSideBottom: across = client.bottom - y; break;
    case DockSideLeft: across = x - client.left; break;
    case DockSideRight: across = client.right - x; break;
    default: across = y - client.top; break;
  }
  int along = Orientation_Get() == 2 ? y : x;
  int fromEdge = TopMargin + (rows - 1) * TabHeight;
  return along >= start && along < start + TabLength(Items[from]) && across >= fromEdge && across < fromEdge + TabHeight;
}
