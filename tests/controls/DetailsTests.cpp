// The Details view: geometry and hit tests, layout and scroll bars, keys, the header, painting.
#include "ListTestSupport.h"
// After the list headers, which bring the event types it uses.
#include "InnerDockTestSupport.h"
#include "controls/views/UserReport.h"
#include "gui/draw/GdiObject.h"
#include "support/Screenshot.h"

using namespace listtest;
using namespace wintest;

namespace {

typedef TextList<UserReport> Details;

struct Shown : ShownList<Details> {
  Shown(int count, int width, int height) : ShownList<Details>(ListViewDetails, count, width, height) {}
};

TEST(Details, GeometryAndHitTests) {
  Shown s(30, 300, 198);  // rows area 180: rows 0..9 shown whole; the vertical bar takes the right edge
  s.list->ScrollToRow(5);
  EXPECT_EQ(s.list->TopIndex, 5);
  struct Case {
    int x, y, hit;
  };
  for (Case c : {Case{10, 18, 5}, Case{10, 17, -1} /* header */, Case{270, 40, 6} /* right of the columns */,
                 Case{300 - GetSystemMetrics(SM_CXVSCROLL), 40, -1} /* on the bar */,
                 Case{-1, 40, -1}, Case{10, 197, 14}, Case{10, 198, -1}}) {
    EXPECT_EQ(s.list->ItemFromPoint(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
  RECT r = s.list->GetItemRect(6);
  EXPECT_EQ(r.top, 18 + 18);
  EXPECT_EQ(r.bottom, 18 + 36);
  EXPECT_EQ(r.left, 0);
  // The first column's text starts after the icon, the label margin and the padding.
  RECT name = s.list->GetSubItemRect(6, 0);
  EXPECT_EQ(name.left, 2 + 2 + 16 + 2 + 2);
  EXPECT_EQ(name.right, 150 - 2);
  RECT size = s.list->GetSubItemRect(6, 1);
  EXPECT_EQ(size.left, 152);
  EXPECT_EQ(size.right, 150 + 80 - 2);
  EXPECT_TRUE(IsRectEmpty(&(size = s.list->GetSubItemRect(6, 2))));
  EXPECT_TRUE(IsRectEmpty(&(size = s.list->GetSubItemRect(30, 0))));
}

// The vertical bar is shown (and takes its width from the client area) while the rows do not fit,
// and hidden again once they do.
TEST(Details, VerticalBarShownWhileRowsDoNotFit) {
  Shown s(30, 300, 198);
  HWND h = s.list->Handle_Get();
  auto barShown = [&] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    return GetScrollBarInfo(h, OBJID_VSCROLL, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  };
  auto clientWidth = [&] {
    RECT c;
    GetClientRect(h, &c);
    return static_cast<int>(c.right - c.left);
  };
  EXPECT_TRUE(barShown());
  EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(clientWidth(), 300 - GetSystemMetrics(SM_CXVSCROLL));
  RECT area{0, 0, 300, 198};
  MapWindowPoints(h, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  EXPECT_TRUE(testsupport::SaveScreenArea(area, L"details-vertical-bar.png"));
  while (s.list->Count_Get() > 5) s.list->RemoveAt(s.list->Count_Get() - 1);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(s.list->Style_Get() & WS_VSCROLL);
  EXPECT_EQ(clientWidth(), 300);
}

TEST(Details, LayoutScrollBarsAndTopIndex) {
  Shown s(100, 300, 198);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(s.list->Handle_Get(), SB_VERT, &info));
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_FALSE(s.list->Style_Get() & WS_HSCROLL);
  s.list->ScrollToRow(95);
  EXPECT_EQ(s.list->TopIndex, 90);
  while (s.list->Count_Get() > 93) s.list->RemoveAt(s.list->Count_Get() - 1);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(s.list->TopIndex, 83);  // pulled back by the layout
  s.list->Clear();
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(s.list->TopIndex, 0);
  EXPECT_FALSE(s.list->Style_Get() & WS_VSCROLL);
  // Columns wider than the client: the horizontal bar.
  s.list->Header->Items[1]->Width_Set(400);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(s.list->Style_Get() & WS_HSCROLL);
  s.list->OnHScroll(ScrollBottom);
  EXPECT_EQ(s.list->HorzOffset, 550 - 300);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(s.list->Header->GetBounds().left, -250);
}

TEST(Details, Keys) {
  struct Case {
    const char* name;
    int count, height, focus, top;
    WPARAM key;
    const char* mods;
    int focusAfter, topAfter;
  };
  const Case cases[] = {
      {"page down", 100, 198, 0, 0, VK_NEXT, "", 9, 0},
      {"page down again", 100, 198, 9, 0, VK_NEXT, "", 18, 9},
      {"page up", 100, 198, 18, 9, VK_PRIOR, "", 9, 9},
      {"page down with ctrl", 100, 198, 0, 0, VK_NEXT, "c", 0, 0},
      {"end", 100, 198, 3, 0, VK_END, "", 99, 90},
      {"home", 100, 198, 50, 45, VK_HOME, "", 0, 0},
      {"down at the end", 5, 198, 4, 0, VK_DOWN, "", 4, 0},
      {"up with shift moves alone", 100, 198, 5, 0, VK_UP, "s", 4, 0},
      {"17-pixel rows area: page is 1", 10, 35, 0, 0, VK_NEXT, "", 1, 1},
  };
  for (const Case& c : cases) {
    Shown s(c.count, 300, c.height);
    s.Activate();
    s.list->SetFocusedIndex(c.focus);
    s.list->ScrollToRow(c.top);
    for (int i : {c.focus, c.focus + 1 < c.count ? c.focus + 1 : 0, 2}) s.list->Select(s.list->GetAt(i));
    SetKeyDown(VK_CONTROL, std::string(c.mods).find('c') != std::string::npos);
    SetKeyDown(VK_SHIFT, std::string(c.mods).find('s') != std::string::npos);
    s.Key(c.key);
    EXPECT_EQ(s.list->FocusedIndex(), c.focusAfter) << c.name;
    EXPECT_EQ(s.list->TopIndex, c.topAfter) << c.name;
    if (std::string(c.mods) != "c") {
      EXPECT_EQ(s.list->Selection(), std::vector<int>{c.focusAfter}) << c.name;
    }
  }
}

TEST(Details, WheelOnlyWhenActiveAndHeaderOnlyInDetails) {
  Shown s(100, 300, 198);
  MouseArgs wheel;
  wheel.Delta = -1;
  s.form->SetFocus(true);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  s.list->OnMouseWheel(wheel);
  EXPECT_EQ(s.list->TopIndex, 0);
  EXPECT_FALSE(wheel.Handled);
  s.Activate();
  s.list->OnMouseWheel(wheel);
  EXPECT_EQ(s.list->TopIndex, 3);
  EXPECT_TRUE(wheel.Handled);
  EXPECT_TRUE(s.list->Header->IsVisible());
  s.list->ViewType_Set(ListViewNone);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(s.list->Header->IsVisible());
  EXPECT_EQ(s.list->ItemFromPoint(10, 40), -1);
}

class ColumnsCounter : public Details {
public:
  void OnColumnsChanged() override { ++changes; }
  int changes = 0;
};

TEST(Details, ColumnChangesReachTheList) {
  RefPtr<LogForm> form = ShowForm(300, 200);
  RefPtr<ColumnsCounter> list;
  list.Attach(new ColumnsCounter());
  list->Header->Items.Insert(0);
  list->Parent_Set(form);
  list->ViewType_Set(ListViewDetails);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  int before = list->changes;
  list->Header->Items[0]->Width_Set(120);
  list->Header->Items[0]->Width_Set(130);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(list->changes - before, 1);
}

TEST(Details, PaintsRowsSelectionFocusAndHeader) {
  int gdiBefore = GdiHandleMap::Count_Get();
  {
    Shown s(40, 320, 200);
    s.list->names = {L"Documents", L"a very long file name that does not fit the column.txt", L"notes.txt"};
    s.Activate();
    for (int i : {1, 3, 4}) s.list->Select(s.list->GetAt(i));
    s.list->SetFocusedIndex(4);
    s.list->SetFocusedIndex(6);
    EXPECT_TRUE(CaptureWindow(*s.list, L"list-details.png"));
    HDC screen = GetDC(s.list->Handle_Get());
    // Row 3 (selected, active) in the selection colour; row 6 focused but not selected.
    EXPECT_EQ(GetPixel(screen, 200, 18 + 3 * 18 + 9), s.list->Colors.GetBackColor(true, true));
    EXPECT_EQ(GetPixel(screen, 200, 18 + 6 * 18 + 9), s.list->Colors.GetBackColor(false, true));
    COLORREF outline = GetPixel(screen, 100, 18 + 6 * 18);
    EXPECT_TRUE(outline == RGB(0, 0, 0) || outline == RGB(255, 222, 173));
    ReleaseDC(s.list->Handle_Get(), screen);
    s.list->BeginItemLabelEdit(s.list->GetAt(2), L"notes.txt");
    EXPECT_TRUE(CaptureWindow(*s.list, L"list-details-editing.png"));
    s.list->EndLabelEdit(true);
  }
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdiBefore);
}

}  // namespace

namespace {

// What the window itself shows of one bar, and whether the list's own idea of it agrees.
struct BarState {
  bool shown;      // the window has the bar and draws it
  bool scrolls;    // its range is longer than its page
  bool agrees;     // the list's style says the same
};

BarState StateOf(Window& list, bool vertical) {
  HWND h = list.Handle_Get();
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  bool visible = GetScrollBarInfo(h, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &bar) &&
                 !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  DWORD bit = vertical ? WS_VSCROLL : WS_HSCROLL;
  bool styled = (GetWindowLongW(h, GWL_STYLE) & bit) != 0;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  bool scrolls = GetScrollInfo(h, vertical ? SB_VERT : SB_HORZ, &info) && static_cast<int>(info.nPage) <= info.nMax;
  return BarState{visible && styled, scrolls, ((list.Style_Get() & bit) != 0) == styled};
}

// The pixels the screen shows of a window, frame included.
std::vector<uint32_t> ScreenPixels(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return innerdock::ReadScreen(r);
}

}  // namespace

// The bars follow what the rows and columns need through any order of size, column and content
// changes, starting from a list laid out before it had a size (as a panel's list is).
TEST(Details, BarsFollowSizeColumnsAndRows) {
  RefPtr<LogForm> form = ShowForm(400, 300);
  RefPtr<Details> list;
  list.Attach(new Details());
  list->SetStyle(list->Style_Get() | WS_VISIBLE);
  list->SetExStyle(0);
  list->Header->Items.Insert(0)->Text_Set(L"Name");
  list->Header->Items.Insert(1)->Text_Set(L"Size");
  list->Header->Items[0]->Width_Set(150);
  list->Header->Items[1]->Width_Set(150);
  list->Parent_Set(form);
  list->ViewType_Set(ListViewDetails);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(StateOf(*list, true).agrees && StateOf(*list, false).agrees) << "laid out without a size";
  struct Step {
    const char* name;
    int width, height, count, sizeWidth;
    bool horz, vert;
  };
  // Columns 300 wide; rows of 18 under an 18-pixel header.
  const Step steps[] = {
      {"narrower than the columns by less than a bar", 295, 200, 0, 150, true, false},
      {"narrow, empty", 250, 200, 0, 150, true, false},
      {"wide", 380, 200, 0, 150, false, false},
      {"narrow again", 250, 200, 0, 150, true, false},
      {"shorter", 250, 150, 0, 150, true, false},
      {"rows that do not fit", 250, 200, 30, 150, true, true},
      {"wide with rows", 380, 200, 30, 150, false, true},
      {"narrower with rows", 330, 200, 30, 150, false, true},
      {"taller than the rows", 380, 290, 5, 150, false, false},
      {"rows back", 380, 290, 30, 150, false, true},
      {"a wider column", 380, 290, 30, 250, true, true},
      {"a narrower column", 380, 290, 30, 50, false, true},
      {"rows gone", 380, 290, 2, 50, false, false},
      {"narrow and short", 150, 60, 2, 150, true, true},
      {"wide and tall again", 380, 290, 2, 150, false, false},
  };
  for (const Step& step : steps) {
    list->SetBounds(0, 0, step.width, step.height);
    list->Header->Items[1]->Width_Set(step.sizeWidth);
    while (list->Count_Get() > step.count) list->RemoveAt(list->Count_Get() - 1);
    while (list->Count_Get() < step.count) list->Add();
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    // What the screen shows is what a full repaint of the window shows: the bars were drawn.
    std::vector<uint32_t> shown = ScreenPixels(list->Handle_Get());
    RedrawWindow(list->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_TRUE(shown == ScreenPixels(list->Handle_Get())) << step.name << ": the screen lags the window";
    for (bool vertical : {false, true}) {
      BarState s = StateOf(*list, vertical);
      bool want = vertical ? step.vert : step.horz;
      const char* which = vertical ? "vertical" : "horizontal";
      EXPECT_EQ(s.shown, want) << step.name << ": " << which;
      EXPECT_TRUE(s.agrees) << step.name << ": " << which;
      EXPECT_TRUE(s.scrolls || !want) << step.name << ": " << which;
    }
    // The bar reaches the right edge of the last column.
    list->OnHScroll(ScrollBottom);
    RECT c = list->GetClientRect();
    int reach = std::max(static_cast<int>(list->Header->ItemsWidth() - (c.right - c.left)), 0);
    EXPECT_EQ(list->HorzOffset, reach) << step.name;
    list->OnHScroll(ScrollTop);
  }
}
