// The classic drawings of the control parts: GDI lines, fills and DrawFrameControl in system
// colours, the look of Windows 2000 that every part falls back to without visual styles.
#include "gui/draw/ControlPainters.h"

#include <algorithm>

#include "gui/draw/Pen.h"

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

}  // namespace

// Joins the points with one-pixel-apart GDI lines. LineTo leaves out its end pixel, so the last
// point stays unpainted: {0,0},{3,0} paints x 0 to 2. Callers here pass an end one past the last
// pixel wanted.
void DrawPolyline(DC& dc, COLORREF colour, std::initializer_list<POINT> points) {
  HDC hdc = dc.Handle_Get();
  // An empty list must leave here, because the first point is read without a further test.
  if (!hdc || points.size() == 0) return;
  Pen pen(colour);
  // Declared after the pen, so it is destroyed before the pen it refers to.
  DcSelection selection(dc, &pen);
  const POINT* p = points.begin();
  MoveToEx(hdc, p->x, p->y, nullptr);
  for (++p; p != points.end(); ++p) LineTo(hdc, p->x, p->y);
}

// Draws a one-pixel bevel just inside r, lit from the top left when raised and with the two
// colours swapped when sunken.
void Draw3dFrame(DC& dc, const RECT& r, bool raised) {
  COLORREF first = raised ? Sys(COLOR_BTNHIGHLIGHT) : Sys(COLOR_BTNSHADOW);
  COLORREF second = raised ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNHIGHLIGHT);
  DrawPolyline(dc, first, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}});
  // Drawn second, so it takes the top right corner: in a 10 x 10 rect at 0,0 both lines cover
  // (9,0) and this colour stays. The bottom left pixel keeps the first colour.
  DrawPolyline(dc, second, {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
}

// The colour counts only for the check mark, which is drawn by hand; other types and states go to
// the system call with its own colours.
bool DrawFrameControlEx(DC& dc, const RECT& rect, UINT type, UINT state, COLORREF colour) {
  if (!dc.Handle_Get()) return false;
  if (type == DFC_MENU && state == DFCS_MENUCHECK) {
    int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // Start and end row of each column, relative to cy. The end is exclusive, so {-1, 2} paints
    // three pixels, cy - 1 to cy + 1. The mark is 7 x 7 pixels whatever the size of rect, and is
    // not clipped to it.
    static const int columns[7][2] = {{-1, 2}, {0, 3}, {1, 4}, {0, 3}, {-1, 2}, {-2, 1}, {-3, 0}};
    for (int i = 0; i < 7; ++i) {
      int x = cx - 3 + i;
      DrawPolyline(dc, colour, {{x, cy + columns[i][0]}, {x, cy + columns[i][1]}});
    }
    return true;
  }
  // The system call takes a non-const RECT, so it gets a copy.
  RECT copy = rect;
  return DrawFrameControl(dc.Handle_Get(), &copy, type, state) != FALSE;
}

void MenuPainter::DrawItemBackground(DC& dc, const RECT& rect, int part, int state) {
  if (part != 1) return;
  dc.FillSolidRect(rect, state == 2 ? SelectionBlue : Sys(COLOR_MENU));
}

// State 2 is the selected item, whose text must stand out from the SelectionBlue background.
void MenuPainter::DrawItemText(DC& dc, const wchar_t* text, Font* font, const RECT& r, int state, bool enabled) {
  if (enabled) {
    dc.DrawText(text, -1, r, state == 2 ? Sys(COLOR_WINDOW) : Sys(COLOR_MENUTEXT), DT_VCENTER, 0, font);
  } else if (state == 2) {
    dc.DrawText(text, -1, r, Sys(COLOR_BTNSHADOW), DT_VCENTER, 0, font);
  } else {
    // Disabled text looks engraved: a light copy one pixel right and down, then the dark copy over
    // it. In the other order the light copy would cover the dark strokes.
    dc.DrawText(text, -1, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, Sys(COLOR_BTNHIGHLIGHT), DT_VCENTER, 0, font);
    dc.DrawText(text, -1, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, Sys(COLOR_BTNSHADOW), DT_VCENTER, 0, font);
  }
}

void MenuPainter::DrawCheckMark(DC& dc, const RECT& rect, int state) {
  DrawFrameControlEx(dc, rect, DFC_MENU, DFCS_MENUCHECK, state == 2 ? Sys(COLOR_WINDOW) : Sys(COLOR_WINDOWTEXT));
}

// The face is filled before the part is chosen, so an unknown part still clears its rect. States
// 3, 5 and 6 are drawn sunken; state 1 is flat, without a frame.
void ToolbarPainter::DrawPart(DC& dc, const RECT& r, int part, int state) {
  if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;
  dc.FillSolidRect(r, Sys(COLOR_BTNFACE));
  bool sunken = state == 3 || state == 5 || state == 6;
  switch (part) {
    case 1: {
      if (state == 1) return;
      Draw3dFrame(dc, r, !sunken);
      RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      // State 5 also gets a hatch inside the frame. A button of four pixels or less in either
      // direction has no inside left to fill.
      if (state == 5 && inner.right > inner.left && inner.bottom > inner.top)
        dc.FillHatch(Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT), true, inner);
      return;
    }
    case 5: {
      int x = (r.left + r.right) / 2;
      // A dark column with a light one to its right forms a groove. The clamps keep the two apart
      // at the origin: with x = 0 they land on 0 and 1.
      DrawPolyline(dc, Sys(COLOR_BTNSHADOW), {{std::max(x - 1, 0), r.top + 2}, {std::max(x - 1, 0), r.bottom - 2}});
      DrawPolyline(dc, Sys(COLOR_BTNHIGHLIGHT), {{std::max(x, 1), r.top + 2}, {std::max(x, 1), r.bottom - 2}});
      return;
    }
    case 6: {
      int y = (r.top + r.bottom) / 2;
      DrawPolyline(dc, Sys(COLOR_BTNSHADOW), {{r.left + 2, std::max(y - 1, 0)}, {r.right - 2, std::max(y - 1, 0)}});
      DrawPolyline(dc, Sys(COLOR_BTNHIGHLIGHT), {{r.left + 2, std::max(y, 1)}, {r.right - 2, std::max(y, 1)}});
      return;
    }
    case 4: {
      RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      if (state != 1) {
        Draw3dFrame(dc, r, !sunken);
        // Only the arrow moves with the press; the frame was already drawn from r.
        if (sunken) OffsetRect(&inner, 1, 1);
      }
      int cx = (inner.left + inner.right) / 2, cy = (inner.top + inner.bottom) / 2;
      COLORREF ink = Sys(COLOR_WINDOWTEXT);
      // Three rows of 5, 3 and 1 pixels, centred on cx, make an arrow pointing down.
      DrawPolyline(dc, ink, {{cx - 2, cy - 1}, {cx + 3, cy - 1}});
      DrawPolyline(dc, ink, {{cx - 1, cy}, {cx + 2, cy}});
      DrawPolyline(dc, ink, {{cx, cy + 1}, {cx + 1, cy + 1}});
      return;
    }
    default:
      return;
  }
}

void ListViewPainter::DrawItemBackground(DC& dc, const RECT& rect, int part, int state) {
  if (part != 1) return;
  // Other states paint nothing and leave the background as it was.
  if (state == 1) dc.FillSolidRect(rect, Sys(COLOR_WINDOW));
  else if (state == 3) dc.FillSolidRect(rect, SelectionBlue);
  else if (state == 5) dc.FillSolidRect(rect, InactiveSelectionGrey);
}

void RebarPainter::DrawPart(DC& dc, const RECT& r, int part, int) {
  if (part != 1 && part != 2) return;
  dc.FillSolidRect(r, Sys(COLOR_BTNFACE));
  COLORREF light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
  int l = r.left, t = r.top, rr = r.right, b = r.bottom;
  // Part 1 is an upright grip three pixels wide, columns l + 2 to l + 4; part 2 is the same raised
  // bar lying flat, rows t + 2 to t + 4.
  if (part == 1) {
    DrawPolyline(dc, light, {{l + 2, t + 2}, {l + 2, b - 3}});
    DrawPolyline(dc, light, {{l + 2, t + 2}, {l + 4, t + 2}});
    DrawPolyline(dc, shadow, {{l + 4, t + 2}, {l + 4, b - 2}});
    DrawPolyline(dc, shadow, {{l + 2, b - 3}, {l + 4, b - 3}});
  } else {
    DrawPolyline(dc, light, {{l + 2, t + 2}, {rr - 3, t + 2}});
    DrawPolyline(dc, light, {{l + 2, t + 2}, {l + 2, t + 4}});
    DrawPolyline(dc, shadow, {{l + 2, t + 4}, {rr - 2, t + 4}});
    DrawPolyline(dc, shadow, {{rr - 3, t + 2}, {rr - 3, t + 4}});
  }
}

// Draws a framed minus, and state 1 adds the upright stroke that makes it a plus. For a 10 x 10
// rect at 0,0 the bar is row 4, x 2 to 6, and the stroke is column 4, y 2 to 6.
void TreeViewPainter::DrawGlyph(DC& dc, const RECT& r, int state, COLORREF colour) {
  Pen pen(colour);
  dc.DrawFrame(r.left, r.top, r.right - 1, r.bottom - 1, pen);
  int y = (r.top + r.bottom) / 2 - 1;
  DrawPolyline(dc, colour, {{r.left + 2, y}, {r.right - 3, y}});
  if (state == 1) {
    int x = (r.left + r.right) / 2 - 1;
    DrawPolyline(dc, colour, {{x, r.top + 2}, {x, r.bottom - 3}});
  }
}

// Two nested black frames give a thicker border. The inside is not filled, so the caller's
// background shows through.
void TreeViewPainter::DrawCheckBox(DC& dc, const RECT& r, bool checked) {
  Pen black(RGB(0, 0, 0));
  dc.DrawFrame(r.left, r.top, r.right, r.bottom, black);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  dc.DrawFrame(inner.left, inner.top, inner.right, inner.bottom, black);
  if (checked) DrawFrameControlEx(dc, inner, DFC_MENU, DFCS_MENUCHECK, RGB(0, 0, 0));
}

// Draws a tab with cut upper corners and no bottom edge, leaving it open below. side picks which
// edges are lit; an unknown side leaves just the face.
void TabCtrlPainter::DrawTabItem(DC& dc, const RECT& r, int part, int, int side) {
  if (part != 4) return;
  if (r.right > r.left && r.bottom > r.top) dc.FillSolidRect(r, Sys(COLOR_BTNFACE));
  COLORREF light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW), dark = Sys(COLOR_3DDKSHADOW);
  int l = r.left, t = r.top, rr = r.right, b = r.bottom;
  switch (side) {
    case 2:
      // The corner is cut by a diagonal: with l = t = 0 the line passes (0,2), (1,1) and (2,0).
      DrawPolyline(dc, light, {{l, b - 1}, {l, t + 2}, {l + 2, t}, {rr - 2, t}});
      DrawPolyline(dc, shadow, {{rr - 2, b - 1}, {rr - 2, t + 1}});
      DrawPolyline(dc, dark, {{rr - 1, b - 1}, {rr - 1, t + 2}, {rr - 3, t}});
      break;
    case 3:
    case 4:
      DrawPolyline(dc, light, {{l, b - 1}, {l, t + 2}, {l + 2, t}});
      DrawPolyline(dc, dark, {{l + 2, t}, {rr - 3, t}, {rr - 1, t + 2}, {rr - 1, b}});
      DrawPolyline(dc, shadow, {{l + 2, t + 1}, {rr - 3, t + 1}, {rr - 2, t + 2}, {rr - 2, b}});
      break;
    case 1:
      // Here the shading is turned round: dark on the left, light along the top and right.
      DrawPolyline(dc, dark, {{l, b - 1}, {l, t + 3}, {l + 2, t + 1}});
      DrawPolyline(dc, shadow, {{l + 1, b - 1}, {l + 1, t + 3}, {l, t + 2}, {l + 2, t}});
      DrawPolyline(dc, light, {{l + 2, t}, {rr - 3, t}, {rr - 1, t + 2}, {rr - 1, b}});
      break;
    default:
      break;
  }
}

// States come in fours: up, down, left, right, with anything outside 5 to 16 taken as up. The
// third of each four is pressed, so 11 is a pressed left arrow.
void ScrollBarPainter::DrawArrow(DC& dc, const RECT& rect, int, int state) {
  UINT flags = DFCS_SCROLLUP;
  if (state >= 5 && state <= 8) flags = DFCS_SCROLLDOWN;
  else if (state >= 9 && state <= 12) flags = DFCS_SCROLLLEFT;
  else if (state >= 13 && state <= 16) flags = DFCS_SCROLLRIGHT;
  if (state == 3 || state == 7 || state == 11 || state == 15) flags |= DFCS_PUSHED;
  DrawFrameControlEx(dc, rect, DFC_SCROLL, flags, RGB(0, 0, 0));
}

void ButtonPainter::DrawPart(DC& dc, const RECT& rect, int part, int state) {
  if (part != 1) return;
  DrawFrameControlEx(dc, rect, DFC_BUTTON, DFCS_BUTTONPUSH | (state == 3 ? DFCS_PUSHED : 0), RGB(0, 0, 0));
}

// Each pane is a sunken frame set one pixel in from its rect, dark at the left and top, light at
// the bottom and right.
void StatusBarPainter::DrawPanes(DC& dc, const RECT&, const RECT* panes, int count) {
  Pen face(Sys(COLOR_BTNFACE));
  for (int i = 0; i < count; ++i) {
    const RECT& p = panes[i];
    dc.DrawRectangle(p.left, p.top, p.right, p.bottom, face);
    DrawPolyline(dc, Sys(COLOR_BTNSHADOW), {{p.left + 1, p.bottom - 3}, {p.left + 1, p.top + 1}, {p.right - 2, p.top + 1}});
    DrawPolyline(dc, Sys(COLOR_BTNHIGHLIGHT),
                 {{p.left + 1, p.bottom - 2}, {p.right - 2, p.bottom - 2}, {p.right - 2, p.top + 2}});
    // Starts inside the frame, and its exclusive right and bottom edges stop short of the light
    // lines.
    dc.FillSolidRect(RECT{p.left + 2, p.top + 2, p.right - 2, p.bottom - 2}, Sys(COLOR_BTNFACE));
  }
}

// The grip fills a square as wide as r is high, set against the right edge; r.left is not used.
void StatusBarPainter::DrawGripper(DC& dc, const RECT& r, int part) {
  if (part != 3) return;
  int R = r.right, T = r.top, B = r.bottom, H = B - T;
  // Leaving out 4 and 8 makes gaps between three ridges, each one light line followed by two dark
  // ones.
  static const int steps[] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
  for (int i = 0; i < 9; ++i) {
    int k = steps[i];
    COLORREF c = i % 3 == 0 ? Sys(COLOR_BTNHIGHLIGHT) : Sys(COLOR_BTNSHADOW);
    // Both ends move with k, so the line keeps 45 degrees and shortens towards the corner: with H
    // = 16 it has 14 pixels for k = 1 and 4 for k = 11.
    DrawPolyline(dc, c, {{R - H + k, B - 2}, {R - 1, T + k - 1}});
  }
  DrawPolyline(dc, Sys(COLOR_BTNFACE), {{R - H + 1, B - 1}, {R - 1, B - 1}});
  DrawPolyline(dc, Sys(COLOR_BTNFACE), {{R - 1, B - 1}, {R - 1, T}});
}
