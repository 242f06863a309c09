// The frame of a scrollable control painted as the system paints it, but into a DIB section: the
// geometry and the states come from GetScrollBarInfo, the parts from the scroll bar's theme (or the
// classic frame controls), and the finished frame reaches the window in one copy. The system still
// hit-tests, tracks and redraws a bar on its own when its position changes.
#include "controls/views/ScrollBarFrame.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "gui/draw/ControlPainters.h"
#include "gui/draw/BackBuffer.h"
#include "gui/draw/DC.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"

namespace {

// The parts of one bar, from its start: index of GetScrollBarInfo's rgstate.
enum BarPart { WholeBar = 0, StartArrow = 1, StartTrack = 2, Thumb = 3, EndTrack = 4, EndArrow = 5 };

bool Pressed(const SCROLLBARINFO& info, int part) { return (info.rgstate[part] & STATE_SYSTEM_PRESSED) != 0; }
bool Unavailable(const SCROLLBARINFO& info, int part) {
  return (info.rgstate[part] & STATE_SYSTEM_UNAVAILABLE) != 0 || (info.rgstate[WholeBar] & STATE_SYSTEM_UNAVAILABLE);
}

// SCRBS_* for a track or thumb part.
int PartState(const SCROLLBARINFO& info, int part, bool enabled) {
  if (!enabled || Unavailable(info, part)) return SCRBS_DISABLED;
  return Pressed(info, part) ? SCRBS_PRESSED : SCRBS_NORMAL;
}

// ABS_* for an arrow: the four states of each direction follow one another.
int ArrowState(const SCROLLBARINFO& info, int part, bool vertical, bool enabled) {
  int first = vertical ? (part == StartArrow ? ABS_UPNORMAL : ABS_DOWNNORMAL)
                       : (part == StartArrow ? ABS_LEFTNORMAL : ABS_RIGHTNORMAL);
  return first + PartState(info, part, enabled) - SCRBS_NORMAL;
}

HTHEME ScrollBarTheme() {
  ThemeDataList* list = ThemeDataList::Instance();
  ThemeWrapper* ux = ThemeWrapper::Instance();
  if (!list || !ux || !ux->DrawThemeBackground) return nullptr;
  return list->GetThemeHandle(ThemeScrollbar);
}

void DrawThemePart(HTHEME theme, DC& dc, int part, int state, const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  ThemeWrapper::Instance()->DrawThemeBackground(theme, dc.Handle_Get(), part, state, &rect, nullptr);
}

// The classic track: the system's scroll-bar brush, a checker of face and highlight when the
// highlight is the window colour (a plain track would then look like the window); a pressed page
// is drawn inverted.
void DrawClassicTrack(DC& dc, const RECT& rect, bool pressed) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (GetSysColor(COLOR_3DHILIGHT) == GetSysColor(COLOR_WINDOW)) {
    dc.FillHatch(pressed ? ~GetSysColor(COLOR_3DFACE) & 0xFFFFFF : GetSysColor(COLOR_3DFACE),
                 pressed ? ~GetSysColor(COLOR_3DHILIGHT) & 0xFFFFFF : GetSysColor(COLOR_3DHILIGHT), true, rect);
  } else {
    COLORREF colour = GetSysColor(COLOR_SCROLLBAR);
    dc.FillSolidRect(rect, pressed ? ~colour & 0xFFFFFF : colour);
  }
}

}  // namespace

void ScrollBarFrame::DrawBar(DC& dc, const SCROLLBARINFO& info, const POINT& origin, bool vertical,
                             bool windowEnabled) {
  if (info.rgstate[WholeBar] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) return;
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -origin.x, -origin.y);
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  int start = vertical ? bar.top : bar.left;
  int end = vertical ? bar.bottom : bar.right;
  // A span along the bar as a rectangle across its whole width.
  auto span = [&](int from, int to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
  };
  // The arrows are as long as the bar is wide, or share a bar too short for both. (Wine reports the
  // thumb's length in dxyLineButton.)
  int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  if (2 * arrow > end - start) arrow = (end - start) / 2;
  bool thumb = info.xyThumbBottom > info.xyThumbTop;
  RECT startArrow = span(start, start + arrow), endArrow = span(end - arrow, end);
  RECT startTrack = span(start + arrow, thumb ? start + info.xyThumbTop : end - arrow);
  RECT endTrack = span(thumb ? start + info.xyThumbBottom : end - arrow, end - arrow);
  RECT thumbRect = span(start + info.xyThumbTop, start + info.xyThumbBottom);

  HTHEME theme = ScrollBarTheme();
  if (theme) {
    DrawThemePart(theme, dc, SBP_ARROWBTN, ArrowState(info, StartArrow, vertical, windowEnabled), startArrow);
    DrawThemePart(theme, dc, SBP_ARROWBTN, ArrowState(info, EndArrow, vertical, windowEnabled), endArrow);
    DrawThemePart(theme, dc, vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ,
                  PartState(info, StartTrack, windowEnabled), startTrack);
    if (!thumb) return;
    DrawThemePart(theme, dc, vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ,
                  PartState(info, EndTrack, windowEnabled), endTrack);
    int thumbState = PartState(info, Thumb, windowEnabled);
    DrawThemePart(theme, dc, vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, thumbState, thumbRect);
    // The gripper only on a thumb long enough to hold it.
    int gripperPart = vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ;
    SIZE gripper{};
    ThemeWrapper* ux = ThemeWrapper::Instance();
    if (ux->GetThemePartSize &&
        ux->GetThemePartSize(theme, dc.Handle_Get(), gripperPart, thumbState, nullptr, TS_DRAW, &gripper) >= 0 &&
        (vertical ? gripper.cy : gripper.cx) <= info.xyThumbBottom - info.xyThumbTop)
      DrawThemePart(theme, dc, gripperPart, thumbState, thumbRect);
    return;
  }

  bool barOff = !windowEnabled || (info.rgstate[WholeBar] & STATE_SYSTEM_UNAVAILABLE);
  auto arrowFlags = [&](int part, UINT direction) {
    return direction | (Pressed(info, part) ? DFCS_PUSHED | DFCS_FLAT : 0) |
           (barOff || Unavailable(info, part) ? DFCS_INACTIVE : 0);
  };
  DrawFrameControlEx(dc, startArrow, DFC_SCROLL, arrowFlags(StartArrow, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT),
                     RGB(0, 0, 0));
  DrawFrameControlEx(dc, endArrow, DFC_SCROLL, arrowFlags(EndArrow, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT),
                     RGB(0, 0, 0));
  DrawClassicTrack(dc, startTrack, Pressed(info, StartTrack));
  if (!thumb) return;
  DrawClassicTrack(dc, endTrack, Pressed(info, EndTrack));
  RECT edge = thumbRect;
  DrawEdge(dc.Handle_Get(), &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void ScrollBarFrame::Draw(HWND window, DC& dc) {
  DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  RECT windowRect;
  GetWindowRect(window, &windowRect);
  POINT origin{windowRect.left, windowRect.top};
  RECT rect{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
  if (style & WS_BORDER) {
    DrawPolyline(dc, GetSysColor(COLOR_WINDOWFRAME),
                 {{0, 0}, {rect.right - 1, 0}, {rect.right - 1, rect.bottom - 1}, {0, rect.bottom - 1}, {0, 0}});
    InflateRect(&rect, -1, -1);
  }
  if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc.Handle_Get(), &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  else if (exStyle & WS_EX_STATICEDGE) DrawEdge(dc.Handle_Get(), &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);

  bool enabled = (style & WS_DISABLED) == 0;
  SCROLLBARINFO vertical{}, horizontal{};
  vertical.cbSize = horizontal.cbSize = sizeof(SCROLLBARINFO);
  bool hasVertical = (style & WS_VSCROLL) && GetScrollBarInfo(window, OBJID_VSCROLL, &vertical);
  bool hasHorizontal = (style & WS_HSCROLL) && GetScrollBarInfo(window, OBJID_HSCROLL, &horizontal);
  if (hasVertical) DrawBar(dc, vertical, origin, true, enabled);
  if (hasHorizontal) DrawBar(dc, horizontal, origin, false, enabled);
  if (!hasVertical || !hasHorizontal) return;
  // The corner that neither bar covers (Wine's bars reach one pixel into it).
  RECT box{horizontal.rcScrollBar.right, vertical.rcScrollBar.bottom, vertical.rcScrollBar.right,
           horizontal.rcScrollBar.bottom};
  OffsetRect(&box, -origin.x, -origin.y);
  if (box.right > box.left && box.bottom > box.top) dc.FillSolidRect(box, GetSysColor(COLOR_BTNFACE));
}

bool ScrollBarFrame::Paint(HWND window, HRGN update) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  if (!(style & WS_CHILD) || (style & (WS_DLGFRAME | WS_THICKFRAME)) ||
      (exStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR)))
    return false;
  RECT windowRect, client;
  GetWindowRect(window, &windowRect);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -windowRect.left, -windowRect.top);
  int width = windowRect.right - windowRect.left, height = windowRect.bottom - windowRect.top;
  // Without a frame or a shown bar there is nothing to draw, and no window DC to fetch.
  RECT whole{0, 0, width, height};
  if (width <= 0 || height <= 0 || EqualRect(&client, &whole)) return true;

  DcEx target(window, DCX_WINDOW | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0));
  if (!target.Handle_Get()) return true;
  // The update region is in screen coordinates; the window DC's start at the window's corner.
  if (update > reinterpret_cast<HRGN>(1)) {
    SelectClipRgn(target.Handle_Get(), update);
    OffsetClipRgn(target.Handle_Get(), -windowRect.left, -windowRect.top);
  }
  ExcludeClipRect(target.Handle_Get(), client.left, client.top, client.right, client.bottom);
  BackBuffer buffer(&target, width, height);
  MemoryDC* memory = buffer.Dc_Get();
  if (!memory) {
    Draw(window, target);
    return true;
  }
  Draw(window, *memory);
  target.BitBlt(*memory, 0, 0, width, height, 0, 0, SRCCOPY);
  return true;
}
