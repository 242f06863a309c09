// The frame of a scrollable control painted through one back buffer: the bars are drawn where the
// system places them and look as the system's own paint of the same window.
#include <functional>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "controls/views/ScrollableCtrl.h"
#include "controls/views/UserReport.h"
#include "gui/draw/ThemeData.h"
#include "support/Screenshot.h"

using namespace listtest;
using namespace wintest;

namespace {

const COLORREF Marker = RGB(255, 0, 255);

class FramedCtrl : public ScrollableCtrl {
public:
  FramedCtrl() {
    SetStyle(WS_CHILD | WS_VISIBLE);
    SetExStyle(WS_EX_CLIENTEDGE);
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_NCPAINT) ++ncPaints;
    return ScrollableCtrl::WndProc(msg, wParam, lParam);
  }
  void Paint(DC& dc, const RECT& update) override { dc.FillSolidRect(update, RGB(255, 255, 255)); }
  int ncPaints = 0;
};

// A control with the bars asked for, on the shared form.
RefPtr<FramedCtrl> ShowFramed(bool vertical, bool horizontal, DWORD exStyle = WS_EX_CLIENTEDGE, DWORD border = 0) {
  RefPtr<LogForm> form = ShowForm(320, 220);
  RefPtr<FramedCtrl> ctrl;
  ctrl.Attach(new FramedCtrl());
  ctrl->SetExStyle(exStyle);
  ctrl->SetStyle(ctrl->Style_Get() | border);
  ctrl->Parent_Set(form);
  ctrl->SetBounds(10, 10, 310, 210);
  ctrl->VScroll.SetVisible(vertical);
  ctrl->HScroll.SetVisible(horizontal);
  return ctrl;
}

// The pixels of a whole window, as its window DC reads them.
struct WindowPixels {
  explicit WindowPixels(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    DcEx dc(window, DCX_WINDOW | DCX_CACHE);
    width = r.right - r.left;
    height = r.bottom - r.top;
    if (shot.Create(&dc, width, height)) shot.BitBlt(dc, 0, 0, width, height, 0, 0, SRCCOPY);
  }
  COLORREF At(int x, int y) const {
    const unsigned char* p = shot.Bits_Get() + y * shot.Stride_Get() + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
  void Save(const std::wstring& name) {
    testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)), name);
  }
  DibMemDc shot;
  int width = 0, height = 0;
};

// Covers the whole window with the marker colour, so that what a paint leaves out shows.
void Mark(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  DcEx dc(window, DCX_WINDOW | DCX_CACHE);
  dc.FillSolidRect(RECT{0, 0, r.right - r.left, r.bottom - r.top}, Marker);
}

// Our paint of the frame, through the window's own WM_NCPAINT.
WindowPixels PaintOurs(HWND window) {
  Mark(window);
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  return WindowPixels(window);
}

// The system's paint of the same frame.
WindowPixels PaintSystems(HWND window) {
  Mark(window);
  DefWindowProcW(window, WM_NCPAINT, 1, 0);
  return WindowPixels(window);
}

// Where the two paints differ outside the client area and the rectangles left out (window
// coordinates), as "x,y" of the first few.
std::vector<std::string> Differences(HWND window, const WindowPixels& a, const WindowPixels& b,
                                     const std::vector<RECT>& leftOut = {}) {
  RECT wr, client;
  GetWindowRect(window, &wr);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -wr.left, -wr.top);
  std::vector<std::string> out;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      POINT p{x, y};
      if (PtInRect(&client, p) || a.At(x, y) == b.At(x, y)) continue;
      bool skipped = false;
      for (const RECT& r : leftOut) skipped = skipped || PtInRect(&r, p);
      if (skipped) continue;
      if (out.size() < 8) out.push_back(std::to_string(x) + "," + std::to_string(y));
      else out.back() = "...";
    }
  return out;
}

// Probe points in the middle of each part of a shown bar, in window coordinates.
std::vector<POINT> BarProbes(HWND window, LONG object) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  if (!GetScrollBarInfo(window, object, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return {};
  RECT wr;
  GetWindowRect(window, &wr);
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -wr.left, -wr.top);
  bool vertical = object == OBJID_VSCROLL;
  int across = vertical ? (bar.left + bar.right) / 2 : (bar.top + bar.bottom) / 2;
  int start = vertical ? bar.top : bar.left, end = vertical ? bar.bottom : bar.right;
  int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  std::vector<int> along{start + arrow / 2, end - arrow / 2 - 1};
  if (info.xyThumbBottom > info.xyThumbTop) along.push_back(start + (info.xyThumbTop + info.xyThumbBottom) / 2);
  std::vector<POINT> out;
  for (int a : along) out.push_back(vertical ? POINT{across, a} : POINT{a, across});
  return out;
}

// The arrows of a shown bar, in window coordinates.
std::vector<RECT> ArrowRects(HWND window, LONG object) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  if (!GetScrollBarInfo(window, object, &info)) return {};
  RECT wr;
  GetWindowRect(window, &wr);
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -wr.left, -wr.top);
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  if (object == OBJID_VSCROLL)
    return {{bar.left, bar.top, bar.right, bar.top + arrow}, {bar.left, bar.bottom - arrow, bar.right, bar.bottom}};
  return {{bar.left, bar.top, bar.left + arrow, bar.bottom}, {bar.right - arrow, bar.top, bar.right, bar.bottom}};
}

struct Case {
  const char* name;
  bool vertical, horizontal;
  std::function<void(FramedCtrl&)> setUp;
  // Wine's themed paint draws the arrows of a disabled bar as enabled ones; ours follows the
  // state that GetScrollBarInfo reports, as the system's paint does on Windows.
  bool verticalArrowsDisabled = false;
  DWORD exStyle = WS_EX_CLIENTEDGE;
  DWORD border = 0;
};

const Case Cases[] = {
    {"start", true, true,
     [](FramedCtrl& c) {
       c.VScroll.SetScrollInfo(20, 99, 0);
       c.HScroll.SetScrollInfo(100, 399, 0);
     }},
    {"middle", true, true,
     [](FramedCtrl& c) {
       c.VScroll.SetScrollInfo(20, 99, 40);
       c.HScroll.SetScrollInfo(100, 399, 150);
     }},
    {"disabled", true, true,
     [](FramedCtrl& c) {
       c.VScroll.SetScrollInfo(20, 99, 40);
       c.HScroll.SetScrollInfo(100, 399, 150);
       EnableScrollBar(c.Handle_Get(), SB_VERT, ESB_DISABLE_BOTH);
     },
     true},
    {"window-disabled", true, true,
     [](FramedCtrl& c) {
       c.VScroll.SetScrollInfo(20, 99, 40);
       c.HScroll.SetScrollInfo(100, 399, 150);
       EnableWindow(c.Handle_Get(), FALSE);
     }},
    {"shortest-thumb", true, true,
     [](FramedCtrl& c) {
       c.VScroll.SetScrollInfo(1, 99999, 50000);
       c.HScroll.SetScrollInfo(1, 99999, 0);
     }},
    {"vertical", true, false, [](FramedCtrl& c) { c.VScroll.SetScrollInfo(20, 99, 79); }},
    {"none", false, false, [](FramedCtrl&) {}},
    {"thin-border", true, true, [](FramedCtrl& c) { c.VScroll.SetScrollInfo(20, 99, 40); }, false, 0, WS_BORDER},
    {"static-edge", true, true, [](FramedCtrl& c) { c.VScroll.SetScrollInfo(20, 99, 40); }, false,
     WS_EX_STATICEDGE},
    {"no-edge", true, true, [](FramedCtrl& c) { c.VScroll.SetScrollInfo(20, 99, 40); }, false, 0},
    {"bare", false, false, [](FramedCtrl&) {}, false, 0},
};

// Paints the case's frame our way, checks that each part of a shown bar was drawn and, unless
// classic, that the system's paint of the same window is the same.
void CheckAgainstSystem(const Case& k, bool classic) {
  RefPtr<FramedCtrl> ctrl = ShowFramed(k.vertical, k.horizontal, k.exStyle, k.border);
  k.setUp(*ctrl);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HWND h = ctrl->Handle_Get();

  int before = ctrl->ncPaints;
  WindowPixels ours = PaintOurs(h);
  EXPECT_GT(ctrl->ncPaints, before);
  std::vector<POINT> probes = BarProbes(h, OBJID_VSCROLL);
  for (POINT p : BarProbes(h, OBJID_HSCROLL)) probes.push_back(p);
  EXPECT_EQ(probes.empty(), !k.vertical && !k.horizontal);
  for (POINT p : probes) EXPECT_NE(ours.At(p.x, p.y), Marker) << p.x << "," << p.y;
  // The edge's corners.
  if (k.exStyle || k.border) {
    EXPECT_NE(ours.At(0, 0), Marker);
    EXPECT_NE(ours.At(ours.width - 1, ours.height - 1), Marker);
  }

  std::wstring name = std::wstring(L"scrollframe-") + (classic ? L"classic-" : L"") +
                     std::wstring(k.name, k.name + strlen(k.name));
  ours.Save(name + L"-ours.png");
  if (classic) return;
  WindowPixels systems = PaintSystems(h);
  systems.Save(name + L"-system.png");
  std::vector<RECT> leftOut;
  if (k.verticalArrowsDisabled) leftOut = ArrowRects(h, OBJID_VSCROLL);
  std::vector<std::string> diff = Differences(h, ours, systems, leftOut);
  std::string listed;
  for (const std::string& d : diff) listed += d + " ";
  EXPECT_TRUE(diff.empty()) << "pixels that differ: " << listed;
}

TEST(ScrollBarFrame, DrawsTheBarsAsTheSystemDoes) {
  for (const Case& k : Cases) {
    SCOPED_TRACE(k.name);
    CheckAgainstSystem(k, false);
  }
}

// Without a theme the bars are the frame controls of the classic look. Wine's own paint of a
// window's bars stays themed even for a window whose theme is turned off, so there is no classic
// paint of the system's to compare with.
TEST(ScrollBarFrame, DrawsTheClassicBars) {
  ThemeData* theme = ThemeDataList::Instance()->Find(ThemeScrollbar);
  ASSERT_TRUE(theme);
  struct Reopen {
    ThemeData* theme;
    ~Reopen() { theme->Open(); }
  } reopen{theme};
  theme->Close();
  for (const Case& k : Cases) {
    SCOPED_TRACE(k.name);
    CheckAgainstSystem(k, true);
  }
}

// After a resize the bars are drawn in their new places, and the paint covers only the part of the
// frame that the update asks for.
TEST(ScrollBarFrame, FollowsAResizeAndTheUpdateRegion) {
  RefPtr<FramedCtrl> ctrl = ShowFramed(true, true);
  ctrl->VScroll.SetScrollInfo(20, 99, 40);
  ctrl->HScroll.SetScrollInfo(100, 399, 150);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HWND h = ctrl->Handle_Get();

  ctrl->SetBounds(10, 10, 210, 150);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  WindowPixels resized(h);
  WindowPixels systems = PaintSystems(h);
  std::vector<std::string> diff = Differences(h, resized, systems);
  EXPECT_TRUE(diff.empty()) << "first: " << (diff.empty() ? "" : diff[0]);
  resized.Save(L"scrollframe-resized.png");

  // Only the vertical bar's part of the frame is asked for: the horizontal bar keeps the marker.
  Mark(h);
  SCROLLBARINFO v{};
  v.cbSize = sizeof(v);
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &v));
  HRGN update = CreateRectRgnIndirect(&v.rcScrollBar);
  SendMessageW(h, WM_NCPAINT, reinterpret_cast<WPARAM>(update), 0);
  DeleteObject(update);
  WindowPixels part(h);
  std::vector<POINT> inside = BarProbes(h, OBJID_VSCROLL), outside = BarProbes(h, OBJID_HSCROLL);
  ASSERT_FALSE(inside.empty());
  ASSERT_FALSE(outside.empty());
  for (POINT p : inside) EXPECT_NE(part.At(p.x, p.y), Marker) << p.x << "," << p.y;
  for (POINT p : outside) EXPECT_EQ(part.At(p.x, p.y), Marker) << p.x << "," << p.y;
}

}  // namespace

namespace {

// A details list as a panel shows it: columns wider than the list and more rows than fit, so
// both bars show; at the start and scrolled both ways.
TEST(ScrollBarFrame, ADetailsListLooksAsTheSystemPaintsIt) {
  ShownList<TextList<UserReport>> s(ListViewDetails, 100, 200, 150);
  HWND h = s.list->Handle_Get();
  DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  ASSERT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL));
  for (const wchar_t* step : {L"start", L"middle"}) {
    SCOPED_TRACE(step[0] == L's' ? "start" : "middle");
    if (step[0] == L'm') {
      s.list->ScrollToRow(50);
      SendMessageW(h, WM_HSCROLL, SB_PAGEDOWN, 0);
      ASSERT_TRUE(testsupport::PumpUntilIdle());
    }
    WindowPixels ours = PaintOurs(h);
    WindowPixels systems = PaintSystems(h);
    ours.Save(std::wstring(L"scrollframe-details-") + step + L"-ours.png");
    systems.Save(std::wstring(L"scrollframe-details-") + step + L"-system.png");
    std::vector<std::string> diff = Differences(h, ours, systems);
    EXPECT_TRUE(diff.empty()) << "first: " << (diff.empty() ? "" : diff[0]);
  }
}

}  // namespace
