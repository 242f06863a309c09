// List, Icons, Tiles and Thumbs on the one object of the whole chain: geometry tables, keys, the
// measuring of List, the Thumbs frames, hover tips, and a picture of every view.
#include "ListTestSupport.h"
#include "controls/views/UserListView.h"
#include "gui/draw/GdiObject.h"
#include "gui/resources/ToolTipManager.h"

using namespace listtest;
using namespace wintest;

namespace {

// Builds a real list window per case and checks what a user would meet in it: hit-testing against
// item rectangles, keyboard moves, measured column widths, painted pixels and tips. The list class
// only adds a tip text carrying the item's index; a ShownList owns form and list for one scope, so
// no state passes between cases. Order matters: a view switch is followed by pumping the message
// queue before its layout is read, and the cursor is placed before the hover update.
class Views : public TextList<UserListView> {
public:
  void GetItemTip(ItemArgs& args) override {
    args.Cancel = false;
    // The index in the text lets the hover test tell which item the tip belongs to.
    args.Text.Assign((L"tip " + std::to_wstring(IndexOf(args.Item))).c_str());
  }
};

// Takes view, item count, width and height, then optional item names.
typedef ShownList<Views> Shown;

TEST(Views, GeometryAndHitTests) {
  struct Case {
    const char* name;
    int view, count, width, height;
    int x, y, hit;
  };
  // The expected hits follow from the layout. In List with 11 rows a column and columns of 126, x
  // 260 is column 2 and y 60 is row 3, so index 2 * 11 + 3 = 25, one past the last item, 24: no
  // hit. In Thumbs, two cells a row make the second cell of the second row 1 * 2 + 1 = 3.
  const Case cases[] = {
      {"list: first column", ListViewList, 25, 400, 200, 5, 5, 0},
      {"list: top of the second column", ListViewList, 25, 400, 200, 130, 5, 11},
      {"list: strip below row 11", ListViewList, 25, 400, 200, 5, 198, -1},
      {"list: after the last item", ListViewList, 25, 400, 200, 260, 60, -1},
      {"icons: second cell", ListViewIcons, 10, 200, 300, 100, 10, 1},
      {"icons: right of the last cell", ListViewIcons, 10, 200, 300, 160, 10, -1},
      {"icons: second row", ListViewIcons, 10, 200, 300, 10, 80, 2},
      {"tiles: second row", ListViewTiles, 10, 300, 300, 10, 60, 1},
      {"thumbs: second row", ListViewThumbs, 10, 300, 300, 130, 150, 3},
      {"details: right of the column", ListViewDetails, 10, 300, 300, 290, 20, 0},
  };
  // Names narrower than 25 pixels: List keeps its first text width, 100, and columns of 126.
  std::vector<std::wstring> short_names(30, L"x");
  for (const Case& c : cases) {
    Shown s(c.view, c.count, c.width, c.height, short_names);
    EXPECT_EQ(s.list->ItemFromPoint(c.x, c.y), c.hit) << c.name;
    if (c.hit >= 0) {
      RECT r = s.list->GetItemRect(c.hit);
      POINT p{c.x, c.y};
      // The reverse check: the rectangle of the item that was hit must contain the point, so
      // hit-testing and layout can't drift apart. PtInRect leaves out the right and bottom edges.
      EXPECT_TRUE(PtInRect(&r, p)) << c.name;
    }
  }
  Shown list(ListViewList, 25, 400, 200);
  EXPECT_EQ(list.list->RowsPerColumn, 11);
  // 25 items at 11 a column fill two columns and leave 3 items for a third.
  EXPECT_EQ(list.list->ColumnCount, 3);
  EXPECT_EQ(list.list->GetItemRect(11).top, 0);
  Shown icons(ListViewIcons, 10, 200, 300);
  EXPECT_EQ(icons.list->Columns, 2);
}

TEST(Views, Keys) {
  struct Case {
    const char* name;
    int view, count, width, height, focus;
    WPARAM key;
    int focusAfter;
  };
  // A move past either end is clamped, not refused: Down from 5 with two columns would be 7 and
  // lands on 6, the last; Left from 3 in List would be 3 - 11 = -8 and lands on 0. Right and Left
  // in Icons don't wrap to the neighbouring row. Page Up from 20 goes two rows of two back, to 16.
  const Case cases[] = {
      {"icons: right on the second cell stays", ListViewIcons, 7, 200, 300, 1, VK_RIGHT, 1},
      {"icons: left on the first cell stays", ListViewIcons, 7, 200, 300, 2, VK_LEFT, 2},
      {"icons: down into the partial row", ListViewIcons, 7, 200, 300, 5, VK_DOWN, 6},
      {"icons: page down moves one row", ListViewIcons, 40, 200, 300, 0, VK_NEXT, 2},
      {"icons: page up moves rows - 1", ListViewIcons, 40, 200, 300, 20, VK_PRIOR, 16},
      {"icons: page down on the last row stays", ListViewIcons, 7, 200, 300, 6, VK_NEXT, 6},
      {"list: right moves a column", ListViewList, 25, 400, 200, 3, VK_RIGHT, 14},
      {"list: left from the first column stays in range", ListViewList, 25, 400, 200, 3, VK_LEFT, 0},
      {"thumbs: down", ListViewThumbs, 9, 300, 300, 0, VK_DOWN, 2},
      {"tiles: end", ListViewTiles, 9, 300, 300, 0, VK_END, 8},
  };
  for (const Case& c : cases) {
    Shown s(c.view, c.count, c.width, c.height);
    s.Activate();
    s.list->SetFocusedIndex(c.focus);
    s.list->Select(s.list->GetAt(c.focus));
    // The key counts as handled even where the focus stays put.
    EXPECT_TRUE(s.Key(c.key)) << c.name;
    EXPECT_EQ(s.list->FocusedIndex(), c.focusAfter) << c.name;
    EXPECT_EQ(s.list->Selection(), std::vector<int>{c.focusAfter}) << c.name;
    RECT r = s.list->GetItemRect(c.focusAfter), client = s.list->GetClientRect();
    // Only a key that moved the focus is held to showing it, and only vertically.
    if (c.focusAfter != c.focus) {
      EXPECT_TRUE(r.top >= client.top && r.bottom <= client.bottom) << c.name << ": the focus is shown";
    }
  }
}

TEST(Views, ListMeasuresTextsOncePerViewChange) {
  Shown narrow(ListViewList, 5, 400, 200, {L"a", L"b", L"c", L"d", L"e"});
  EXPECT_EQ(narrow.list->TextWidth, 100);
  Shown wide(ListViewDetails, 5, 400, 200, {L"a rather long name for a file in a list.txt"});
  // Details leaves the text width at its starting 100 despite the long name; List measures after
  // the switch.
  EXPECT_EQ(wide.list->TextWidth, 100);
  wide.list->SetViewMode(ListViewList);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_GT(wide.list->TextWidth, 100);
  EXPECT_EQ(wide.list->ColumnWidth, wide.list->TextWidth + 26);
  // A client narrower than one column: one column, cut to the client.
  Shown cut(ListViewDetails, 30, 120, 200, {L"a rather long name for a file in a list.txt"});
  cut.list->SetViewMode(ListViewList);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cut.list->VisibleColumns, 1);
  // Even the smallest column, 100 + 26 = 126, is wider than this client of 120.
  EXPECT_EQ(cut.list->ColumnWidth, 120);
}

TEST(Views, SwitchingViewsKeepsItemsAndMovesTopIndexToARow) {
  Shown s(ListViewDetails, 60, 200, 200);
  s.list->ScrollToRow(7);
  EXPECT_EQ(s.list->TopIndex, 7);
  s.list->SetViewMode(ListViewIcons);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(s.list->Header->IsVisible());
  // Two icons fit a row at this width, so old top item 7 lies in row 7 / 2 = 3, which starts at
  // item 3 * 2 = 6.
  EXPECT_EQ(s.list->TopIndex, 6);
  EXPECT_EQ(s.list->FirstRow, 3);
  EXPECT_EQ(s.list->Count_Get(), 60);
}

TEST(Views, ThumbFrames) {
  struct Case {
    const char* name;
    bool selected, active;
    COLORREF colour;
    int width;
  };
  const Case cases[] = {
      {"selected, inactive", true, false, RGB(212, 208, 200), 3},
      {"selected, active", true, true, RGB(10, 36, 106), 3},
      {"unselected", false, true, RGB(212, 208, 200), 1},
  };
  for (const Case& c : cases) {
    Shown s(ListViewThumbs, 3, 400, 300);
    if (c.active) s.Activate();
    else s.form->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    if (c.selected) s.list->Select(s.list->GetAt(0));
    // Paints at once, so the pixels read below show the new selection and focus.
    RedrawWindow(s.list->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(s.list->Handle_Get());
    // The thumbnail box of cell 0: (15, 4)-(111, 100); the frames lie left of it.
    int y = 50;
    for (int k = 1; k <= 3; ++k) {
      // Walks outwards from the box through x 14, 13 and 12. A frame of 3 colours all three; the
      // unselected frame of 1 colours x 14 alone, and the other two must be background.
      COLORREF expected = k <= c.width ? c.colour : s.list->Colors.GetBackColor(false, c.active);
      EXPECT_EQ(GetPixel(dc, 15 - k, y), expected) << c.name << " outline " << k;
    }
    ReleaseDC(s.list->Handle_Get(), dc);
  }
}

TEST(Views, HoverTipsAndTheRenameTheyCancel) {
  Shown s(ListViewDetails, 5, 300, 200);
  ToolTipManager* tips = ToolTipManager::Instance();
  // Client y is 18 for the header, two rows of 18, then 5 into row 2: 59.
  POINT on2 = s.list->ClientToScreen(40, 18 + 2 * 18 + 5);
  SetCursorPos(on2.x, on2.y);
  s.list->UpdateHoverItem();
  EXPECT_TRUE(tips->Visible_Get());
  EXPECT_EQ(Narrow(tips->Text_Get()), "tip 2");
  s.list->RenameCandidate = s.list->GetAt(2)->ObjectId_Get();
  s.list->UpdateHoverItem();  // the same item: nothing changes
  EXPECT_FALSE(s.list->RenameCandidate.IsEmpty());
  POINT on3 = s.list->ClientToScreen(40, 18 + 3 * 18 + 5);
  SetCursorPos(on3.x, on3.y);
  s.list->UpdateHoverItem();
  // Moving on to another item drops the pending rename.
  EXPECT_TRUE(s.list->RenameCandidate.IsEmpty());
  EXPECT_EQ(Narrow(tips->Text_Get()), "tip 3");
}

TEST(Views, PicturesOfEveryViewAndNoGdiLeft) {
  // Counted before the first list exists and compared after the last is destroyed, so a handle
  // kept by any view's painting or label editing shows as a difference.
  int gdiBefore = GdiHandleMap::Count_Get();
  struct Case {
    int view;
    const wchar_t* file;
  };
  const Case cases[] = {
      {ListViewDetails, L"view-details.png"}, {ListViewList, L"view-list.png"}, {ListViewIcons, L"view-icons.png"},
      {ListViewTiles, L"view-tiles.png"},     {ListViewThumbs, L"view-thumbs.png"},
  };
  for (const Case& c : cases) {
    Shown s(c.view, 30, 460, 320,
            {L"Documents", L"a name long enough to wrap over several lines in a cell of its own.txt", L"photo.jpg",
             L"notes.txt"});
    s.Activate();
    for (int i : {1, 2, 5}) s.list->Select(s.list->GetAt(i));
    s.list->SetFocusedIndex(2);
    // Taken before the label editor opens, so the editor isn't in the picture.
    EXPECT_TRUE(CaptureWindow(*s.list, c.file));
    s.list->BeginItemLabelEdit(s.list->GetAt(3), L"notes.txt");
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    s.list->EndLabelEdit(false);
  }
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdiBefore);
}

}  // namespace
