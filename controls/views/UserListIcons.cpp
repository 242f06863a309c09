// Icons, and the grid that Tiles and Thumbs share.
#include "controls/views/UserListIcons.h"

#include <algorithm>

#include "foundation/HeapedBox.h"
#include "gui/draw/DC.h"

UserListIcons::UserListIcons() = default;
UserListIcons::~UserListIcons() { DisposeOnce(); }

SIZE UserListIcons::GetCellSize() { return CellSize; }

void UserListIcons::OnLayout() {
  if (IsGrid()) {
    SIZE cell = GetCellSize();
    int w = std::max(static_cast<int>(cell.cx), 1), h = std::max(static_cast<int>(cell.cy), 1);
    RECT full = GetFullClientRect();
    bool vert = false, horz = false;
    for (int pass = 0; pass < 5; ++pass) {
      int columns = std::max(static_cast<int>((full.right - full.left) / w), 1);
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
    TopIndex -= TopIndex % Columns;
    TopIndex = std::min(TopIndex, (RowCount - VisibleRows) * Columns);
    if (TopIndex < 0) TopIndex = 0;
    FirstRow = TopIndex / Columns;
    if (vert) VScroll.SetScrollInfo(VisibleRows, std::max(RowCount - 1, 0), FirstRow);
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
  int column = (HorzOffset + x - c.left) / cell.cx;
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
      if (cell.top >= update.bottom) break;
      maxRight = std::max(maxRight, static_cast<int>(cell.right));
      last = cell;
      RECT meet;
      if (IntersectRect(&meet, &cell, &update)) DrawCell(dc, cell.left, cell.top, cell.right, cell.bottom, i);
    }
    FillListBackground(*this, dc, RECT{c.left, last.bottom, maxRight, c.bottom}, update);
    FillListBackground(*this, dc, RECT{last.right, last.top, maxRight, last.bottom}, update);
    FillListBackground(*this, dc, RECT{maxRight, c.top, c.right, c.bottom}, update);
  }
  UserList::Paint(dc, update);
}

void UserListIcons::DrawCell(DC& dc, int left, int top, int right, int bottom, int index) {
  RECT cell{left, top, right, bottom};
  FillListBackground(*this, dc, cell, cell);
  int w = right - left;
  RECT box{left + (w - LargeIconSize.cx) / 2, top + ImageTop, 0, 0};
  box.right = box.left + LargeIconSize.cx;
  box.bottom = box.top + LargeIconSize.cy;
  DrawItemImage(dc, box, index, false);
  DrawLabel(GetAt(index), dc, 2, left, box.bottom + ImageTextGap, right, bottom);
}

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
  int page = std::max(VisibleRows - 1, 1) * Columns;
  if (flags & (ScrollThumbTrack | ScrollThumbPosition)) top = VScroll.GetTrackPos() * Columns;
  else if (flags & ScrollLineDown) top += Columns;
  else if (flags & ScrollLineUp) top -= Columns;
  else if (flags & ScrollTop) top = 0;
  else if (flags & ScrollBottom) top = Count_Get();
  else if (flags & ScrollPageUp) top -= page;
  else if (flags & ScrollPageDown) top += page;
  else return;
  if (top < 0) top = 0;
  ScrollToItem(top - top % Columns);
}

void UserListIcons::OnHScroll(uint32_t flags) {
  if (!IsGrid()) return UserList::OnHScroll(flags);
  int width = Columns * GetCellSize().cx;
  int x = HorzOffset;
  if (flags & (ScrollThumbTrack | ScrollThumbPosition)) x = HScroll.GetTrackPos();
  else if (flags & ScrollLineDown) x += 8;
  else if (flags & ScrollLineUp) x -= 8;
  else if (flags & ScrollTop) x = 0;
  else if (flags & ScrollBottom) x = width;
  else if (flags & ScrollPageUp) x -= std::max(width - 1, 1);
  else if (flags & ScrollPageDown) x += std::max(width - 1, 1);
  else return;
  ScrollToX(x);
}

void UserListIcons::OnMouseWheel(MouseArgs& args) {
  if (IsGrid() && ActiveWithin) {
    ScrollToItem(TopIndex - Columns * args.Delta);
    args.Handled = true;
    return;
  }
  UserList::OnMouseWheel(args);
}

void UserListIcons::EnsureVisible(int index) {
  if (!IsGrid()) return UserList::EnsureVisible(index);
  if (Count_Get() == 0) return;
  index = std::max(0, std::min(index, Count_Get() - 1));
  int row = index / Columns;
  int first = row > FirstRow + VisibleRows - 1 ? row - VisibleRows + 1 : FirstRow;
  if (row < first) first = row;
  if (first != FirstRow) ScrollToItem(first * Columns);
}

void UserListIcons::OnKeyDown(KeyArgs& args) {
  if (!IsGrid() || !ActiveWithin) return UserList::OnKeyDown(args);
  unsigned key = args.Key;
  bool plain = !IsModifierDown();
  bool handled = key == VK_END || key == VK_HOME || key == VK_DOWN || key == VK_UP ||
                 (plain && (key == VK_NEXT || key == VK_PRIOR || key == VK_LEFT || key == VK_RIGHT));
  if (!handled) return UserList::OnKeyDown(args);
  int count = Count_Get();
  if (count > 0) {
    int f = FocusedIndex();
    int row = f / Columns, column = f % Columns;
    int index = f;
    switch (key) {
      case VK_END: index = count - 1; break;
      case VK_HOME: index = 0; break;
      case VK_DOWN: index = std::min(f + Columns, count - 1); break;
      case VK_UP: index = row > 0 ? f - Columns : f; break;
      case VK_NEXT: index = row < RowCount - 1 ? f + Columns : f; break;
      case VK_PRIOR: index = f - std::max(VisibleRows - 1, 1) * Columns; break;
      case VK_LEFT: index = column > 0 ? f - 1 : f; break;
      case VK_RIGHT: index = column < Columns - 1 ? f + 1 : f; break;
    }
    MoveFocusByKey(std::max(0, std::min(index, count - 1)));
  }
  args.Handled = true;
  UserListBase::OnKeyDown(args);
}
