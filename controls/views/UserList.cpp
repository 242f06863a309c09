// List: columns of items, one column per horizontal scroll step.
#include "controls/views/UserList.h"

#include <algorithm>

#include "gui/draw/DC.h"

// While ViewType is ListViewList, lays out, paints, scrolls and hit-tests items in equal columns;
// in other views the work passes to UserReport. OnLayout derives the column width, rows per
// column, column count and scroll position from the client size, the item count and TextWidth, and
// the other methods read them. TopIndex is kept a multiple of RowsPerColumn, with FirstColumn as
// the quotient. A view change posts a measurement, which stores TextWidth and requests a new
// layout.
UserList::UserList() : MeasureMessenger(this) { MeasureMessenger.Bind(this, &UserList::OnMeasure); }

UserList::~UserList() { DisposeOnce(); }

void UserList::Dispose() {
  // Withdrawn before the base tears the list down, so no measurement stays posted for it.
  MeasureMessenger.CancelPost();
  UserReport::Dispose();
}

void UserList::OnViewChanged() {
  // A layout that runs before the posted measurement still uses the previous TextWidth.
  if (ViewType == ListViewList) MeasureMessenger.Post();
  UserReport::OnViewChanged();
}

void UserList::OnMeasure(Object*&, EventArgs&) { MeasureTexts(); }

void UserList::MeasureTexts() {
  if (!Handle_Get()) return;
  // One DC and the font selected once for every text.
  ClientDC dc(Handle_Get());
  DcSelection font(dc, &GetFont());
  int widest = 0;
  String text;
  int n = Count_Get();
  for (int i = 0; i < n; ++i) {
    GetItemText(i, 0, text);
    SIZE size = dc.GetTextExtent(text.Text(), text.Length_Get());
    if (size.cx > widest) widest = size.cx;
  }
  // An empty list, or one with only very short texts, keeps the earlier width: a widest of 24
  // changes nothing, 25 replaces it.
  if (widest <= 24) return;
  TextWidth = widest;
  RequestLayoutUnlessMinimized();
}

// Counts whole columns: a client 350 wide with columns of 100 fits 3. The result is at least 1,
// even when one column is wider than the client.
int UserList::FitColumns() {
  RECT c = GetClientRect();
  return ColumnWidth <= 0 ? 1 : std::max(static_cast<int>((c.right - c.left) / ColumnWidth), 1);
}

void UserList::OnLayout() {
  if (ViewType == ListViewList) {
    VScroll.SetVisible(false);
    RECT full = GetFullClientRect();
    int fullWidth = full.right - full.left;
    ColumnWidth = std::min(TextWidth + TextPaddingRight + TextPaddingLeft + LabelMargin + IconBoxWidth(), fullWidth);
    // The first pass assumes no horizontal bar. With rows of 18, a height of 100 gives 5 rows, so
    // 10 items need 2 columns; at 100 each they overflow a width of 150 and the bar is shown.
    int rows = std::max(static_cast<int>((full.bottom - full.top) / ItemHeight), 1);
    int columns = (Count_Get() + rows - 1) / rows;
    HScroll.SetVisible(fullWidth < columns * ColumnWidth);
    // Read again because the bar takes height: if 83 remains, there are 4 rows and the 10 items
    // need 3 columns.
    RECT c = GetClientRect();
    RowsPerColumn = std::max(static_cast<int>((c.bottom - c.top) / ItemHeight), 1);
    ColumnCount = (Count_Get() + RowsPerColumn - 1) / RowsPerColumn;
    int fit = FitColumns();
    // Negative when all columns fit, so the clamp to 0 must come after the clamp to limit.
    int limit = (ColumnCount - fit) * RowsPerColumn;
    if (TopIndex >= limit) TopIndex = limit;
    if (TopIndex < 0) TopIndex = 0;
    // A new row count can leave TopIndex inside a column: 5 with 4 rows goes back to 4.
    TopIndex -= TopIndex % RowsPerColumn;
    FirstColumn = TopIndex / RowsPerColumn;
    VisibleColumns = fit;
    if (HScroll.IsVisible()) HScroll.SetScrollInfo(VisibleColumns, std::max(ColumnCount - 1, 0), FirstColumn);
  }
  UserReport::OnLayout();
}

RECT UserList::GetItemRect(int index) {
  if (ViewType != ListViewList) return UserReport::GetItemRect(index);
  RECT c = GetClientRect();
  // With 4 rows and FirstColumn 1, item 9 is in column 2, drawn as column 1, row 1. Columns
  // scrolled off to the left get a negative number.
  int column = index / RowsPerColumn - FirstColumn;
  int left = c.left + column * ColumnWidth;
  int top = c.top + (index % RowsPerColumn) * ItemHeight;
  return RECT{left, top, left + ColumnWidth, top + ItemHeight};
}

int UserList::ItemFromPoint(int x, int y) {
  if (ViewType != ListViewList) return UserReport::ItemFromPoint(x, y);
  RECT c = GetClientRect();
  POINT p{x, y};
  if (!PtInRect(&c, p) || ColumnWidth <= 0) return -1;
  int row = (y - c.top) / ItemHeight;
  if (row >= RowsPerColumn) return -1;  // the strip below the last whole row
  // The inverse of GetItemRect: row 1 at x offset 150, with columns of 100, FirstColumn 1 and 4
  // rows, gives 1 + (1 + 1) * 4 = 9.
  int index = row + ((x - c.left) / ColumnWidth + FirstColumn) * RowsPerColumn;
  return index >= 0 && index < Count_Get() ? index : -1;
}

RECT UserList::GetSubItemRect(int index, int column) {
  if (ViewType != ListViewList || index < 0 || index >= Count_Get()) return UserReport::GetSubItemRect(index, column);
  RECT r = GetItemRect(index);
  r.left += LabelMargin + IconTextGap + SmallIconSize.cx + IconMargin;
  // Each padding takes at most half of the width, so in a narrow column the left edge cannot pass
  // the right one.
  int half = (r.right - r.left) / 2;
  r.left += std::min(half, TextPaddingLeft);
  r.right -= std::min(half, TextPaddingRight);
  return r;
}

void UserList::Paint(DC& dc, const RECT& update) {
  if (ViewType == ListViewList) {
    RECT c = GetClientRect();
    DcSelection font(dc, &GetFont());
    int first = FirstColumn * std::max(static_cast<int>((c.bottom - c.top) / ItemHeight), 1);
    int maxBottom = c.top;
    RECT last{c.left, c.top, c.left, c.top};
    for (int i = first; i < Count_Get(); ++i) {
      RECT r = GetItemRect(i);
      // Items run column by column, so everything after this one also lies right of the update.
      if (r.left > update.right) break;
      // Recorded before the skip below, since rows that need no paint still bound the background
      // fills.
      last = r;
      maxBottom = std::max(maxBottom, static_cast<int>(r.bottom));
      if (r.bottom <= update.top || r.top >= update.bottom || r.right <= update.left) continue;
      DrawListItem(dc, i, r);
      DrawItem(dc, i, r);
    }
    FillListBackground(*this, dc, RECT{c.left, maxBottom, c.right, c.bottom}, update);
    FillListBackground(*this, dc, RECT{last.right, c.top, c.right, maxBottom}, update);
    // The gap under a partly filled last column: 6 items in 4 rows of 18 leave 36 to 72 empty
    // there.
    if (last.bottom < maxBottom) FillListBackground(*this, dc, RECT{last.left, last.bottom, last.right, maxBottom}, update);
  }
  UserReport::Paint(dc, update);
}

void UserList::DrawListItem(DC& dc, int index, const RECT& rect) {
  Item* item = GetAt(index);
  int labelLeft = rect.left + IconBoxWidth();
  FillListBackground(*this, dc, RECT{rect.left, rect.top, labelLeft, rect.bottom}, rect);
  DrawItemImage(dc, RECT{rect.left + IconMargin, rect.top, rect.left + IconMargin + SmallIconSize.cx, rect.bottom},
                index, true);
  ItemDrawArgs args;
  args.Index = index;
  args.Dc = &dc;
  // Starts after the icon box, so the selection colour and focus frame cover only the label.
  args.Rect = RECT{labelLeft, rect.top, rect.right, rect.bottom};
  args.Item = item;
  DrawItemBackground(args);
  int half = (rect.right - labelLeft) / 2;
  RECT text{labelLeft + std::min(half, TextPaddingLeft), rect.top, rect.right - std::min(half, TextPaddingRight),
            rect.bottom};
  String label;
  GetItemText(index, 0, label);
  DrawItemText(item, dc, text, DT_VCENTER, label);
}

void UserList::ScrollToColumn(int top) {
  int fit = FitColumns();
  int limit = (ColumnCount - fit) * RowsPerColumn;
  if (top >= limit) top = limit;
  if (top < 0) top = 0;
  top -= top % RowsPerColumn;
  // Compared after rounding, so a target within the current first column moves nothing.
  if (top == TopIndex) return;
  TopIndex = top;
  int newFirst = top / RowsPerColumn;
  // Needs the old FirstColumn: going from column 3 to 1 with a width of 100 shifts the content 200
  // to the right.
  Scroll((FirstColumn - newFirst) * ColumnWidth, 0, nullptr);
  FirstColumn = newFirst;
  RequestLayoutUnlessMinimized();
}

void UserList::OnHScroll(uint32_t flags) {
  if (ViewType != ListViewList) return UserReport::OnHScroll(flags);
  int top = TopIndex;
  // A page keeps one column in view: 4 visible columns of 5 rows move 15 items.
  int page = std::max(VisibleColumns - 1, 1) * RowsPerColumn;
  // The bar counts columns and TopIndex counts items, hence the thumb scale. ScrollToColumn clamps
  // the end position.
  if (ScrollTarget(flags, top, RowsPerColumn, page, Count_Get(), HScroll, RowsPerColumn)) ScrollToColumn(top);
}

void UserList::OnMouseWheel(MouseArgs& args) {
  if (ViewType == ListViewList && ActiveWithin) {
    ScrollToColumn(TopIndex - RowsPerColumn * args.Delta);
    args.Handled = true;
    return;
  }
  UserReport::OnMouseWheel(args);
}

void UserList::EnsureVisible(int index) {
  if (ViewType != ListViewList) return UserReport::EnsureVisible(index);
  int first = FirstToShow(index, RowsPerColumn, FirstColumn, VisibleColumns);
  // Columns are turned back into an item index here; a negative answer leaves the view where it
  // is.
  if (first >= 0 && first != FirstColumn) ScrollToColumn(first * RowsPerColumn);
}

void UserList::OnKeyDown(KeyArgs& args) {
  if (ViewType == ListViewList && ActiveWithin) {
    int count = Count_Get();
    int page = std::max(VisibleColumns - 1, 1) * RowsPerColumn;
    // Only the single steps are clamped here; a page or column step can leave the list, as Left
    // from item 2 with 5 rows gives -3.
    auto target = [&](unsigned key, int f) {
      switch (key) {
        case VK_DOWN: return std::min(f + 1, count - 1);
        case VK_UP: return std::max(f - 1, 0);
        case VK_NEXT: return f + page;
        case VK_PRIOR: return f - page;
        case VK_LEFT: return f - RowsPerColumn;
        default: return f + RowsPerColumn;
      }
    };
    if (NavigateByKey(args, true, target)) return;
  }
  UserReport::OnKeyDown(args);
}
