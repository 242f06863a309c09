// The drawing primitives of DC. Each routine that selects a pen, brush or bitmap of its own puts
// the previous one back through the DC's slots before it returns.
#include <cmath>
#include <utility>

#include "gui/draw/DC.h"
#include "gui/draw/ImageList.h"
#include "gui/draw/RectSides.h"

// Turns rectangles, lines, gradients, hatches and pictures into GDI calls on the DC's handle.
// Filling rests on this method, which solid fills and outside strips reach with a temporary brush;
// lines and outlines select a pen for the length of one call. Greyed pictures take a detour: they
// are drawn on an off-screen DIB and copied back pixel by pixel. Rectangles follow the GDI rule
// that the right and bottom edges lie outside the filled area.
void DC::FillRect(const RECT& rect, Brush& brush) {
  if (!_handle) return;
  HBRUSH handle = static_cast<HBRUSH>(brush.GetHandle());
  if (handle) ::FillRect(_handle, &rect, handle);
}

void DC::FillSolidRect(const RECT& rect, COLORREF color) {
  if (!_handle) return;
  SolidBrush brush(color);
  FillRect(rect, brush);
}

void DC::FillOutside(COLORREF color, const RECT& outer, const RECT& inner) {
  if (!_handle) return;
  // Without an overlap the strips below, measured from inner's edges, could run past outer, so
  // outer is filled whole.
  if (!RectsOverlap(inner, outer)) {
    FillSolidRect(outer, color);
    return;
  }
  SolidBrush brush(color);
  // The side strips take the full height and the other two only the span between them, so no pixel
  // is painted twice. Outer (0,0,100,50) with inner (20,10,120,30) gives a left strip 0 to 20, no
  // right strip, then rows 0 to 10 and 30 to 50 across x 20 to 100.
  if (inner.left - outer.left > 0) FillRect(RECT{outer.left, outer.top, inner.left, outer.bottom}, brush);
  if (outer.right - inner.right > 0) FillRect(RECT{inner.right, outer.top, outer.right, outer.bottom}, brush);
  LONG x0 = inner.left > outer.left ? inner.left : outer.left;
  LONG x1 = inner.right < outer.right ? inner.right : outer.right;
  if (x1 - x0 <= 0) return;
  LONG topEnd = inner.top > outer.top ? inner.top : outer.top;
  if (topEnd - outer.top > 0) FillRect(RECT{x0, outer.top, x1, topEnd}, brush);
  LONG bottomStart = inner.bottom < outer.bottom ? inner.bottom : outer.bottom;
  if (outer.bottom - bottomStart > 0) FillRect(RECT{x0, bottomStart, x1, outer.bottom}, brush);
}

void DC::DrawLine(int x1, int y1, int x2, int y2, Pen& pen, bool transposed) {
  if (!_handle) return;
  DcSelection selection(*this, &pen);
  // Transposed swaps x and y of both ends, so one caller's layout code can serve horizontal and
  // vertical lines. LineTo leaves out the end point either way.
  if (transposed) {
    MoveToEx(_handle, y1, x1, nullptr);
    LineTo(_handle, y2, x2);
  } else {
    MoveToEx(_handle, x1, y1, nullptr);
    LineTo(_handle, x2, y2);
  }
}

bool DC::DrawRectangle(int left, int top, int right, int bottom, Pen& pen) {
  if (!_handle) return false;
  DcSelection selection(*this, &pen);
  // Rectangle also fills the inside with whatever brush the DC has selected; DrawFrame is the
  // variant that leaves the inside alone.
  return ::Rectangle(_handle, left, top, right, bottom) != FALSE;
}

bool DC::DrawFrame(int left, int top, int right, int bottom, Pen& pen) {
  if (!_handle) return false;
  DcSelection brush(*this, &NullBrush);
  DcSelection selection(*this, &pen);
  return ::Rectangle(_handle, left, top, right, bottom) != FALSE;
}

void DC::DrawDottedRect(const RECT& rect, COLORREF colorA, COLORREF colorB) {
  if (!_handle) return;
  LONG left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The colour depends on the parity of x + y, not on the distance along the edge. Corners visited
  // by two loops therefore get the same colour twice, and neighbouring dotted rectangles keep one
  // common pattern.
  auto dot = [&](LONG x, LONG y) { SetPixel(_handle, x, y, ((x + y) & 1) == 0 ? colorB : colorA); };
  if (top != bottom)
    for (LONG x = left; x < right; ++x) dot(x, top);
  if (left != right)
    for (LONG y = top; y < bottom; ++y) dot(right - 1, y);
  for (LONG x = right - 1; x >= left; --x) dot(x, bottom - 1);
  for (LONG y = bottom - 1; y >= top; --y) dot(left, y);
}

void DC::FillHatch(COLORREF colorA, COLORREF colorB, bool bothColors, const RECT& rect) {
  if (!_handle || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const LONG h = rect.bottom - rect.top;
  Pen pens[2] = {Pen(colorA), Pen(colorB)};
  GdiObject* previous = nullptr;
  for (int pass = 0; pass < (bothColors ? 2 : 1); ++pass) {
    GdiObject* before = SelectObject(&pens[pass]);
    // Only the first pass sees the caller's pen; the second gets back pens[0], which must not be
    // restored because it dies with this method.
    if (!previous) previous = before;
    // Each line runs down to the right at 45 degrees, starting at x = j on the top edge. Starting
    // h left of the rectangle covers its lower left corner, and the second pass, shifted by one,
    // fills the gaps of the first.
    for (LONG j = rect.left - h + pass; j < rect.right + h; j += 2) {
      LONG sx = j, sy = rect.top, ex = j + h, ey = rect.bottom;
      // Both ends are cut to the rectangle by moving along the diagonal. In (0,0,10,4), j = -2
      // becomes (0,2) to (2,4) and j = 8 becomes (8,0) to (10,2).
      if (j < rect.left) {
        sx = rect.left;
        sy = rect.top + (rect.left - j);
      }
      if (j + h > rect.right) {
        ex = rect.right;
        ey = rect.bottom - (j + h - rect.right);
      }
      if (sx < ex && sy < ey) {
        MoveToEx(_handle, sx, sy, nullptr);
        LineTo(_handle, ex, ey);
      }
    }
  }
  if (previous) SelectObject(previous);
}

void DC::FillGradient(const RECT& rect, COLORREF fromColor, COLORREF toColor, int direction) {
  if (!_handle || rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (fromColor == toColor) {
    FillSolidRect(rect, fromColor);
    return;
  }
  TRIVERTEX vertices[2] = {};
  vertices[0].x = rect.left;
  vertices[0].y = rect.top;
  // TRIVERTEX channels are 16 bits wide, so the 8-bit value goes in the high byte: 0x80 becomes
  // 0x8000.
  vertices[0].Red = static_cast<COLOR16>(GetRValue(fromColor) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(fromColor) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(fromColor) << 8);
  vertices[1].x = rect.right;
  vertices[1].y = rect.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(toColor) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(toColor) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(toColor) << 8);
  GRADIENT_RECT part = {0, 1};
  GradientFill(_handle, vertices, 2, &part, 1, direction == 2 ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void DC::DrawGradientLines(COLORREF fromColor, COLORREF toColor, int direction, float ratio, const RECT& rect) {
  if (!_handle || rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (fromColor == toColor) {
    FillSolidRect(rect, fromColor);
    return;
  }
  const int from[3] = {GetRValue(fromColor), GetGValue(fromColor), GetBValue(fromColor)};
  const int to[3] = {GetRValue(toColor), GetGValue(toColor), GetBValue(toColor)};
  int delta[3];
  for (int c = 0; c < 3; ++c) delta[c] = to[c] > from[c] ? to[c] - from[c] : from[c] - to[c];
  const int count = direction == 2 ? rect.bottom - rect.top : rect.right - rect.left;
  if (ratio > 1.0f) ratio = 1.0f;
  if (ratio < 0.1f) ratio = 0.1f;
  // The colour follows half a sine wave over steps lines, of which at most the rectangle's extent
  // is drawn. Ratio 1 reaches toColor in the middle and returns; with 100 lines and ratio 0.5,
  // steps is 200 and toColor is reached at the far end.
  const float steps = static_cast<float>(count) / ratio;
  Pen pen(0);
  for (int i = 0; i <= count && static_cast<float>(i) < steps; ++i) {
    const float s = std::sin(static_cast<float>(i) * 3.1415f / steps);
    int channel[3];
    for (int c = 0; c < 3; ++c) {
      float v = to[c] > from[c] ? from[c] + s * delta[c] : from[c] - s * delta[c];
      channel[c] = static_cast<int>(v) & 0xFF;
    }
    // DrawLine deselects the pen before returning, so its colour changes while it is out of the
    // DC.
    pen.SetColor(RGB(channel[0], channel[1], channel[2]));
    if (direction == 2)
      DrawLine(rect.left, rect.top + i, rect.right, rect.top + i, pen);
    else
      DrawLine(rect.left + i, rect.top, rect.left + i, rect.bottom, pen);
  }
}

void DC::DrawImageListItem(const RECT& rect, const ImageList& list, int index) {
  if (!_handle || !list.Handle_Get()) return;
  int x = (rect.left + rect.right) / 2 - list.Width_Get() / 2;
  int y = (rect.top + rect.bottom) / 2 - list.Height_Get() / 2;
  ImageList_Draw(list.Handle_Get(), index, _handle, x, y, ILD_NORMAL);
}

void DC::DrawListImage(const ImageList& list, int index, int width, int height, const RECT& rect, bool disabled) {
  if (!_handle || !list.Handle_Get()) return;
  if (!disabled) {
    DrawImageListItem(rect, list, index);
    return;
  }
  DibMemDc dib;
  if (!dib.Create(this, width, height)) return;
  const int x = (rect.left + rect.right) / 2 - width / 2;
  const int y = (rect.top + rect.bottom) / 2 - height / 2;
  const RECT placed{x, y, x + width, y + height};
  // With this origin the DIB accepts the destination's coordinates: logical (x, y) is its first
  // pixel, and the same numbers serve for drawing and for reading back.
  dib.SetWindowOrg(x, y);
  // White is the key that ConvertToGray skips, so the background stays untouched, as do pure white
  // pixels of the picture itself.
  dib.FillSolidRect(placed, RGB(255, 255, 255));
  dib.DrawImageListItem(placed, list, index);
  ConvertToGray(dib, x, y, width, height, *this, x, y, RGB(255, 255, 255), 1.0f);
}

COLORREF DC::GetPixel(int x, int y) {
  if (!_handle) return 0;
  return ::GetPixel(_handle, x, y);
}

void DC::ConvertToGray(DC& source, int sx, int sy, int width, int height, DC& destination, int dx, int dy,
                       COLORREF key, float factor) {
  if (!source._handle || !destination._handle) return;
  if (factor < 0.0f) factor = 0.0f;
  if (factor > 1.0f) factor = 1.0f;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      COLORREF p = source.GetPixel(sx + c, sy + r);
      if (p == key) continue;
      // The weights add up to 1, so with factor held to 0..1 the grey stays within a byte. Pure
      // red at factor 1 gives 0.35 * 255 = 89.
      float luminance = 0.5f * GetGValue(p) + 0.35f * GetRValue(p) + 0.15f * GetBValue(p);
      int g = static_cast<int>(factor * luminance) & 0xFF;
      SetPixel(destination._handle, dx + c, dy + r, RGB(g, g, g));
    }
}

void DC::BitBlt(DC& source, int x, int y, int width, int height, int sx, int sy, DWORD rop) {
  if (!_handle) return;
  ::BitBlt(_handle, x, y, width, height, source._handle, sx, sy, rop);
}

POINT DC::GetWindowOrg() {
  POINT origin{0, 0};
  if (_handle) GetWindowOrgEx(_handle, &origin);
  return origin;
}

void DC::SetWindowOrg(int x, int y) {
  if (_handle) SetWindowOrgEx(_handle, x, y, nullptr);
}

void DC::SelectClipRegion(Rgn* region) {
  if (!_handle) return;
  // A null region removes the clipping. GDI selects a copy, so the caller keeps its region, whose
  // coordinates are device units unaffected by SetWindowOrg.
  SelectClipRgn(_handle, region ? static_cast<HRGN>(region->GetHandle()) : nullptr);
}
