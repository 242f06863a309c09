// The check-box list: rows, focus, scrolling by rows and pixels, painting and the rename timer.
// Rows are reached through their ids across every call that may remove them.
#include "controls/CheckBoxList.h"

#include <algorithm>

#include "foundation/MsgrManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Theme.h"

namespace {

bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Rows.

void CheckBoxList::Item::Text_Set(const wchar_t* text) {
  // Null counts as the empty text. An unchanged text returns before anything is marked, so setting
  // the same text again costs no measuring or layout.
  if (!text) text = L"";
  if (Text.Equals(text)) return;
  Text.Assign(text);
  // A negative width means not measured yet; MeasureTexts fills in just these rows.
  TextWidth = -1;
  if (!Owner) return;
  Owner->TextWidthsDirty = true;
  // The 1 is the bit OnUpdate tests before it calls MeasureTexts, so the width is measured later,
  // not inside this call.
  Owner->PostUpdate(1);
  Owner->RowsChanged();
}

void CheckBoxList::Item::Image_Set(const SharedImage& image) {
  if (image.List_Get() == Image.List_Get() && image.Index_Get() == Image.Index_Get()) return;
  if (image.IsEmpty()) Image.Clear();
  else Image.Assign(image);
  if (Owner && Owner->ShowImages) Owner->Invalidate();
}

void CheckBoxList::Item::Checked_Set(bool on) {
  if (Checked == on) return;
  // The new state is stored before the event goes out, so a handler that reads Checked sees it.
  // Setting Checked from code raises the event just as a click does.
  Checked = on;
  if (!Owner) return;
  if (Owner->ShowCheckBoxes) Owner->Invalidate();
  if (Owner->CheckedChanged.HasHandlers()) {
    ItemEventArgs args;
    args.Index = Index;
    Owner->CheckedChanged.Invoke(args);
  }
}

// The row's rectangle in client coordinates, worked out from the scroll position and not clipped:
// with RowHeight 18, TopRow 2 and Index 5 the top lies 54 pixels below the client top, and a row
// above TopRow gets a top above the client area. HorzOffset moves the left edge, while the right
// edge stays at the client's.
RECT CheckBoxList::Item::GetRect() {
  if (!Owner) return RECT{0, 0, 0, 0};
  RECT client = Owner->GetClientRect();
  int top = client.top + (Index - Owner->TopRow) * Owner->RowHeight;
  return RECT{client.left - Owner->HorzOffset, top, client.right, top + Owner->RowHeight};
}

void CheckBoxList::ItemList::Renumber(int from) {
  for (int i = from; i < Items.Count_Get(); ++i) Items[i]->Index = i;
}

// The row is detached before it leaves the list, so whoever still holds it, or its id, is refused
// by the owner and index tests in Find. A removed focused row keeps its id in FocusedItemId until
// the next CheckFocusChange reports the loss.
void CheckBoxList::ItemList::RemoveAt(int index) {
  Item* item = Items[index];
  item->Owner = nullptr;
  item->Index = -1;
  Items.RemoveAt(index);
  Renumber(index);
  Owner->RowsChanged();
}

void CheckBoxList::ItemList::Move(int from, int to) {
  if (from == to) return;
  // The underlying list takes the target first, then the source. Rows before the smaller of the
  // two positions keep their numbers: moving 4 to 1 renumbers from 1 on.
  Items.Move(to, from);
  Renumber(std::min(from, to));
  Owner->RowsChanged();
}

void CheckBoxList::ItemList::Clear() {
  for (int i = 0; i < Items.Count_Get(); ++i) {
    Items[i]->Owner = nullptr;
    Items[i]->Index = -1;
  }
  Items.Clear();
  Owner->RowsChanged();
}

CheckBoxList::CheckBoxList() : Items(this), FocusedItemChanged(this) {
  FocusedItemChanged.Listeners.Sender_Set(this);
  FocusOnClick = true;
}

CheckBoxList::~CheckBoxList() { DisposeOnce(); }

// The posted focus event is cancelled first, so it can't arrive during or after teardown. The rows
// are cleared through the inner list, because ItemList::Clear would request a layout from a
// control that is going away.
void CheckBoxList::Dispose() {
  FocusedItemChanged.CancelPost();
  for (int i = 0; i < Items.Count_Get(); ++i) Items[i]->Owner = nullptr;
  Items.Items.Clear();
  ScrollableCtrl::Dispose();
}

void CheckBoxList::RowsChanged() {
  if (!IsMinimized()) RequestLayout();
  Invalidate();
}

CheckBoxList::Item* CheckBoxList::InsertItem(int index) {
  // An index equal to the count appends. The new row has an empty text and a width of 0, so it
  // needs no measuring until Text_Set gives it a text.
  if (index < 0 || index > Items.Count_Get()) ArrayStorage::ThrowOutOfRange(L"CheckBoxList::InsertItem");
  Item* item = new Item();
  item->Owner = this;
  Items.Items.InsertAt(index, item);
  Items.Renumber(index);
  RowsChanged();
  return item;
}

// Turns a remembered id back into a row. Ids are kept instead of pointers because a handler may
// remove the row in the meantime; a row that was detached or belongs to another list gives null.
CheckBoxList::Item* CheckBoxList::Find(const ObjectId& id) {
  if (id.IsEmpty()) return nullptr;
  Item* item = ObjectIndex::Find<Item>(id);
  return item && item->Owner == this && item->Index >= 0 ? item : nullptr;
}

// Focus.

CheckBoxList::Item* CheckBoxList::FocusedItem() { return Find(FocusedItemId); }

void CheckBoxList::FocusedItem_Set(Item* item) {
  if (item && item->Owner != this) item = nullptr;
  // When the focused row has been removed, FocusedItem is already null but its id is still stored.
  // Setting null must then go on and clear the id, hence the second test.
  if (item == FocusedItem() && (item || FocusedItemId.IsEmpty())) return;
  FocusedItemId = item ? item->ObjectId_Get() : ObjectId();
  CheckFocusChange();
  Invalidate();
}

int CheckBoxList::FocusedIndex() {
  Item* item = FocusedItem();
  return item ? item->Index : -1;
}

void CheckBoxList::FocusedIndex_Set(int index) {
  if (index == FocusedIndex()) return;
  // An index outside the rows clears the focus.
  FocusedItem_Set(index >= 0 && index < Items.Count_Get() ? Items[index] : nullptr);
}

// Compares the focused row with the one last reported and posts the event when they differ.
// OnUpdate and OnLayout call it too, which is how a focus lost by removing the row gets noticed.
void CheckBoxList::CheckFocusChange() {
  Item* item = FocusedItem();
  ObjectId now = item ? item->ObjectId_Get() : ObjectId();
  if (now == LastFocusedItem) return;
  LastFocusedItem = now;
  FocusedItemChanged.Post();
}

void CheckBoxList::EnsureVisible(int index) {
  int count = Items.Count_Get();
  if (count == 0) return;
  index = std::max(0, std::min(index, count - 1));
  int top = TopRow;
  if (index < TopRow) top = index;
  else if (index > TopRow + VisibleRows - 1) top = index - VisibleRows + 1;
  SetTopRow(top);
}

// Hit tests.

int CheckBoxList::RowFromPoint(int x, int y) {
  RECT client = GetClientRect();
  if (!PtInRect(&client, POINT{x, y})) return -1;
  // The point is inside the client area here, so the division never sees a negative y. With
  // RowHeight 18 and TopRow 5, y 40 is 2 rows down, which is row 7.
  int row = (y - client.top) / RowHeight + TopRow;
  return row < Items.Count_Get() ? row : -1;
}

int CheckBoxList::CheckBoxFromPoint(int x, int y) {
  if (!ShowCheckBoxes) return -1;
  int row = RowFromPoint(x, y);
  if (row < 0) return -1;
  RECT r = Items[row]->GetRect();
  // The same 3-pixel indent and vertical centring as in Paint; change both together, or clicks
  // will miss the drawn box.
  int left = r.left + 3, top = r.top + (RowHeight - CheckBoxHeight) / 2;
  RECT box{left, top, left + CheckBoxWidth, top + CheckBoxHeight};
  return PtInRect(&box, POINT{x, y}) ? row : -1;
}

int CheckBoxList::TextFromPoint(int x, int y) {
  int row = RowFromPoint(x, y);
  if (row < 0) return -1;
  // TextRect is filled in by Paint, so a row that was never painted has an empty rectangle and
  // can't be hit.
  return PtInRect(&Items[row]->TextRect, POINT{x, y}) ? row : -1;
}

// Scrolling.

void CheckBoxList::SetTopRow(int row) {
  // The upper limit comes first and the 0 last: 4 rows with room for 10 give -6, which the second
  // step turns into 0.
  row = std::min(row, Items.Count_Get() - VisibleRows);
  row = std::max(row, 0);
  if (row == TopRow) return;
  int old = TopRow;
  TopRow = row;
  // Moves the pixels against the change: going from row 2 to row 5 at height 18 scrolls by -54, so
  // the content moves up. The layout requested next brings the scroll bar to the new position.
  Scroll(0, -(row - old) * RowHeight, nullptr);
  if (!IsMinimized()) RequestLayout();
}

void CheckBoxList::SetHorzOffset(int offset) {
  RECT client = GetClientRect();
  // Same order of limits as in SetTopRow: content 300 wide in a client of 200 allows offsets 0 to
  // 100, and narrower content gives 0.
  offset = std::min<int>(offset, ContentWidth - (client.right - client.left));
  offset = std::max(offset, 0);
  if (offset == HorzOffset) return;
  int old = HorzOffset;
  HorzOffset = offset;
  Scroll(old - offset, 0, nullptr);
  if (!IsMinimized()) RequestLayout();
}

void CheckBoxList::OnVScroll(uint32_t flags) {
  int row = TopRow;
  // A page is one row less than what is visible, so one row stays in view as context, and at least
  // 1 so that paging still moves in a tiny list.
  if (ScrollTarget(flags, row, 1, std::max(VisibleRows - 1, 1), Items.Count_Get(), VScroll)) SetTopRow(row);
}

void CheckBoxList::OnHScroll(uint32_t flags) {
  // A page is the whole content width, as the list has always scrolled.
  int x = HorzOffset;
  if (ScrollTarget(flags, x, 8, std::max(ContentWidth - 1, 1), ContentWidth, HScroll)) SetHorzOffset(x);
}

// Input.

void CheckBoxList::HandlePress(int x, int y) {
  // Any press calls off a rename that is waiting for its timer.
  PendingRenameId = ObjectId();
  int row = RowFromPoint(x, y);
  if (row < 0) return;
  ObjectId self = ObjectId_Get();
  int f = FocusedIndex();
  FocusedIndex_Set(row);
  // Remembers that this very press brought the focus to the row; OnMouseUp then starts no rename
  // timer for it.
  if (row != f) ClickFocusedId = Items[row]->ObjectId_Get();
  int box = CheckBoxFromPoint(x, y);
  // Toggling comes last because CheckedChanged handlers may destroy the list.
  if (box >= 0 && ObjectIndex::Find(self)) Items[box]->Checked_Set(!Items[box]->Checked);
}

void CheckBoxList::OnMouseDown(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  HandlePress(args.X, args.Y);
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
}

void CheckBoxList::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  // The second press of a double click acts like a first one, so double-clicking a check box
  // toggles it twice.
  HandlePress(args.X, args.Y);
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}

void CheckBoxList::OnMouseUp(MouseArgs& args) {
  PendingRenameId = ObjectId();
  int row = Editable ? TextFromPoint(args.X, args.Y) : -1;
  if (row >= 0) {
    Item* item = Items[row];
    PendingRenameId = item->ObjectId_Get();
    // A rename needs a click on the text of a row that had the focus before the press. The delay
    // leaves time for another press to cancel it.
    if (item->ObjectId_Get() != ClickFocusedId)
      if (MsgrManager* manager = MsgrManager::Current())
        MsgrManager::TimerCall(manager, this, &CheckBoxList::RenameTimer, EventArgs(), RenameDelay);
  }
  ClickFocusedId = ObjectId();
  UpdateCursor();
  // Raised last, with all state already settled, since a handler may change or destroy the list.
  MouseUp.Invoke(args);
}

void CheckBoxList::RenameTimer(EventArgs) {
  Item* item = Find(PendingRenameId);
  // Cleared before the tests, so each request is used up once, whether or not it leads to an edit.
  PendingRenameId = ObjectId();
  if (!Editable || !item || IsKeyDown(VK_LBUTTON)) return;
  POINT p = GetClientCursorPos();
  // The pointer must still rest on the same row's text after the delay; otherwise the user has
  // moved on.
  if (TextFromPoint(p.x, p.y) != item->Index) return;
  // The id outlasts changes to the list during the edit: a moved row is reported with its new
  // index, a removed one not at all.
  EditedItemId = item->ObjectId_Get();
  RECT rect = item->GetRect();
  rect.right = GetClientRect().right;
  BeginLabelEdit(item->Text.Text(), false, rect);
}

int CheckBoxList::OnLabelEditEnded(const String& text, bool cancelled) {
  Item* item = Find(EditedItemId);
  EditedItemId = ObjectId();
  // The row's text isn't changed here. The new text is only handed to the ItemRenamed handlers,
  // and it is up to them to apply it with Text_Set.
  if (!cancelled && Editable && item && ItemRenamed.HasHandlers()) {
    ItemEventArgs args;
    args.Index = item->Index;
    args.Text.Assign(text.Text());
    ItemRenamed.Invoke(args);
  }
  return 0;
}

void CheckBoxList::OnKeyDown(KeyArgs& args) {
  unsigned key = args.Key;
  bool modifiers = IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT) || IsKeyDown(VK_MENU);
  // Arrows, Home and End work with modifiers held; the page keys do so only without them.
  bool moves = key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END ||
               ((key == VK_PRIOR || key == VK_NEXT) && !modifiers);
  if (ActiveWithin && moves) {
    int count = Items.Count_Get();
    if (count > 0) {
      int f = FocusedIndex();
      int page = std::max(VisibleRows - 1, 1);
      int i = f;
      switch (key) {
        case VK_END: i = count - 1; break;
        case VK_HOME: i = 0; break;
        case VK_DOWN: i = f + 1; break;
        case VK_UP: i = f - 1; break;
        case VK_NEXT: i = f + page; break;
        case VK_PRIOR: i = f - page; break;
      }
      // Without a focused row f is -1: Down gives 0, and Up gives -2, which is limited to 0.
      i = std::max(0, std::min(i, count - 1));
      if (i != f) {
        FocusedIndex_Set(i);
        EnsureVisible(i);
      }
    }
    // Marked as handled even when the list is empty or the focus is already at the end.
    args.Handled = true;
  }
  ScrollableCtrl::OnKeyDown(args);
}

void CheckBoxList::OnMouseWheel(MouseArgs& args) {
  if (!ActiveWithin) return ScrollableCtrl::OnMouseWheel(args);
  // Three rows for each unit of Delta, with positive values going up: from TopRow 10, a Delta of 1
  // gives 7. SetTopRow limits the result.
  SetTopRow(TopRow - 3 * args.Delta);
  args.Handled = true;
}

// Update, layout and paint.

void CheckBoxList::OnUpdate(uint32_t flags) {
  ScrollableCtrl::OnUpdate(flags);
  CheckFocusChange();
  if (flags & 1) MeasureTexts();
}

void CheckBoxList::MeasureTexts() {
  // Without a window the dirty flag stays set, so a later update or layout measures the texts.
  if (!TextWidthsDirty || Items.Count_Get() == 0 || !Handle_Get()) return;
  ClientDC dc(Handle_Get());
  DcSelection font(dc, &GetFont());
  for (int i = 0; i < Items.Count_Get(); ++i) {
    Item* item = Items[i];
    if (item->TextWidth < 0) item->TextWidth = dc.GetTextExtent(item->Text.Text(), item->Text.Length_Get(), &GetFont()).cx;
  }
  TextWidthsDirty = false;
}

void CheckBoxList::OnLayout() {
  CheckFocusChange();
  if (TextWidthsDirty) MeasureTexts();
  // The part of a row's width that isn't text: 13 + 3 for the box, 4 + 16 for an image, and 8,
  // which is the 2 in TextLeft plus the 6 Paint adds to the text rectangle. That makes 44 with
  // both shown; the three places must agree.
  int fixed = (ShowCheckBoxes ? CheckBoxWidth + 3 : 0) + (ShowImages ? 4 + ImageWidth : 0) + 8;
  int widest = 0;
  for (int i = 0; i < Items.Count_Get(); ++i) widest = std::max(widest, fixed + std::max(Items[i]->TextWidth, 0));
  ContentWidth = widest;
  RECT full = GetFullClientRect();
  int width = full.right - full.left, height = full.bottom - full.top;
  bool vert = false, horz = false;
  // Each bar takes room from the other direction. With 17-pixel bars, 180 pixels of rows fit a
  // height of 190, but a horizontal bar leaves 173, so the second pass adds the vertical one too.
  for (int pass = 0; pass < 3; ++pass) {
    if (!vert && Items.Count_Get() * RowHeight > height) {
      vert = true;
      width -= GetSystemMetrics(SM_CXVSCROLL);
    }
    if (!horz && ContentWidth > width) {
      horz = true;
      height -= GetSystemMetrics(SM_CYHSCROLL);
    }
  }
  VScroll.SetVisible(vert);
  HScroll.SetVisible(horz);
  // Read again only now, because showing or hiding the bars changes the client area.
  RECT client = GetClientRect();
  VisibleRows = std::max<int>((client.bottom - client.top) / RowHeight, 1);
  // Rows may have been removed or the window enlarged since the last scroll, so both scroll
  // positions are limited anew.
  TopRow = std::max(std::min(TopRow, Items.Count_Get() - VisibleRows), 0);
  if (vert) VScroll.SetScrollInfo(VisibleRows, std::max(Items.Count_Get() - 1, 0), TopRow);
  int clientWidth = client.right - client.left;
  HorzOffset = std::max(std::min(HorzOffset, ContentWidth - clientWidth), 0);
  if (horz) HScroll.SetScrollInfo(clientWidth, ContentWidth, HorzOffset);
  ScrollableCtrl::OnLayout();
}

int CheckBoxList::TextLeft() const {
  return (ShowCheckBoxes ? CheckBoxWidth + 3 : 0) + (ShowImages ? ImageWidth + 4 : 0) + 2;
}

void CheckBoxList::Paint(DC& dc, const RECT& update) {
  RECT client = GetClientRect();
  int x0 = client.left - HorzOffset;
  COLORREF window = GetSysColor(COLOR_WINDOW);
  int lastBottom = client.top;
  Item* focused = FocusedItem();
  Theme* theme = Theme::Instance();
  {
    DcSelection font(dc, &GetFont());
    for (int row = TopRow; row < Items.Count_Get(); ++row) {
      int top = client.top + (row - TopRow) * RowHeight, bottom = top + RowHeight;
      if (top >= update.bottom) break;
      // Advanced before rows above the update area are skipped, so the background fill after the
      // loop starts below the rows and not over them.
      lastBottom = bottom;
      if (bottom <= update.top) continue;
      Item* item = Items[row];
      dc.FillSolidRect(RECT{x0, top, client.right, bottom}, window);
      if (ShowCheckBoxes && theme) {
        int left = x0 + 3, boxTop = top + (RowHeight - CheckBoxHeight) / 2;
        theme->TreeView.DrawCheckBox(dc, RECT{left, boxTop, left + CheckBoxWidth, boxTop + CheckBoxHeight},
                                     item->Checked);
      }
      if (ShowImages && !item->Image.IsEmpty()) {
        int left = x0 + (ShowCheckBoxes ? CheckBoxWidth + 3 : 0) + 4;
        dc.DrawImageListItem(RECT{left, top, left + ImageWidth, bottom}, *item->Image.List_Get(),
                             item->Image.Index_Get());
      }
      int textLeft = x0 + TextLeft();
      // Kept for TextFromPoint. The extra 6 pixels are the margins taken off again for the text
      // itself, 2 on the left and 4 on the right.
      item->TextRect = RECT{textLeft, top, textLeft + std::max(item->TextWidth, 0) + 6, bottom};
      COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
      if (item == focused) {
        dc.FillSolidRect(item->TextRect, RGB(10, 36, 106));
        color = window;
      }
      RECT text{item->TextRect.left + 2, top, item->TextRect.right - 4, bottom};
      dc.DrawText(item->Text.Text(), item->Text.Length_Get(), text, color, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, 0,
                  &GetFont());
    }
  }
  if (lastBottom < client.bottom) dc.FillSolidRect(RECT{x0, lastBottom, client.right, client.bottom}, window);
  ScrollableCtrl::Paint(dc, update);
}
