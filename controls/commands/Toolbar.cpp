// The toolbar's list of items, its measuring and layout, its paint through the skin, its tips and
// the drop markers that show where dragged files would land.
#include "controls/commands/Toolbar.h"

#include <algorithm>

#include "foundation/Rect.h"
#include "gui/DragDropArgs.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/resources/ToolTipManager.h"

// Drawn through a back buffer: the buttons' themed parts and pictures cost several times as much
// drawn straight into the window.
Toolbar::Toolbar() : ButtonClick(this), ToolTipNeeded(this) {
  DoubleBuffer = true;
  // Paint fills the whole update rectangle before anything else is drawn.
  OpaquePaint = true;
}

// Items may be held elsewhere and outlive the bar, so each one's parent is cleared first;
// otherwise Toolbar_Get would follow a dead pointer.
Toolbar::~Toolbar() {
  for (int i = _items.Count_Get() - 1; i >= 0; --i) _items[i]->Parent_Set(nullptr);
  _items.Clear();
}

// Must follow every change to the list: it renumbers each item's Index to its place and asks for a
// new layout. A minimized bar is not laid out here.
void Toolbar::ItemsChanged() {
  for (int i = 0; i < _items.Count_Get(); ++i) _items[i]->Index = i;
  if (!IsMinimized()) RequestLayout();
  Invalidate();
}

// The index must lie from 0 to the number of items; the items from there on move up by one.
void Toolbar::Insert(int index, ToolItem* item) {
  _items.InsertAt(index, item);
  item->Parent_Set(this);
  item->SetVisible(true);
  ItemsChanged();
}

// The list keeps the button alive after the local reference ends. The caller gets a plain pointer
// and owns nothing.
ToolButton* Toolbar::InsertButton(int index) {
  RefPtr<ToolButton> button;
  button.Attach(new ToolButton());
  Insert(index, button);
  return button.Get();
}

ToolSeparator* Toolbar::InsertSeparator(int index) {
  RefPtr<ToolSeparator> separator;
  separator.Attach(new ToolSeparator());
  Insert(index, separator);
  return separator.Get();
}

void Toolbar::RemoveItemAt(int index) {
  // Done while the list still holds the item, since removing it may drop the last reference.
  _items[index]->Parent_Set(nullptr);
  _items.RemoveAt(index);
  ItemsChanged();
}

void Toolbar::MoveItem(int from, int to) {
  _items.Move(to, from);
  ItemsChanged();
}

void Toolbar::Flat_Set(bool flat) {
  if (_flat == flat) return;
  _flat = flat;
  Invalidate();
  // The buttons draw the frame that depends on this setting, so they are repainted along with the
  // bar.
  for (int i = 0; i < Children_Get().Count_Get(); ++i) Children_Get()[i]->Invalidate();
}

void Toolbar::ShowText_Set(bool showText) {
  if (showText == _showText) return;
  _showText = showText;
  Invalidate();
  // Showing text changes the width of the buttons, so a repaint alone would leave them at their
  // old bounds.
  RequestLayout();
}

// Adds up the items along the bar and takes the largest across it, without grip or margins. A
// negative limit means none; otherwise counting stops at the first item that does not fit. Widths
// of 22, 22 and 7 with a limit of 50 give 44, as 51 would be too much.
SIZE Toolbar::Measure(int orientation, int limit) {
  SIZE size{0, 0};
  for (int i = 0; i < _items.Count_Get(); ++i) {
    SIZE s = _items[i]->GetPreferredSize();
    if (orientation == 2) {
      if (limit >= 0 && size.cy + s.cy > limit) break;
      size.cy += s.cy;
      size.cx = std::max(size.cx, s.cx);
    } else {
      if (limit >= 0 && size.cx + s.cx > limit) break;
      size.cx += s.cx;
      size.cy = std::max(size.cy, s.cy);
    }
  }
  return size;
}

// Fills rows from the left and returns their total height. With place false nothing is moved, so
// WrappedHeight and OnLayout share one calculation. Three items of 22 by 22 in a width of 60 give
// two in the first row, one in the second and a height of 44.
int Toolbar::PlaceRows(const RECT& content, bool place) {
  int x = content.left, top = content.top, rowHeight = 0;
  for (int i = 0; i < _items.Count_Get(); ++i) {
    ToolItem* item = _items[i];
    SIZE s = item->GetPreferredSize();
    // The first test keeps an item wider than the row from wrapping when it already stands at the
    // row's start, which would only leave an empty row above it.
    if (x > content.left && x + s.cx > content.right) {
      top += rowHeight;
      x = content.left;
      rowHeight = 0;
    }
    if (place) item->SetBounds(x, top, x + s.cx, top + s.cy);
    x += s.cx;
    rowHeight = std::max(rowHeight, static_cast<int>(s.cy));
  }
  return top + rowHeight - content.top;
}

// Foretells the height for a width the bar does not have yet. Only the left and right of the
// rectangle matter to PlaceRows, so its top and bottom stay 0.
int Toolbar::WrappedHeight(int width) {
  int grip = GripVisible ? GripLength : 0;
  RECT content{LeadingMargin + grip, 0, width - TrailingMargin, 0};
  return PlaceRows(content, false) + NearMargin + FarMargin;
}

void Toolbar::OnLayout() {
  RECT before = GetClientRect();
  RECT content = GetContentRect();
  bool vertical = IsVertical();
  // Wrapping applies to horizontal bars only; any other bar places its items in one line, even
  // past the end of the content.
  if (Wrap && !vertical) {
    PlaceRows(content, true);
  } else {
    int pos = vertical ? content.top : content.left;
    for (int i = 0; i < _items.Count_Get(); ++i) {
      ToolItem* item = _items[i];
      SIZE s = item->GetPreferredSize();
      if (vertical) item->SetBounds(content.left, pos, content.left + s.cx, pos + s.cy);
      else item->SetBounds(pos, content.top, pos + s.cx, content.top + s.cy);
      pos += vertical ? s.cy : s.cx;
    }
  }
  Invalidate();
  if (LayoutEvent.HasHandlers()) FrameDockedCtrl::OnLayout();
  // Layout handlers may have resized the bar. The parent is then repainted too, as a smaller bar
  // uncovers part of it.
  RECT after = GetClientRect();
  if (!EqualRect(&before, &after))
    if (Widget* parent = GetParent()) parent->Invalidate();
}

void Toolbar::Paint(DC& dc, const RECT& updateRect) {
  dc.FillSolidRect(updateRect, GetSysColor(COLOR_BTNFACE));
  CtrlSkin* skin = GetCurrentSkin();
  int orientation = IsVertical() ? 2 : 1;
  if (skin) skin->DrawGripper(dc, GetGripRect(), orientation);
  // Each button asks whether the cursor is on it; the cursor's position is a round trip to the
  // system, read once here for all of them.
  _paintCursor = IsShown() ? std::optional<POINT>(GetClientCursorPos()) : std::optional<POINT>(POINT{-32768, -32768});
  FrameDockedCtrl::Paint(dc, updateRect);
  // Outside painting there must be no position, or PaintFlags would judge by an old one instead of
  // asking for the current cursor.
  _paintCursor.reset();
  if (skin && !skin->UsesSystemTheme())
    skin->DrawBorder(dc, GetClientRect(), LeadingMargin, NearMargin, TrailingMargin, FarMargin, orientation);
}

// No value means that the bar is not painting, which differs from false, the cursor being
// elsewhere. PtInRect leaves out the right and bottom edges, so of two adjoining buttons only one
// can be hot.
std::optional<bool> Toolbar::CursorInsideInPaint(const RECT& rect) const {
  if (!_paintCursor) return std::nullopt;
  return PtInRect(&rect, *_paintCursor) != FALSE;
}

void Toolbar::OnButtonClick(ToolItem* item) {
  // The tip goes on each click, even when nobody handles it.
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  if (!ButtonClick.HasHandlers()) return;
  ToolBarArgs args;
  args.Item = item;
  ButtonClick.Invoke(args);
}

// These three do nothing here. They are reached from a button's OnMouseUp, from OnRightMouseUp and
// from OnDragDrop, the last for each drag event and not just for the drop.
void Toolbar::ShowDropDown(ToolButton*) {}
void Toolbar::ShowContextMenu() {}
void Toolbar::OnItemDrop(DragDropArgs&, ToolItem*, int) {}

void Toolbar::OnRightMouseUp(MouseArgs& args) {
  // The context menu may lead to the bar's destruction, so its members are used afterwards only if
  // the id is still found.
  ObjectId self = ObjectId_Get();
  ShowContextMenu();
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  RightMouseUp.Invoke(args);
}

// Starts from the button's own tip and lets the handlers change it: Cancel suppresses the tip, a
// text replaces it, and an empty text keeps it. Separators have none.
String Toolbar::TipFor(ToolItem* item) {
  ToolButton* button = dynamic_cast<ToolButton*>(item);
  if (!button) return String();
  String tip(button->ToolTip_Get().Text());
  if (ToolTipNeeded.HasHandlers()) {
    ToolBarArgs args;
    args.Item = button;
    ToolTipNeeded.Invoke(args);
    if (args.Cancel) return String();
    if (!args.Text.IsEmpty()) tip.Assign(args.Text.Text());
  }
  return tip;
}

void Toolbar::ShowItemTip(ToolItem* item) {
  // The id is taken first because the tip handlers may remove the item, whose ToolTipId is read
  // below.
  ObjectId id = item->ObjectId_Get();
  String tip = TipFor(item);
  if (tip.IsEmpty() || !ObjectIndex::Find(id)) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Show(this, cursor.x, cursor.y, tip.Text(), item->ToolTipId);
}

// The marked item is remembered by id, so one destroyed during a drag comes back as null instead
// of a dangling pointer.
ToolItem* Toolbar::DropMarkedItem_Get() { return dynamic_cast<ToolItem*>(ObjectIndex::Find(_dropMarkedItem)); }

// Moves the marker to the item under the cursor, so that at most one item remembered by the bar
// shows it. A null item just clears the old one.
void Toolbar::UpdateDropMarker(ToolItem* under, int x, int y) {
  ToolItem* marked = DropMarkedItem_Get();
  if (marked && marked != under) {
    marked->DropMarker_Set(ToolItem::MarkerNone);
    _dropMarkedItem = ObjectId();
  }
  if (!under) return;
  RECT r = under->GetBounds();
  bool vertical = IsVertical();
  int start = vertical ? r.top : r.left;
  int end = vertical ? r.bottom : r.right;
  int at = vertical ? y : x;
  // The outer quarters of an item mean before and after, the middle means on it. For an item 22
  // long the quarter is 5: offsets 0 to 4 are before, 5 to 16 on, 17 to 21 after. A separator of 7
  // gets 1 pixel at each end, and the minimum of 1 keeps both zones on even shorter items.
  int quarter = std::max(1, (end - start) / 4);
  int marker = ToolItem::MarkerNone;
  if (at < start + quarter) marker = ToolItem::MarkerBefore;
  else if (at >= end - quarter) marker = ToolItem::MarkerAfter;
  else if (Rect(r).Contains(x, y)) marker = ToolItem::MarkerOn;
  under->DropMarker_Set(marker);
  _dropMarkedItem = under->ObjectId_Get();
}

void Toolbar::OnDragDrop(DragDropArgs& args) {
  // The drag reports screen coordinates, while the items' bounds are relative to the bar.
  POINT p = ScreenToClient(args.X, args.Y);
  auto itemAt = [&]() -> ToolItem* {
    for (int i = 0; i < _items.Count_Get(); ++i)
      if (Rect(_items[i]->GetBounds()).Contains(p.x, p.y)) return _items[i];
    return nullptr;
  };
  ToolItem* under = itemAt();
  // Set before OnItemDrop, which is handed the marker that belongs to this position.
  UpdateDropMarker(under, p.x, p.y);
  ToolItem* marked = DropMarkedItem_Get();
  ObjectId self = ObjectId_Get();
  OnItemDrop(args, under, marked ? marked->DropMarker : 0);
  if (!ObjectIndex::Find(self)) return;
  // OnItemDrop may have added, removed or moved items, so the item under the point is looked up
  // again instead of using the earlier pointer.
  UpdateDropMarker(itemAt(), p.x, p.y);
  // The drag is over for this bar, so the marker just updated is taken away again.
  if (args.Kind == DragDropArgs::DragLeave || args.Kind == DragDropArgs::Drop) {
    if (ToolItem* last = DropMarkedItem_Get()) last->DropMarker_Set(ToolItem::MarkerNone);
    _dropMarkedItem = ObjectId();
  }
}
