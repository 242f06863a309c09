// Device contexts: slots, memory DCs, DIB bytes turned and flipped.
#include <gtest/gtest.h>

#include <string>

#include "DrawTestSupport.h"
#include "gui/draw/BackBuffer.h"

using drawtest::Canvas;
using drawtest::PixelAt;

namespace {

// A pixel colour that names its coordinates.
COLORREF Coord(int x, int y) { return RGB(x & 0xFF, y & 0xFF, 0x80 | ((x >> 8) << 4) | (y >> 8)); }

// Writes straight into the DIB: row y starts y * stride bytes in, and a pixel takes three bytes in
// the order blue, green, red. Coord puts the high bits of x and y into blue, so (265, 17) becomes
// red 9, green 17, blue 0x90. Bit 0x80 of blue is set in each such colour, so none can equal the
// RGB(1, 1, 1) that marks untouched pixels.
void PaintCoords(DibMemDc& dc, int width, int height) {
  // GDI may still hold queued drawing such as the canvas fill; without the flush it could land on
  // top of the bytes written here.
  GdiFlush();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = dc.Bits_Get() + static_cast<size_t>(y) * dc.Stride_Get() + 3 * x;
      COLORREF c = Coord(x, y);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
}

TEST(DC, SelectObjectHandsBackTheSlotOfTheStockObjectAndRestoresIt) {
  Canvas canvas(4, 4);
  HDC h = canvas.dc.Handle_Get();
  HGDIOBJ stockPen = GetCurrentObject(h, OBJ_PEN);
  Pen pen(RGB(255, 0, 0));
  // The stock pen belongs to no GdiObject of the test, so the DC answers with its own pen slot,
  // which now holds the stock handle as borrowed.
  GdiObject* previous = canvas.dc.SelectObject(&pen);
  EXPECT_EQ(&canvas.dc.PenSlot_Get(), previous);
  EXPECT_EQ(stockPen, canvas.dc.PenSlot_Get().Handle_Get());
  EXPECT_TRUE(canvas.dc.PenSlot_Get().Borrowed_Get());
  EXPECT_EQ(pen.Handle_Get(), GetCurrentObject(h, OBJ_PEN));
  Pen other(RGB(0, 255, 0));
  EXPECT_EQ(&pen, canvas.dc.SelectObject(&other));  // a held handle comes back as its object
  // Selecting the slot puts the stock pen back. Both pens are declared after the canvas and so die
  // before it, and a pen must not be deleted while a DC still has it selected.
  EXPECT_EQ(&other, canvas.dc.SelectObject(previous));
  EXPECT_EQ(stockPen, GetCurrentObject(h, OBJ_PEN));

  EXPECT_EQ(nullptr, canvas.dc.SelectObject(nullptr));
  // A DC without a handle answers null for a selection and for its current font; with a handle and
  // no font chosen, the font slot is the answer.
  DC empty;
  EXPECT_EQ(nullptr, empty.SelectObject(&pen));
  EXPECT_EQ(nullptr, empty.GetCurrentFont());
  EXPECT_EQ(&canvas.dc.FontSlot_Get(), canvas.dc.GetCurrentFont());
}

TEST(DC, MemoryAndClientDcsGiveTheirHandlesBack) {
  int start = GdiHandleMap::Count_Get();
  {
    ClientDC screen(GuiAidWindow());
    ASSERT_NE(nullptr, screen.Handle_Get());
    MemoryDC buffer;
    ASSERT_TRUE(buffer.Create(&screen, 40, 30));
    EXPECT_EQ(40, buffer.Bitmap_Get().Width_Get());
    // Kept as a raw handle, to ask GDI after the second Create whether it still names an object;
    // GetObjectType gives 0 once it does not.
    HGDIOBJ bitmap = buffer.Bitmap_Get().Handle_Get();
    EXPECT_EQ(bitmap, GetCurrentObject(buffer.Handle_Get(), OBJ_BITMAP));
    ASSERT_TRUE(buffer.Create(&screen, 10, 10));  // reuse releases the first
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(bitmap)));
    DC none;
    // A source without a handle makes Create fail, and the buffer then holds nothing: the 10 x 10
    // DC from the call before is gone too.
    EXPECT_FALSE(buffer.Create(&none, 10, 10));
    EXPECT_EQ(nullptr, buffer.Handle_Get());
    // GetDC takes a null window as the whole screen; ClientDC must stay empty instead.
    ClientDC nobody(nullptr);
    EXPECT_EQ(nullptr, nobody.Handle_Get());
  }
  EXPECT_EQ(start, GdiHandleMap::Count_Get());
}

TEST(DibMemDc, RowPaddingKeepsRowsOnFourBytes) {
  // A row of 3 * width bytes is filled up to a multiple of four: width 1 gives 3 + 1, width 2
  // gives 6 + 2, width 3 gives 9 + 3. The padding therefore equals width % 4.
  const struct { int width, padding; } cases[] = {{2048, 0}, {32, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.padding, DibMemDc::PaddingFor(c.width)) << c.width;
  Canvas canvas(3, 2);
  EXPECT_EQ(3, canvas.dc.RowPadding_Get());
  EXPECT_EQ(12, canvas.dc.Stride_Get());
}

TEST(DibMemDc, FlipVerticalExchangesRowsOfTheRectangle) {
  // expectRowOf[y] is the original row that must lie in row y afterwards. With height 3, rows 0
  // and 2 change places, row 1 stays as the middle and row 3 lies outside.
  const struct { int height; int expectRowOf[4]; } cases[] = {
      {1, {0, 1, 2, 3}}, {2, {1, 0, 2, 3}}, {3, {2, 1, 0, 3}}, {4, {3, 2, 1, 0}}};
  for (const auto& c : cases) {
    Canvas canvas(5, 4);
    PaintCoords(canvas.dc, 5, 4);
    // The arguments are left, top, width and height: columns 1 to 3 take part, columns 0 and 4 do
    // not.
    canvas.dc.FlipVertical(1, 0, 3, c.height);
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(Coord(1, c.expectRowOf[y]), canvas.At(1, y)) << "height " << c.height << " row " << y;
      EXPECT_EQ(Coord(3, c.expectRowOf[y]), canvas.At(3, y)) << "height " << c.height << " row " << y;
      EXPECT_EQ(Coord(0, y), canvas.At(0, y)) << "outside the rectangle";
      EXPECT_EQ(Coord(4, y), canvas.At(4, y)) << "outside the rectangle";
    }
  }
  Canvas canvas(5, 4);
  PaintCoords(canvas.dc, 5, 4);
  canvas.dc.FlipVertical(0, 2, 99, 99);  // cut to the bitmap: rows 2 and 3
  EXPECT_EQ(Coord(4, 3), canvas.At(4, 2));
  EXPECT_EQ(Coord(0, 0), canvas.At(0, 0));
}

TEST(DibMemDc, RotationsMoveEveryPixelWhereTheTurnSays) {
  Canvas source(300, 20), destination(20, 300, RGB(1, 1, 1));
  PaintCoords(source.dc, 300, 20);
  // The rectangle is 260 x 15. Turned left, pixel (x, y) goes to column y - top and row anchor +
  // left - x: (5, 2) lands on (0, 280) and (264, 16) on (14, 21).
  const int left = 5, top = 2, right = 265, bottom = 17, anchor = 280;
  DibMemDc::RotateLeft(source.dc, destination.dc, anchor, left, top, right, bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      ASSERT_EQ(Coord(x, y), destination.At(y - top, anchor + left - x)) << x << "," << y;
  EXPECT_EQ(RGB(1, 1, 1), destination.At(0, anchor + 1));

  Canvas turned(20, 300, RGB(1, 1, 1));
  // Turned right, pixel (x, y) goes to column anchorR + top - y and row x - left: (5, 2) lands on
  // (16, 0) and (264, 16) on (2, 259).
  const int anchorR = 16;
  DibMemDc::RotateRight(turned.dc, source.dc, anchorR, left, top, right, bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      ASSERT_EQ(Coord(x, y), turned.At(anchorR + top - y, x - left)) << x << "," << y;

  // Rectangles past the source, or turns leaving the destination, copy nothing.
  Canvas clean(20, 300, RGB(1, 1, 1));
  // In turn: right 301 passes the source's width of 300; anchor 10 would need row -249; anchor 300
  // is one row too low; column 20 is one past the edge; anchor 3 would need column -11.
  DibMemDc::RotateLeft(source.dc, clean.dc, anchor, left, top, 301, bottom);
  DibMemDc::RotateLeft(source.dc, clean.dc, 10, left, top, right, bottom);
  DibMemDc::RotateLeft(source.dc, clean.dc, 300, left, top, right, bottom);
  DibMemDc::RotateRight(clean.dc, source.dc, 20, left, top, right, bottom);
  DibMemDc::RotateRight(clean.dc, source.dc, 3, left, top, right, bottom);
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(RGB(1, 1, 1), clean.At(x, y)) << x << "," << y;
}

TEST(SharedDcList, MakesItsTwoLargeDibs) {
  SharedDcList* list = SharedDcList::Instance();
  ASSERT_NE(nullptr, list);
  list->Lock();
  // EXPECT, not ASSERT, while the lock is held: a failing ASSERT would return before Unlock.
  EXPECT_EQ(2048, list->HorizontalDc.Width_Get());
  EXPECT_EQ(32, list->HorizontalDc.Height_Get());
  EXPECT_EQ(2048, list->VerticalDc.Height_Get());
  EXPECT_NE(nullptr, list->VerticalDc.Bits_Get());
  list->Unlock();
}

}  // namespace

// The paints' shared back buffer is lent again and again: each paint must find it as a fresh
// section of its own size would be, whatever the paint before it left behind.
TEST(BackBuffer, EachPaintFindsABlackBufferOfItsOwnSizeAndState) {
  HGDIOBJ shared = nullptr;
  {
    BackBuffer first(nullptr, 40, 30);
    ASSERT_NE(first.Dc_Get(), nullptr);
    HDC h = first.Dc_Get()->Handle_Get();
    shared = GetCurrentObject(h, OBJ_BITMAP);
    RECT all{0, 0, 40, 30};
    first.Dc_Get()->FillSolidRect(all, RGB(255, 0, 0));
    // Origin, clip and red pixels stay changed when this buffer goes, so the paints below would
    // show anything carried over.
    SetWindowOrgEx(h, 5, 5, nullptr);
    IntersectClipRect(h, 10, 10, 20, 20);
    // A paint inside this one cannot share the buffer the first still draws into.
    BackBuffer nested(nullptr, 8, 8);
    ASSERT_NE(nested.Dc_Get(), nullptr);
    EXPECT_NE(GetCurrentObject(nested.Dc_Get()->Handle_Get(), OBJ_BITMAP), shared);
  }
  // 20 x 10 fits the 40 x 30 bitmap and must reuse it, 64 x 48 does not fit, and 40 x 30 then
  // follows a larger paint.
  struct Case {
    int width, height;
  } cases[] = {{20, 10}, {64, 48}, {40, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    BackBuffer next(nullptr, c.width, c.height);
    ASSERT_NE(next.Dc_Get(), nullptr);
    HDC h = next.Dc_Get()->Handle_Get();
    // A paint no larger than those before it draws into the same pixels again.
    if (&c == &cases[0]) {
      EXPECT_EQ(GetCurrentObject(h, OBJ_BITMAP), shared);
    }
    RECT clip{};
    // The box comes in logical coordinates, so a leftover origin would shift it just as a leftover
    // clip would shrink it. It must end at the paint's own size, even where the shared bitmap is
    // larger.
    GetClipBox(h, &clip);
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, c.width);
    EXPECT_EQ(clip.bottom, c.height);
    POINT origin{};
    GetWindowOrgEx(h, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    for (POINT p : {POINT{0, 0}, POINT{c.width / 2, c.height / 2}, POINT{c.width - 1, c.height - 1}})
      EXPECT_EQ(GetPixel(h, p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
    // Leaves the buffer red for the next case.
    RECT all{0, 0, c.width, c.height};
    next.Dc_Get()->FillSolidRect(all, RGB(255, 0, 0));
  }
}
