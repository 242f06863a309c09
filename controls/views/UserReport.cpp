// Details: rows under the header, scrolled by rows vertically and by pixels horizontally.
#include "controls/views/UserReport.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "gui/draw/DC.h"

// Paints, lays out and scrolls the rows under the header and moves the focus by key. TopIndex and
// HorzOffset hold the scroll position: painting and hit testing derive every row's place from
// them. ScrollToRow and ScrollToX limit a new position, shift the pixels already drawn and request
// a layout; OnLayout limits the position again, updates the scroll bars and moves the header. Keys
// run through NavigateByKey, MoveFocusByKey and EnsureVisible, which scrolls only when the row is
// out of view.
void FillListBackground(UserListBase& list, DC& dc, const RECT& rect, const RECT& update) {
  RECT part;
  if (!IntersectRect(&part, &rect, &update)) return;
  ItemDrawArgs args;
  args.Dc = &dc;
  args.Rect = part;
  list.DrawItemBackground(args);
}

UserReport::UserReport() {
  SetStyle(Style_Get() | WS_CLIPCHILDREN);
  Header->ItemsChanged.Bind(this, &UserReport::OnHeaderItemsChanged);
  Header->MouseDown.Bind(this, &UserReport::OnHeaderMouseDown);
}

UserReport::~UserReport() { DisposeOnce(); }

// Unbinding comes before the base's teardown, so a column change raised during it no longer
// reaches this list.
void UserReport::Dispose() {
  Header->ItemsChanged.Unbind(this);
  UserListBase::Dispose();
}

void UserReport::OnCreate() {
  Header->Parent_Set(this);
  UserListBase::OnCreate();
}

void UserReport::OnHeaderItemsChanged(Object*&, EventArgs&) {
  // OnColumnsChanged is virtual and may end with this list destroyed. The id is taken beforehand,
  // and no member may be touched once the lookup fails.
  ObjectId self = ObjectId_Get();
  OnColumnsChanged();
  if (!ObjectIndex::Find(self)) return;
  RequestLayoutUnlessMinimized();
  Invalidate();
}

void UserReport::OnHeaderMouseDown(Object*&, EventArgs&) { SetFocus(true); }

void UserReport::OnColumnsChanged() {}

RECT UserReport::GetRowsArea() {
  RECT r = GetClientRect();
  r.top += HeaderHeight;
  // A client area lower than the header gives an empty area instead of a negative height, so
  // RowsInView returns 0.
  if (r.top > r.bottom) r.top = r.bottom;
  return r;
}

RECT UserReport::GetItemsArea() { return GetRowsArea(); }

int UserReport::RowsInView() {
  RECT area = GetRowsArea();
  return (area.bottom - area.top) / RowHeight;
}

// The index is not limited: a row above TopIndex gets a rectangle above the rows area. With the
// area starting at 18, TopIndex 10 and rows of 18, index 12 starts at 18 + 2 * 18 = 54.
RECT UserReport::GetItemRect(int index) {
  if (ViewType != ListViewDetails) return RECT{0, 0, 0, 0};
  RECT area = GetRowsArea();
  int top = area.top + (index - TopIndex) * RowHeight;
  return RECT{-HorzOffset, top, area.right, top + RowHeight};
}

int UserReport::ItemFromPoint(int x, int y) {
  if (ViewType != ListViewDetails) return -1;
  RECT area = GetRowsArea();
  POINT p{x, y};
  if (!PtInRect(&area, p)) return -1;
  // PtInRect has ruled out points above the area, so the division never rounds a negative distance
  // towards row 0. Space below the last item gives -1, while a point right of the last column
  // still hits its row.
  int row = (y - area.top) / RowHeight + TopIndex;
  return row >= 0 && row < Count_Get() ? row : -1;
}

// On false, rect is left as it was, so callers must test the result before using it.
bool UserReport::ColumnExtent(int index, int column, RECT& rect) {
  if (ViewType != ListViewDetails || index < 0 || index >= Count_Get() || column < 0 ||
      column >= Header->Items.Count_Get())
    return false;
  rect = GetItemRect(index);
  RECT h = Header->Items[column]->GetRect();
  // The header moves with the horizontal scroll: its edges in list coordinates.
  rect.left = h.left - HorzOffset;
  rect.right = rect.left + Header->Items[column]->Width;
  return true;
}

RECT UserReport::GetSubItemRect(int index, int column) {
  RECT r;
  if (!ColumnExtent(index, column, r)) return RECT{0, 0, 0, 0};
  if (column == 0) r.left += LabelMargin + IconTextGap + SmallIconSize.cx + IconMargin;
  // Each padding takes at most half the width, so a narrow column yields an empty rectangle, not
  // an inverted one: 6 pixels allow 3 on either side.
  int half = (r.right - r.left) / 2;
  r.left += std::min(half, TextPaddingLeft);
  r.right -= std::min(half, TextPaddingRight);
  return r;
}

void UserReport::Paint(DC& dc, const RECT& update) {
  if (ViewType == ListViewDetails) {
    RECT area = GetRowsArea();
    int cw = Header->ItemsWidth();
    // The column edges once per paint, as the header places them.
    int columns = Header->Items.Count_Get();
    std::vector<int> edges(static_cast<size_t>(columns) * 2);
    for (int j = 0; j < columns; ++j) {
      RECT h = Header->Items[j]->GetRect();
      edges[static_cast<size_t>(j) * 2] = h.left - HorzOffset;
      edges[static_cast<size_t>(j) * 2 + 1] = h.right - HorzOffset;
    }
    DcSelection font(dc, &GetFont());
    // Starting at the top of the area lets an empty list fill all of it as background.
    int lastBottom = area.top;
    for (int i = TopIndex; i < Count_Get(); ++i) {
      int top = area.top + (i - TopIndex) * RowHeight;
      if (top >= update.bottom) break;
      int bottom = top + RowHeight;
      // Set before rows above the update are skipped, so the fill below starts after them too.
      // When the loop breaks early, this edge is already at or past update.bottom and the fill
      // below draws nothing.
      lastBottom = bottom;
      if (bottom <= update.top) continue;
      RECT row{-HorzOffset, top, cw - HorzOffset, bottom};
      DrawRow(dc, i, row, edges.data(), columns, update);
      DrawItem(dc, i, row);
    }
    FillListBackground(*this, dc, RECT{area.left, lastBottom, area.right, area.bottom}, update);
    // The space right of the last column, only as far down as the rows reach; the fill before it
    // covers the full width below them.
    FillListBackground(*this, dc, RECT{cw - HorzOffset, area.top, area.right, lastBottom}, update);
  }
  UserListBase::Paint(dc, update);
}

void UserReport::DrawRow(DC& dc, int index, const RECT& row, const int* edges, int columns, const RECT& update) {
  Item* item = GetAt(index);
  int iconRight = row.left + IconMargin + SmallIconSize.cx + IconTextGap;
  // Passing the strip as its own update keeps it whole, whatever part is being painted. Only the
  // background from the label on is drawn with the item set.
  FillListBackground(*this, dc, RECT{row.left, row.top, iconRight, row.bottom}, RECT{row.left, row.top, iconRight, row.bottom});
  DrawItemImage(dc, RECT{row.left + IconMargin, row.top, row.left + IconMargin + SmallIconSize.cx, row.bottom}, index,
                true);
  int labelLeft = iconRight;
  ItemDrawArgs args;
  args.Index = index;
  args.Dc = &dc;
  args.Rect = RECT{labelLeft, row.top, row.right, row.bottom};
  args.Item = item;
  DrawItemBackground(args);
  String text;
  for (int j = 0; j < columns; ++j) {
    int left = j == 0 ? labelLeft : edges[j * 2];
    int right = edges[j * 2 + 1];
    if (right <= update.left || left >= update.right) continue;  // nothing of it is painted
    int half = (right - left) / 2;
    RECT r{left + std::min(half, TextPaddingLeft), row.top, right - std::min(half, TextPaddingRight), row.bottom};
    GetItemText(index, j, text);
    DrawItemText(item, dc, r, DT_VCENTER, text);
  }
}

void UserReport::OnLayout() {
  if (ViewType == ListViewDetails) {
    RECT full = GetFullClientRect();
    int rowsHeight = full.bottom - full.top - HeaderHeight;
    int cw = Header->ItemsWidth();
    bool vert = false, horz = false;
    // Each bar takes room that can make the other necessary, hence the repetition. With 100 pixels
    // for 5 rows of 18 the rows fit, but a horizontal bar of 17 leaves 83, less than 90, and the
    // next pass adds the vertical bar.
    for (int pass = 0; pass < 3; ++pass) {
      if (!vert && rowsHeight < Count_Get() * RowHeight) {
        vert = true;
        full.right -= GetSystemMetrics(SM_CXVSCROLL);
      }
      if (!horz && full.right - full.left < cw) {
        horz = true;
        full.bottom -= GetSystemMetrics(SM_CYHSCROLL);
        rowsHeight -= GetSystemMetrics(SM_CYHSCROLL);
      }
    }
    VScroll.SetVisible(vert);
    HScroll.SetVisible(horz);
    int rows = RowsInView();
    // Removed items or a taller window must not leave blank rows at the end: 20 items with 6 in
    // view turn TopIndex 18 into 14. With fewer items than rows this goes negative, so the limit
    // to 0 must follow.
    if (Count_Get() < TopIndex + rows) TopIndex = Count_Get() - rows;
    if (TopIndex < 0) TopIndex = 0;
    if (vert) VScroll.SetScrollInfo(rows, std::max(Count_Get() - 1, 0), TopIndex);
    RECT client = GetClientRect();
    int width = client.right - client.left;
    if (cw < HorzOffset + width) HorzOffset = cw - width;
    if (HorzOffset < 0) HorzOffset = 0;
    if (horz) HScroll.SetScrollInfo(width, std::max(cw - 1, 0), HorzOffset);
    // The left edge moves out by HorzOffset while the right edge stays, which keeps the header's
    // columns above those of the rows.
    Header->SetBounds(-HorzOffset, client.top, client.right, client.top + HeaderHeight);
  }
  // Outside Details, a header without a window is left alone; only an existing one needs hiding.
  if (Header->Handle_Get() || ViewType == ListViewDetails) Header->SetVisible(ViewType == ListViewDetails);
  UserListBase::OnLayout();
}

void UserReport::ScrollToRow(int top) {
  int rows = RowsInView();
  if (top + rows > Count_Get()) top = Count_Get() - rows;
  if (top < 0) top = 0;
  if (top == TopIndex) return;
  int difference = top - TopIndex;
  TopIndex = top;
  RECT area = GetRowsArea();
  // Moving down shifts the picture up: from row 4 to 7 with rows of 18 it is -54 pixels. Limiting
  // it to the rows area keeps the header in place.
  Scroll(0, -difference * RowHeight, &area);
  RequestLayoutUnlessMinimized();
}

void UserReport::ScrollToX(int x) {
  RECT area = GetRowsArea();
  // Negative when the columns are narrower than the area; the limit to 0 therefore comes second.
  int limit = Header->ItemsWidth() - (area.right - area.left);
  if (x > limit) x = limit;
  if (x < 0) x = 0;
  if (x == HorzOffset) return;
  int difference = x - HorzOffset;
  HorzOffset = x;
  Scroll(-difference, 0, &area);
  // The layout moves the header and the scroll bar to the new offset; the shift above covers the
  // rows alone.
  RequestLayoutUnlessMinimized();
}

void UserReport::OnVScroll(uint32_t flags) {
  if (ViewType != ListViewDetails) return UserListBase::OnVScroll(flags);
  int rows = RowsInView();
  int top = TopIndex;
  // A page is one row less than fits, so one row of the old page stays in view, and at least 1 so
  // that it still moves.
  if (ScrollTarget(flags, top, 1, rows >= 2 ? rows - 1 : 1, Count_Get(), VScroll)) ScrollToRow(top);
}

void UserReport::OnHScroll(uint32_t flags) {
  if (ViewType != ListViewDetails) return UserListBase::OnHScroll(flags);
  int cw = Header->ItemsWidth();
  int x = HorzOffset;
  if (ScrollTarget(flags, x, 8, cw >= 2 ? cw - 1 : 1, cw, HScroll)) ScrollToX(x);
}

void UserReport::OnMouseWheel(MouseArgs& args) {
  if (ViewType == ListViewDetails && ActiveWithin) {
    ScrollToRow(TopIndex - args.Delta * 3);
    args.Handled = true;
    return;
  }
  UserListBase::OnMouseWheel(args);
}

void UserReport::EnsureVisible(int index) {
  if (ViewType != ListViewDetails) return UserListBase::EnsureVisible(index);
  if (Count_Get() == 0) return;
  index = std::max(0, std::min(index, Count_Get() - 1));
  int rows = RowsInView();
  int top = TopIndex;
  // Scrolls just far enough to make index the last whole row: with 5 rows from 10, index 17 gives
  // 17 - 5 + 1 = 13. If no whole row fits, one is assumed and index becomes the top row.
  if (index > TopIndex + std::max(rows - 1, 0)) top = index - std::max(rows, 1) + 1;
  else if (index < TopIndex) top = index;
  if (top != TopIndex) ScrollToRow(top);
}

int UserReport::FirstToShow(int index, int perLine, int first, int visible) {
  if (Count_Get() == 0 || perLine <= 0) return -1;
  int line = std::max(0, std::min(index, Count_Get() - 1)) / perLine;
  int shown = line > first + visible - 1 ? line - visible + 1 : first;
  return line < shown ? line : shown;
}

void UserReport::MoveFocusByKey(int index) {
  int focused = FocusedIndex();
  // Several selected items collapse to the focused one even when the focus cannot move, as with
  // Down on the last item.
  if (SelectedItems.Selected_Get() > 1) ClearSelection();
  if (index != focused) {
    ClearSelection();
    SetFocusedIndex(index);
    EnsureVisible(FocusedIndex());
  }
  Item* item = FocusedItem();
  if (item && !item->Selected) Select(item);
}

bool UserReport::NavigateByKey(KeyArgs& args, bool sideways, const std::function<int(unsigned, int)>& target) {
  unsigned key = args.Key;
  bool plain = !IsModifierDown();
  bool navigation = key == VK_END || key == VK_HOME || key == VK_DOWN || key == VK_UP ||
                    (plain && (key == VK_NEXT || key == VK_PRIOR)) ||
                    (plain && sideways && (key == VK_LEFT || key == VK_RIGHT));
  if (!navigation) return false;
  int count = Count_Get();
  if (count > 0) {
    // target may overshoot either end, since the result is limited to the items before use.
    int index = key == VK_END ? count - 1 : key == VK_HOME ? 0 : target(key, FocusedIndex());
    MoveFocusByKey(std::max(0, std::min(index, count - 1)));
  }
  args.Handled = true;
  // The base handler has already run when this returns true, so the caller must not call it again.
  // An empty list consumes the key as well.
  UserListBase::OnKeyDown(args);
  return true;
}

void UserReport::OnKeyDown(KeyArgs& args) {
  if (ViewType == ListViewDetails && ActiveWithin) {
    int count = Count_Get();
    int page = std::max(RowsInView() - 1, 1);
    auto target = [&](unsigned key, int f) {
      switch (key) {
        case VK_DOWN: return std::min(f + 1, count - 1);
        case VK_UP: return std::max(f - 1, 0);
        case VK_NEXT: return f + page;
        // Only PageUp gets here, because sideways is false and End and Home are resolved before
        // target is called.
        default: return f - page;
      }
    };
    if (NavigateByKey(args, false, target)) return;
  }
  UserListBase::OnKeyDown(args);
}
