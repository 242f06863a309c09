// Drawing of the skins: "Windows Default" through the control painters, the Aqua skins with their
// own gradients.
#include "gui/draw/CtrlSkin.h"

#include <algorithm>

#include "gui/draw/ControlPainters.h"
#include "gui/draw/DC.h"
#include "gui/draw/Theme.h"

// The colours come from the virtual getters, so a subclass can change them without overriding this
// method.
void CtrlSkin::DrawCaption(DC& dc, const RECT& rect, bool active) {
  if (active) dc.DrawGradientLines(GetActiveCaptionStartColor(), GetActiveCaptionEndColor(), 2, 1.0f, rect);
  else dc.DrawGradientLines(GetInactiveCaptionStartColor(), GetInactiveCaptionEndColor(), 2, 1.0f, rect);
}

// The order of the tests decides mixed flags: checked with hot or pressed (10 or 12) gives 6,
// while pressed beats hot, so 6 gives 3. Flag 1 is not tested; it ends in the default 1, as 0
// does.
int SkinDefault::ToolStateOf(int flags) {
  if (((flags & 4) && (flags & 8)) || ((flags & 8) && (flags & 2))) return 6;
  if (flags & 4) return 3;
  if (flags & 8) return 5;
  if (flags & 2) return 2;
  return 1;
}

// Like the other painter calls of this skin, this draws nothing while there is no Theme instance.
void SkinDefault::DrawGripper(DC& dc, const RECT& rect, int orientation) {
  if (Theme* theme = Theme::Instance()) theme->Rebar.DrawPart(dc, rect, orientation == 2 ? 2 : 1, 1);
}

void SkinDefault::DrawToolButton(DC& dc, const RECT& rect, int, int flags) {
  if (Theme* theme = Theme::Instance()) theme->Toolbar.DrawPart(dc, rect, 1, ToolStateOf(flags));
}

// Takes its state from the same flags as DrawToolButton, so a button and its drop-down part look
// alike when given equal flags.
void SkinDefault::DrawDropDown(DC& dc, const RECT& rect, int, int flags) {
  if (Theme* theme = Theme::Instance()) theme->Toolbar.DrawPart(dc, rect, 4, ToolStateOf(flags));
}

void SkinDefault::DrawSeparator(DC& dc, const RECT& rect, int orientation) {
  if (Theme* theme = Theme::Instance()) theme->Toolbar.DrawPart(dc, rect, orientation == 2 ? 6 : 5, 1);
}

// Margins and orientation play no role. As end points are excluded, the last line runs to top - 1
// to include the top right corner. For 0, 0, 10, 5 the highlight takes row 0 up to column 8 and
// column 0 down to row 3; the shadow takes all of row 4 and column 9.
void SkinDefault::DrawBorder(DC& dc, const RECT& r, int, int, int, int, int) {
  DrawPolyline(dc, GetHighlightColor(), {{r.left, r.top}, {r.right - 1, r.top}});
  DrawPolyline(dc, GetHighlightColor(), {{r.left, r.bottom - 2}, {r.left, r.top}});
  DrawPolyline(dc, GetShadowColor(), {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}});
  DrawPolyline(dc, GetShadowColor(), {{r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
}

void SkinDefault::DrawCaption(DC& dc, const RECT& rect, bool active) {
  if (active) dc.FillGradient(rect, GetActiveCaptionStartColor(), GetActiveCaptionEndColor(), 1);
  else dc.FillGradient(rect, GetInactiveCaptionStartColor(), GetInactiveCaptionEndColor(), 1);
}

// The shading runs across the bar: a horizontal bar (1) gets direction 2, top to bottom, and a
// vertical one (2) gets direction 1.
void SkinAqua::Gradient(DC& dc, const RECT& rect, int orientation) {
  int direction = orientation == 1 ? 2 : orientation == 2 ? 1 : 0;
  dc.DrawGradientLines(GetGradientLightColor(), GetGradientDarkColor(), direction, 1.0f, rect);
}

// Draws a line of small embossed marks over the gradient, down a horizontal bar's gripper and
// along a vertical bar's. Working in along and across lets one loop serve both; x and y are
// swapped back inside it.
void SkinAqua::DrawGripper(DC& dc, const RECT& r, int orientation) {
  Gradient(dc, r, orientation);
  bool vertical = orientation == 2;
  int width = r.right - r.left, height = r.bottom - r.top;
  int along = vertical ? width : height;
  int across = vertical ? height : width;
  // One mark per four pixels after keeping four free. A length of 24 gives 5 marks, starting at 12
  // - 10 = 2 and then at 6, 10, 14 and 18. Below 8 there are none, and the clamp covers lengths
  // that would go negative.
  int n = std::max((along - 4) / 4, 0);
  int centreAcross = across / 2 + (vertical ? r.top : r.left) - 1;
  int centreAlong = along / 2 + (vertical ? r.left : r.top);
  int first = centreAlong - 2 * n;
  COLORREF shadow = GetShadowColor(), light = GetHighlightColor();
  for (int k = 0; k < n; ++k) {
    int a = first + 4 * k;
    int x = vertical ? a : centreAcross;
    int y = vertical ? centreAcross : a;
    // The shadow fills a two by two square; the light edge then lies one pixel to its right and
    // below, so a mark spans three pixels each way.
    DrawPolyline(dc, shadow, {{x, y + 1}, {x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
    DrawPolyline(dc, light, {{x + 1, y + 2}, {x + 2, y + 2}, {x + 2, y}});
  }
}

void SkinAqua::DrawToolButton(DC& dc, const RECT& rect, int orientation, int flags) {
  // A hot button is left undrawn, keeping what is already on the surface; other flags all give the
  // same gradient.
  if (flags & 2) return;
  Gradient(dc, rect, orientation);
}

void SkinAqua::DrawSeparator(DC& dc, const RECT& r, int orientation) {
  Gradient(dc, r, orientation);
  if (orientation == 1) {
    // The shadow line sits just left of the middle with the highlight beside it: from 0 to 7 they
    // fall in columns 2 and 3. The clamp keeps the line from a negative coordinate.
    LONG x = std::max<LONG>((r.left + r.right) / 2 - 1, 0);
    DrawPolyline(dc, GetShadowColor(), {{x, r.top + 2}, {x, r.bottom - 2}});
    DrawPolyline(dc, GetHighlightColor(), {{x + 1, r.top + 2}, {x + 1, r.bottom - 2}});
  } else if (orientation == 2) {
    // The second clamp is 1, not 0, so the highlight stays below the shadow line when both are
    // clamped.
    LONG y1 = std::max<LONG>((r.top + r.bottom) / 2 - 1, 0), y2 = std::max<LONG>((r.top + r.bottom) / 2, 1);
    DrawPolyline(dc, GetShadowColor(), {{r.left + 2, y1}, {r.right - 2, y1}});
    DrawPolyline(dc, GetHighlightColor(), {{r.left + 2, y2}, {r.right - 2, y2}});
  }
}

void SkinAqua::DrawBorder(DC& dc, const RECT& r, int, int, int, int, int orientation) {
  if (orientation == 1) {
    // Flags 0 get past the hot test, so each call paints a one-pixel gradient strip just inside
    // the edge.
    DrawToolButton(dc, RECT{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, orientation, 0);
    DrawToolButton(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, orientation, 0);
  } else if (orientation == 2) {
    DrawToolButton(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 2}, orientation, 0);
    DrawToolButton(dc, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, orientation, 0);
  }
  // The outline cuts its corners diagonally through pixels such as left + 1, top + 1, where the
  // strips begin, so it has to be drawn after them.
  DrawPolyline(dc, GetShadowColor(),
               {{r.left + 2, r.top}, {r.right - 3, r.top}, {r.right - 1, r.top + 2}, {r.right - 1, r.bottom - 3},
                {r.right - 3, r.bottom - 1}, {r.left + 2, r.bottom - 1}, {r.left, r.bottom - 3}, {r.left, r.top + 2},
                {r.left + 2, r.top}});
}

void SkinAqua::DrawCaption(DC& dc, const RECT& r, bool active) {
  // The gradient stays one pixel inside, leaving room for the frame drawn below.
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  COLORREF start = active ? GetActiveCaptionStartColor() : GetInactiveCaptionStartColor();
  COLORREF end = active ? GetActiveCaptionEndColor() : GetInactiveCaptionEndColor();
  dc.DrawGradientLines(start, end, 2, 0.5f, inner);
  COLORREF dark = GetDarkShadowColor();
  DrawPolyline(dc, dark, {{r.left, r.bottom - 1}, {r.left, r.top}});
  DrawPolyline(dc, dark, {{r.left, r.top}, {r.right - 1, r.top}});
  DrawPolyline(dc, dark, {{r.right - 1, r.top}, {r.right - 1, r.bottom}});
  // Starts at left + 1 and stops before right - 1, so both bottom corners keep the dark colour of
  // the sides.
  DrawPolyline(dc, GetShadowColor(), {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}});
}
