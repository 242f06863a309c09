/*
 * Keeps a list of TabItem objects in step with the system tab control and turns its notifications
 * and mouse input into events. Selection changes go through a messenger, which reads the current
 * tab from the control and compares it with SelectedItem. A drag starts in OnMouseDown, is
 * followed in OnMouseMove and ends in OnMouseUp; it only reports the wanted position through
 * ItemMoved. Handlers may destroy the control, so its id is looked up before it is used again
 * after an event.
 */
#include "gui/TabCtrl.h"

#include "gui/draw/DC.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Null counts as empty text. An item without an owner only stores the text; otherwise Index must
// already match the control's entry, as InsertItem sees to.
void TabItem::Text_Set(const wchar_t* text) {
  if (!text) text = L"";
  if (_text.Equals(text)) return;
  _text.Assign(text);
  if (!Owner) return;
  Owner->EnsureHandle();
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(_text.Text());
  Owner->SendMessage(TCM_SETITEMW, Index, reinterpret_cast<LPARAM>(&item));
}

RECT TabItem::GetRect() {
  RECT r{0, 0, 0, 0};
  if (!Owner || !Owner->Handle_Get() || !Owner->SendMessage(TCM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&r)))
    return RECT{0, 0, 0, 0};
  return r;
}

TabCtrl::TabCtrl()
    : SelectionChanged(this), ItemRightClick(this), ItemDoubleClick(this), ItemMoved(this), _selectionMessenger(this) {
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
  }
  SetClassName(WC_TABCONTROLW);
  // With this style a click on a tab does not move the keyboard focus to the control.
  SetStyle(Style_Get() | TCS_FOCUSNEVER);
  _selectionMessenger.Bind(this, &TabCtrl::OnSelectionMessenger);
}

TabCtrl::~TabCtrl() { DisposeOnce(); }

void TabCtrl::Dispose() {
  // A post still waiting must not reach a control that is being disposed.
  _selectionMessenger.CancelPost();
  Control::Dispose();
}

TabItem* TabCtrl::InsertItem(int index, const wchar_t* text) {
  TabItem* item = Items.InsertNew(index);
  item->Owner = this;
  // Later tabs move up by one, as the control's own entries do: inserting at 1 among three tabs
  // turns the indexes 1 and 2 into 2 and 3.
  for (int i = 0; i < Items.Count_Get(); ++i) Items[i]->Index = i;
  EnsureHandle();
  TCITEMW entry{};
  entry.mask = TCIF_IMAGE;
  entry.iImage = -1;
  SendMessage(TCM_INSERTITEMW, item->Index, reinterpret_cast<LPARAM>(&entry));
  item->Text_Set(text);
  // An insert sends no TCN_SELCHANGE but can change what is selected, so the selection is checked
  // here as well.
  _selectionMessenger.Post();
  return item;
}

int TabCtrl::HitTest(int x, int y) {
  if (!Handle_Get()) return -1;
  TCHITTESTINFO info{};
  info.pt = POINT{x, y};
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

void TabCtrl::PageColor_Set(COLORREF colour) {
  _pageColor = colour;
  // The fill goes over the control's painting in the back buffer, never shown half done.
  if (colour != CLR_INVALID) DoubleBuffer = true;
  if (Handle_Get()) ::InvalidateRect(Handle_Get(), nullptr, FALSE);
}

void TabCtrl::OnControlPrinted(DC& dc) {
  if (_pageColor == CLR_INVALID) return;
  // Printed into a fresh buffer the control leaves beside and above its tabs what an erase would
  // have painted: the buffer takes the page's colour there, and the control prints once more
  // over it.
  RECT client = GetClientRect();
  dc.FillSolidRect(client, _pageColor);
  ::SendMessageW(Handle_Get(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Handle_Get()), PRF_CLIENT);
  // The page and the pane's margin around it, inside the pane's one-pixel border and below the
  // row of tabs.
  RECT page = GetPageRect();
  // With a client of 200 by 100, tabs ending at 22 and a page of 4, 25, 196, 96, the page grows to
  // 2, 23, 198, 98, which lies within the limits 1, 23, 199, 99 and is filled whole.
  InflateRect(&page, 2, 2);
  RECT inside{client.left + 1, client.top, client.right - 1, client.bottom - 1};
  if (!(Style_Get() & TCS_BOTTOM))
    for (int i = 0; i < Items.Count_Get(); ++i) inside.top = std::max(inside.top, Items[i]->GetRect().bottom + 1);
  if (IntersectRect(&page, &page, &inside)) dc.FillSolidRect(page, _pageColor);
}

// For tabs at the top the control works out the display area from the client area. With TCS_BOTTOM
// the result is built from the tab rectangles: the first one's left and top, widened to the least
// top and the greatest right and bottom.
RECT TabCtrl::GetPageRect() {
  RECT client = GetClientRect();
  if (!(Style_Get() & TCS_BOTTOM)) {
    if (Handle_Get()) SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&client));
    return client;
  }
  if (Items.Count_Get() == 0) return RECT{client.left, client.top, client.left, client.top};
  RECT first = Items[0]->GetRect();
  RECT r = first;
  for (int i = 1; i < Items.Count_Get(); ++i) {
    RECT t = Items[i]->GetRect();
    if (t.top < r.top) r.top = t.top;
    if (t.right > r.right) r.right = t.right;
    if (t.bottom > r.bottom) r.bottom = t.bottom;
  }
  return r;
}

void TabCtrl::OnSelectionMessenger(Object*&, EventArgs&) {
  int current = Handle_Get() ? static_cast<int>(SendMessage(TCM_GETCURSEL, 0, 0)) : -1;
  TabItem* item = current >= 0 && current < Items.Count_Get() ? Items[current] : nullptr;
  ObjectId id = item ? item->ObjectId_Get() : ObjectId();
  // Compared by object and not by index: a tab inserted before the selected one shifts its index
  // but raises nothing. Repeated deliveries for the same tab end here too.
  if (id == SelectedItem) return;
  SelectedItem = id;
  ObjectId self = ObjectId_Get();
  RaiseClick();
  if (ObjectIndex::Find(self)) SelectionChanged.Invoke();
}

LRESULT TabCtrl::OnNotifyReflect(NMHDR*, UINT code) {
  if (code == static_cast<UINT>(TCN_SELCHANGE)) {
    _selectionMessenger.Post();
  } else if (code == static_cast<UINT>(NM_RCLICK)) {
    ObjectId self = ObjectId_Get();
    RaiseClick();
    if (ObjectIndex::Find(self) && ItemRightClick.HasHandlers()) {
      // The notification carries no position, so the cursor is read; Index is -1 when it is on no
      // tab.
      POINT p = GetClientCursorPos();
      ItemEventArgs args;
      args.Index = HitTest(p.x, p.y);
      ItemRightClick.Invoke(args);
    }
  } else if (code == static_cast<UINT>(NM_CLICK)) {
    RaiseClick();
  }
  return 0;
}

void TabCtrl::OnMouseDown(MouseArgs& args) {
  if (ItemMoved.HasHandlers() && Items.Count_Get() > 1) {
    int hit = HitTest(args.X, args.Y);
    if (hit >= 0 && hit < Items.Count_Get()) {
      RECT r = Items[hit]->GetRect();
      DragStart = POINT{args.X, args.Y};
      DragOffset = POINT{args.X - r.left, args.Y - r.top};
      // An id and not a pointer, so a tab deleted during the drag is simply no longer found.
      DragItem = Items[hit]->ObjectId_Get();
      SetCapture(true);
    }
  }
  UpdateCursor();
  OnMouseButtonDown(args);
}

// Tries each position and takes the one where the grab point would lie nearest the mouse. With
// widths 50, 80 and 60, the first tab grabbed at 10 and the mouse at x = 100 in the same row, the
// distances are 90, 10 and 50, so it returns 1. On a tie the lower position wins.
int TabCtrl::BestDragPosition(int from, int x, int y) {
  int n = Items.Count_Get();
  std::vector<RECT> rects(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) rects[static_cast<size_t>(i)] = Items[i]->GetRect();
  double best = 1000000.0;
  int bestPos = from;
  for (int p = 0; p < n; ++p) {
    // The order with the dragged tab taken out and put in at p, laid out from x = 0.
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
      if (i != from) order.push_back(i);
    // The order holds n - 1 tabs here, so the last p, n - 1, inserts at the end.
    order.insert(order.begin() + p, from);
    int left = 0;
    RECT dragged{0, 0, 0, 0};
    for (int i : order) {
      const RECT& r = rects[static_cast<size_t>(i)];
      int width = r.right - r.left;
      if (i == from) dragged = RECT{left, r.top, left + width, r.bottom};
      left += width;
    }
    double dx = x - dragged.left - DragOffset.x;
    double dy = y - dragged.top - DragOffset.y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d < best) {
      best = d;
      bestPos = p;
    }
  }
  return bestPos;
}

void TabCtrl::OnMouseMove(MouseArgs& args) {
  // Ends a drag whose button release did not reach this control.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) DragItem = ObjectId();
  if (TabItem* dragged = ObjectIndex::Find<TabItem>(DragItem)) {
    if (dragged->Owner == this && ItemMoved.HasHandlers()) {
      // Looked up afresh on each move, so once the owner has moved the tab, the search starts from
      // its new place.
      int from = Items.IndexOf(dragged);
      int best = from >= 0 ? BestDragPosition(from, args.X, args.Y) : from;
      if (best != from) {
        ItemEventArgs moved;
        moved.Index = from;
        moved.NewIndex = best;
        ObjectId self = ObjectId_Get();
        ItemMoved.Invoke(moved);
        if (!ObjectIndex::Find(self)) return;
      }
    }
  }
  UpdateCursor();
  MouseMove.Invoke(args);
}

void TabCtrl::OnMouseUp(MouseArgs& args) {
  if (IsCaptured()) SetCapture(false);
  DragItem = ObjectId();
  UpdateCursor();
  MouseUp.Invoke(args);
}

void TabCtrl::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  int hit = HitTest(args.X, args.Y);
  if (ItemDoubleClick.HasHandlers() && hit >= 0) {
    ItemEventArgs e;
    e.Index = hit;
    ItemDoubleClick.Invoke(e);
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  // Called directly and not through OnMouseDown, so a double click starts no drag.
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}
