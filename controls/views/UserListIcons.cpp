// Icons, and the grid that Tiles and Thumbs share.
#include "controls/views/UserListIcons.h"

#include <algorithm>

#include "foundation/HeapedBox.h"
#include "gui/draw/DC.h"

UserListIcons::UserListIcons() = default;
UserListIcons::~UserListIcons() { DisposeOnce(); }

SIZE UserListIcons::GetCellSize() { return CellSize; }

// Settles the scroll bars first, then the columns and rows from the room left, and last brings the
// scroll position into the new range. GetItemRect, ItemFromPoint and the scrolling methods rely on
// the values stored here.
void UserListIcons::OnLayout() {
  if (IsGrid()) {
    SIZE cell = GetCellSize();
    int w = std::max(static_cast<int>(cell.cx), 1), h = std::max(static_cast<int>(cell.cy), 1);
    RECT full = GetFullClientRect();
    bool vert = false, horz = false;
    // A bar takes room that can make the other one necessary, so the test repeats; each pass adds
    // at most one bar and none is taken back. As columns is what fits, but at least 1, the
    // horizontal bar comes only when a single cell is wider than the area.
    for (int pass = 0; pass < 5; ++pass) {
      int columns = std::max(static_cast<int>((full.right - full.left) / w), 1);
      // Rounds up: 10 items in 3 columns need (10 + 2) / 3 = 4 rows.
      int rows = (Count_Get() + columns - 1) / columns;
      if (!vert && full.bottom - full.top < rows * h) {
        vert = true;
        full.right -= GetSystemMetrics(SM_CXVSCROLL);
      } else if (!horz && full.right - full.left < columns * w) {
        horz = true;
        full.bottom -= GetSystemMetrics(SM_CYHSCROLL);
      }
    }
    VScroll.SetVisible(vert);
    HScroll.SetVisible(horz);
    RECT c = GetClientRect();
    int width = c.right - c.left;
    Columns = std::max(width / w, 1);
    RowCount = Count_Get() / Columns + (Count_Get() % Columns ? 1 : 0);
    VisibleRows = std::max(static_cast<int>((c.bottom - c.top) / h), 1);
    // TopIndex must be the first item of a row. If a resize turns 4 columns into 5, an index of 8
    // becomes 8 - 3 = 5, which is row 1. The limit after it keeps the last page full and is
    // negative when all rows fit, hence the floor of 0.
    TopIndex -= TopIndex % Columns;
    TopIndex = std::min(TopIndex, (RowCount - VisibleRows) * Columns);
    if (TopIndex < 0) TopIndex = 0;
    FirstRow = TopIndex / Columns;
    if (vert) VScroll.SetScrollInfo(VisibleRows, std::max(RowCount - 1, 0), FirstRow);
    // The offset may not run past the cells: one column of 76 in a width of 50 allows 26 at most,
    // and a grid that fits allows 0.
    if (Columns * w - width < HorzOffset) HorzOffset = Columns * w - width;
    if (HorzOffset < 0) HorzOffset = 0;
    if (horz) HScroll.SetScrollInfo(width, std::max(Columns * w - 1, 0), HorzOffset);
  }
  UserList::OnLayout();
}

RECT UserListIcons::GetItemRect(int index) {
  if (!IsGrid()) return UserList::GetItemRect(index);
  SIZE cell = GetCellSize();
  RECT c = GetClientRect();
  // With 3 columns, FirstRow 1 and cells of 76 by 76, index 7 is column 1 of row 2 and lands at
  // (76, 76) from the client corner. Rows above FirstRow get a top above the client area.
  int left = c.left + (index % Columns) * cell.cx - HorzOffset;
  int top = c.top + (index / Columns - FirstRow) * cell.cy;
  return RECT{left, top, left + cell.cx, top + cell.cy};
}

int UserListIcons::ItemFromPoint(int x, int y) {
  if (!IsGrid()) return UserList::ItemFromPoint(x, y);
  SIZE cell = GetCellSize();
  RECT c = GetClientRect();
  POINT p{x, y};
  if (!PtInRect(&c, p) || cell.cx <= 0 || cell.cy <= 0) return -1;
  // The reverse of GetItemRect: in its example the point (100, 80) gives column 1 and row 1 + 1 =
  // 2, so index 7. The test against the client area comes first, so the offsets divided here are
  // not negative.
  int column = (HorzOffset + x - c.left) / cell.cx;
  // Without this, a point in the strip beside 3 columns would give column 3, which is the first
  // item of the next row.
  if (column >= Columns) return -1;  // right of the last cell
  int index = ((y - c.top) / cell.cy + FirstRow) * Columns + column;
  return index >= 0 && index < Count_Get() ? index : -1;
}

void UserListIcons::Paint(DC& dc, const RECT& update) {
  if (IsGrid()) {
    RECT c = GetClientRect();
    DcSelection font(dc, &GetFont());
    int maxRight = c.left;
    RECT last{c.left, c.top, c.left, c.top};
    for (int i = TopIndex; i < Count_Get(); ++i) {
      RECT cell = GetItemRect(i);
      // Rows go downwards, so the first cell below the update ends the loop. It begins a new row,
      // which leaves last on the final cell of the row above it.
      if (cell.top >= update.bottom) break;
      maxRight = std::max(maxRight, static_cast<int>(cell.right));
      last = cell;
      RECT meet;
      if (IntersectRect(&meet, &cell, &update)) {
        DrawCell(dc, cell.left, cell.top, cell.right, cell.bottom, i);
        DrawItem(dc, i, cell);
      }
    }
    // The cells paint their own background; these three strips cover the rest: below the last row
    // reached, beside its last cell, and right of the columns. In an empty list the first two have
    // no width and the third is the whole client area.
    FillListBackground(*this, dc, RECT{c.left, last.bottom, maxRight, c.bottom}, update);
    FillListBackground(*this, dc, RECT{last.right, last.top, maxRight, last.bottom}, update);
    FillListBackground(*this, dc, RECT{maxRight, c.top, c.right, c.bottom}, update);
  }
  UserList::Paint(dc, update);
}

RECT UserListIcons::DrawCellImage(DC& dc, const RECT& cell, SIZE image, int imageTop, int index) {
  FillListBackground(*this, dc, cell, cell);
  RECT box{cell.left + (cell.right - cell.left - image.cx) / 2, cell.top + imageTop, 0, 0};
  box.right = box.left + image.cx;
  box.bottom = box.top + image.cy;
  DrawItemImage(dc, box, index, false);
  return box;
}

void UserListIcons::DrawCell(DC& dc, int left, int top, int right, int bottom, int index) {
  RECT box = DrawCellImage(dc, RECT{left, top, right, bottom}, LargeIconSize, ImageTop, index);
  // With the default sizes the image ends at 4 + 32 = 36 and the label starts at 40, which leaves
  // it 36 of the cell's 76 pixels.
  DrawLabel(GetAt(index), dc, 2, left, box.bottom + ImageTextGap, right, bottom);
}

// Text that fits in one line gets a box drawn tightly around it for align 1 and 2; longer text is
// wrapped over the full width and cut to the lines that fit. The background goes first in both
// cases, as the text is drawn over it.
void UserListIcons::DrawLabel(Item* item, DC& dc, int align, int left, int top, int right, int bottom) {
  int index = IndexOf(item);
  String text;
  GetItemText(index, 0, text);
  DcSelection font(dc, &GetFont());
  SIZE extent = dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, DT_NOPREFIX);
  int cx = extent.cx, cy = std::max(static_cast<int>(extent.cy), 1);
  int room = (right - LabelMarginRight) - (left + LabelMarginLeft);
  ItemDrawArgs args;
  args.Index = index;
  args.Dc = &dc;
  args.Item = item;
  if (cx <= room) {
    RECT box{left, top, right, top + LabelMarginTop + LabelMarginBottom + cy};
    if (align == 2) {
      // A text 40 wide in a cell of 76 makes a box of 44, placed 16 from the left.
      int width = cx + LabelMarginLeft + LabelMarginRight;
      box.left = left + (right - left - width) / 2;
      box.right = box.left + width;
    } else if (align == 1) {
      int height = box.bottom - box.top;
      box.top = top + (bottom - top - height) / 2;
      box.bottom = box.top + height;
      box.right = left + LabelMarginLeft + LabelMarginRight + cx;
    }
    args.Rect = box;
    DrawItemBackground(args);
    RECT inner{box.left + LabelMarginLeft, box.top + LabelMarginTop, box.right - LabelMarginRight,
               box.bottom - LabelMarginBottom};
    DrawItemText(item, dc, inner, DT_VCENTER, text);
    return;
  }
  HeapedBoxList<String> lines;
  RECT wrap{left + LabelMarginLeft, top + LabelMarginTop, right - LabelMarginRight, bottom - LabelMarginBottom};
  dc.WrapText(text, nullptr, lines, true, wrap);
  int n = lines.Count_Get();
  int height = (bottom - LabelMarginBottom) - (top + LabelMarginTop);
  bool dropped = false;
  // Only whole lines stay. A height of 32 with lines of 13 holds 2 of 3 (39 is too much), and the
  // second then ends in dots. If not even one line fits, n reaches 0 and just the background is
  // drawn.
  while (n > 0 && n * cy > height) {
    --n;
    dropped = true;
  }
  if (dropped && n > 0) lines[n - 1].Append(L"...");
  RECT box{left, top, right, top + n * cy + LabelMarginTop + LabelMarginBottom};
  if (align == 1) {
    int h = box.bottom - box.top;
    box.top = top + (bottom - top - h) / 2;
    box.bottom = box.top + h;
  }
  args.Rect = box;
  DrawItemBackground(args);
  UINT flags = DT_VCENTER | (align == 2 ? DT_CENTER : 0);
  for (int k = 0; k < n; ++k)
    DrawItemText(item, dc, RECT{left, box.top + k * cy, right, box.top + (k + 1) * cy}, flags, lines[k]);
}

void UserListIcons::ScrollToItem(int top) {
  top = std::min(top, (RowCount - VisibleRows) * Columns);
  if (top < 0) top = 0;
  if (top / Columns == FirstRow) return;
  // Counted from the old FirstRow, so before it is overwritten. Going from row 2 to row 5 with
  // cells 76 high moves the picture up by 228 pixels; the layout asked for at the end sets the
  // scroll bar to match.
  int rows = top / Columns - FirstRow;
  TopIndex = top;
  RECT c = GetClientRect();
  Scroll(0, -rows * GetCellSize().cy, &c);
  FirstRow = top / Columns;
  RequestLayoutUnlessMinimized();
}

void UserListIcons::ScrollToX(int x) {
  RECT c = GetClientRect();
  x = std::min(x, static_cast<int>(Columns * GetCellSize().cx - (c.right - c.left)));
  if (x < 0) x = 0;
  if (x == HorzOffset) return;
  int difference = x - HorzOffset;
  HorzOffset = x;
  Scroll(-difference, 0, &c);
  RequestLayoutUnlessMinimized();
}

void UserListIcons::OnVScroll(uint32_t flags) {
  if (!IsGrid()) return UserList::OnVScroll(flags);
  int top = TopIndex;
  // A page is one row less than is visible, so one row stays in view as a landmark: 5 rows of 3
  // columns move by 12 items. It is at least one row, or a very low window could not page.
  int page = std::max(VisibleRows - 1, 1) * Columns;
  if (!ScrollTarget(flags, top, Columns, page, Count_Get(), VScroll, Columns)) return;
  if (top < 0) top = 0;
  ScrollToItem(top - top % Columns);
}

void UserListIcons::OnHScroll(uint32_t flags) {
  if (!IsGrid()) return UserList::OnHScroll(flags);
  int width = Columns * GetCellSize().cx;
  int x = HorzOffset;
  if (ScrollTarget(flags, x, 8, std::max(width - 1, 1), width, HScroll)) ScrollToX(x);
}

void UserListIcons::OnMouseWheel(MouseArgs& args) {
  if (IsGrid() && ActiveWithin) {
    // Each unit of Delta is one row, and a positive one goes up. The event counts as handled even
    // when the list is already at its end.
    ScrollToItem(TopIndex - Columns * args.Delta);
    args.Handled = true;
    return;
  }
  UserList::OnMouseWheel(args);
}

void UserListIcons::EnsureVisible(int index) {
  if (!IsGrid()) return UserList::EnsureVisible(index);
  int first = FirstToShow(index, Columns, FirstRow, VisibleRows);
  // FirstToShow works in rows while ScrollToItem takes an item index, hence the product; a
  // negative row means that there is nothing to scroll.
  if (first >= 0 && first != FirstRow) ScrollToItem(first * Columns);
}

void UserListIcons::OnKeyDown(KeyArgs& args) {
  if (IsGrid() && ActiveWithin) {
    int count = Count_Get();
    auto target = [&](unsigned key, int f) {
      int row = f / Columns, column = f % Columns;
      switch (key) {
        // The limit lets Down reach a short last row: with 7 items in 3 columns, index 5 goes to
        // min(8, 6) = 6. Left and Right stop at the row's ends and do not wrap.
        case VK_DOWN: return std::min(f + Columns, count - 1);
        case VK_UP: return row > 0 ? f - Columns : f;
        case VK_NEXT: return row < RowCount - 1 ? f + Columns : f;  // one row, not a page
        case VK_PRIOR: return f - std::max(VisibleRows - 1, 1) * Columns;
        case VK_LEFT: return column > 0 ? f - 1 : f;
        default: return column < Columns - 1 ? f + 1 : f;
      }
    };
    if (NavigateByKey(args, true, target)) return;
  }
  UserList::OnKeyDown(args);
}
