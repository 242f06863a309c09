#pragma once
// A 24-bit DIB canvas for reading drawn pixels back.
#include <gtest/gtest.h>

#include "gui/draw/DC.h"

namespace drawtest {

inline COLORREF PixelAt(DibMemDc& dc, int x, int y) {
  GdiFlush();
  const unsigned char* p = dc.Bits_Get() + static_cast<size_t>(y) * dc.Stride_Get() + 3 * x;
  return RGB(p[2], p[1], p[0]);
}

// A canvas of width x height filled with fill.
struct Canvas {
  DibMemDc dc;
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    DC screen(ScreenMeasureDc());
    EXPECT_TRUE(dc.Create(&screen, width, height));
    RECT all{0, 0, width, height};
    dc.FillSolidRect(all, fill);
  }
  COLORREF At(int x, int y) { return PixelAt(dc, x, y); }
};

// The handles a DC has selected now.
struct Selected {
  HGDIOBJ pen, brush, font, bitmap;
  explicit Selected(HDC dc)
      : pen(GetCurrentObject(dc, OBJ_PEN)), brush(GetCurrentObject(dc, OBJ_BRUSH)),
        font(GetCurrentObject(dc, OBJ_FONT)), bitmap(GetCurrentObject(dc, OBJ_BITMAP)) {}
  bool operator==(const Selected& o) const {
    return pen == o.pen && brush == o.brush && font == o.font && bitmap == o.bitmap;
  }
};

}  // namespace drawtest
