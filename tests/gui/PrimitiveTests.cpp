// Drawing primitives: pixels read back from DIB canvases, and every DC left as it was found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DrawTestSupport.h"
#include "gui/draw/ImageList.h"
#include "gui/draw/RectSides.h"

using drawtest::Canvas;
using drawtest::Selected;

namespace {

// Paints with the DC primitives onto small in-memory canvases and reads single pixels or colour
// counts back, so an expected result is a matter of exact coordinates. Except where another ground
// is named, a canvas starts white, and white therefore stands for "not painted" in the counts. One
// test looks at DC state instead of pixels and runs a table of primitives over the same DC. The
// last one needs no DC at all and checks rectangle arithmetic and docking sides.
const COLORREF White = RGB(255, 255, 255), Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 255, 0);

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int CountColor(Canvas& c, int w, int h, COLORREF color) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += c.At(x, y) == color;
  return n;
}

TEST(Primitives, EveryPrimitiveLeavesTheDcsObjectsAsItFoundThem) {
  Canvas canvas(40, 40);
  ImageList list;
  ASSERT_TRUE(list.Create(16, 16));
  // Nothing paints this bitmap, since the test compares DC state and its pixels do not matter.
  Bitmap picture;
  DC screen(ScreenMeasureDc());
  ASSERT_TRUE(picture.CreateCompatible(&screen, 16, 16));
  list.AddMasked(picture, White);
  Pen pen(Red);
  Font font(-12);
  // The lambdas hold these by reference. CompactPath shortens its argument in place, so the
  // fitting case stands before the narrow one, and TruncateText then works on the path already
  // shortened.
  StringT<wchar_t> path(L"C:\\one\\two\\three\\four.txt"), out;
  const RECT r{2, 3, 30, 25};
  const struct {
    const char* name;
    std::function<void(DC&)> draw;
  } cases[] = {
      {"FillSolidRect", [&](DC& dc) { dc.FillSolidRect(r, Red); }},
      {"FillOutside", [&](DC& dc) { dc.FillOutside(Red, RECT{0, 0, 40, 40}, r); }},
      {"DrawLine", [&](DC& dc) { dc.DrawLine(0, 0, 30, 30, pen, true); }},
      {"DrawRectangle", [&](DC& dc) { dc.DrawRectangle(1, 1, 20, 20, pen); }},
      {"DrawFrame", [&](DC& dc) { dc.DrawFrame(1, 1, 20, 20, pen); }},
      {"DrawDottedRect", [&](DC& dc) { dc.DrawDottedRect(r, Red, Blue); }},
      {"FillHatch", [&](DC& dc) { dc.FillHatch(Red, Blue, true, r); }},
      {"FillGradient", [&](DC& dc) { dc.FillGradient(r, Red, Blue, 1); }},
      {"DrawGradientLines", [&](DC& dc) { dc.DrawGradientLines(Red, Blue, 2, 0.5f, r); }},
      {"DrawImageListItem", [&](DC& dc) { dc.DrawImageListItem(r, list, 0); }},
      {"DrawListImage greyed", [&](DC& dc) { dc.DrawListImage(list, 0, 16, 16, r, true); }},
      {"DrawText", [&](DC& dc) { dc.DrawText(L"Text", -1, r, Red, 0, 4, &font); }},
      {"GetTextExtent", [&](DC& dc) { dc.GetTextExtent(L"Text", -1, &font); }},
      {"GetTextHeight", [&](DC& dc) { dc.GetTextHeight(&font); }},
      {"CompactPath fitting", [&](DC& dc) { dc.CompactPath(path, 1000, &font); }},
      {"CompactPath", [&](DC& dc) { dc.CompactPath(path, 30, &font); }},
      {"TruncateText", [&](DC& dc) { dc.TruncateText(path, &font, 20, out); }},
  };
  // Modes are set and the snapshot is taken anew in each round, so a primitive that leaves
  // something behind fails under its own name and does not spoil the next case. Green is neither a
  // new DC's black nor a colour the cases draw with, so a text colour left behind shows up.
  for (const auto& c : cases) {
    HDC h = canvas.dc.Handle_Get();
    SetBkMode(h, OPAQUE);
    SetTextColor(h, Green);
    Selected before(h);
    c.draw(canvas.dc);
    EXPECT_TRUE(before == Selected(h)) << c.name;
    EXPECT_EQ(OPAQUE, GetBkMode(h)) << c.name;
    EXPECT_EQ(Green, GetTextColor(h)) << c.name;
  }
  DC empty;  // and on a DC without a handle nothing happens
  // The pen, font and list are still valid here; just the DC lacks its handle. Getting through the
  // loop is the check, and GetPixel must answer 0 rather than GDI's CLR_INVALID.
  for (const auto& c : cases) c.draw(empty);
  EXPECT_EQ(0u, empty.GetPixel(0, 0));
}

TEST(Primitives, FillOutsidePaintsOnlyWhatInnerLeaves) {
  const struct {
    RECT inner;
    // The 100 pixels of the canvas less the part of inner that overlaps it. For {5, -5, 15, 5} the
    // overlap is x 5 to 10 and y 0 to 5, so 25 pixels stay white and 75 turn red.
    int painted;
  } cases[] = {
      {{2, 2, 8, 8}, 100 - 36},   // inside: four strips
      {{0, 0, 10, 10}, 0},        // equal: nothing
      {{20, 20, 30, 30}, 100},    // outside: all
      {{5, -5, 15, 5}, 100 - 25}, // across a corner
  };
  for (const auto& c : cases) {
    Canvas canvas(10, 10);
    canvas.dc.FillOutside(Red, RECT{0, 0, 10, 10}, c.inner);
    EXPECT_EQ(c.painted, CountColor(canvas, 10, 10, Red)) << c.inner.left << "," << c.inner.top;
  }
}

TEST(Primitives, DottedRectAlternatesByParity) {
  // The second rectangle is the first with its corners swapped, and must give the same border.
  for (RECT r : {RECT{0, 0, 4, 3}, RECT{4, 3, 0, 0}}) {
    Canvas canvas(6, 6);
    canvas.dc.DrawDottedRect(r, Red, Blue);
    // Where x + y is even the second colour shows, where it is odd the first: (3, 1) sums to 4 and
    // is blue, (3, 0) is red.
    EXPECT_EQ(Blue, canvas.At(0, 0));
    EXPECT_EQ(Red, canvas.At(1, 0));
    EXPECT_EQ(Red, canvas.At(3, 0));
    EXPECT_EQ(Blue, canvas.At(3, 1));
    EXPECT_EQ(Blue, canvas.At(0, 2));
    EXPECT_EQ(White, canvas.At(1, 1));  // inside stays
    EXPECT_EQ(White, canvas.At(4, 0));  // right is exclusive
    // A 4 x 3 rectangle has 12 pixels, of which 2 x 1 lie inside, so the border has 10.
    EXPECT_EQ(10, 36 - CountColor(canvas, 6, 6, White));
  }
}

TEST(Primitives, HatchDrawsEverySecondDiagonal) {
  Canvas one(12, 8), both(12, 8);
  const RECT r{0, 0, 12, 8};
  one.dc.FillHatch(Red, Blue, false, r);
  both.dc.FillHatch(Red, Blue, true, r);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      // The lowest bit gives the parity for negative differences too: at (0, 1) the difference is
      // -1, its low bit is 1 and the pixel is odd.
      bool even = ((x - y) & 1) == 0;
      EXPECT_EQ(even ? Red : White, one.At(x, y)) << x << "," << y;
      // With the flag true the odd pixels get the second colour; with false they keep the ground.
      EXPECT_EQ(even ? Red : Blue, both.At(x, y)) << x << "," << y;
    }
}

TEST(Primitives, GradientsRunBetweenTheirColours) {
  Canvas flat(10, 4), solid(10, 4);
  flat.dc.FillGradient(RECT{0, 0, 10, 4}, Red, Red, 1);
  solid.dc.FillSolidRect(RECT{0, 0, 10, 4}, Red);
  EXPECT_EQ(40, CountColor(flat, 10, 4, Red));

  Canvas g(64, 4);
  // The last argument chooses the direction: 1 runs from left to right, 2 from top to bottom. Over
  // 64 columns red rises by about 4 a column, so the bounds 10 and 245 allow end columns that are
  // not exactly 0 and 255.
  g.dc.FillGradient(RECT{0, 0, 64, 4}, RGB(0, 0, 0), RGB(255, 0, 0), 1);
  EXPECT_LT(GetRValue(g.At(0, 1)), 10);
  EXPECT_GT(GetRValue(g.At(63, 1)), 245);
  EXPECT_LT(GetRValue(g.At(20, 1)), GetRValue(g.At(40, 1)));
  Canvas v(4, 64);
  v.dc.FillGradient(RECT{0, 0, 4, 64}, RGB(0, 0, 0), RGB(0, 0, 255), 2);
  EXPECT_LT(GetBValue(v.At(1, 0)), GetBValue(v.At(1, 63)));

  // The arched band: from at both ends, to in the middle; ratios are limited to [0.1, 1].
  auto lines = [](float ratio) {
    // The canvas is one column wider than the rectangle, so that a line drawn at x = 40, the
    // rectangle's exclusive right edge, can be seen.
    auto c = std::make_unique<Canvas>(41, 3);
    c->dc.DrawGradientLines(RGB(0, 0, 0), RGB(200, 100, 0), 1, ratio, RECT{0, 0, 40, 3});
    return c;
  };
  auto arch = lines(1.0f), over = lines(5.0f), quarter = lines(0.5f), low = lines(0.0f), tenth = lines(0.1f);
  EXPECT_EQ(RGB(0, 0, 0), arch->At(0, 1));
  // Allows one level of rounding below the full colour (200, 100, 0).
  auto nearTo = [](COLORREF c) { return GetRValue(c) >= 199 && GetGValue(c) >= 99 && GetBValue(c) == 0; };
  EXPECT_TRUE(nearTo(arch->At(20, 1)));
  EXPECT_EQ(White, arch->At(40, 1));  // ratio 1 stops before the far edge
  EXPECT_TRUE(nearTo(quarter->At(40, 1))) << "ratio below 1 draws one line more, at the far edge";
  // 5.0 is held to 1 and 0.0 to 0.1, so each pair must agree over the whole row, column 40
  // included.
  for (int x = 0; x < 41; ++x) {
    EXPECT_EQ(arch->At(x, 1), over->At(x, 1)) << x;
    EXPECT_EQ(tenth->At(x, 1), low->At(x, 1)) << x;
  }
}

TEST(Primitives, GreyedImagesKeepTheirWhiteTransparent) {
  ImageList list;
  ASSERT_TRUE(list.Create(8, 8));
  Canvas art(8, 8);
  art.dc.FillSolidRect(RECT{0, 0, 4, 8}, Red);  // left half red, right half white
  // Copied into a bitmap of its own for the list.
  DC screen(ScreenMeasureDc());
  MemoryDC copy;
  ASSERT_TRUE(copy.Create(&screen, 8, 8));
  copy.BitBlt(art.dc, 0, 0, 8, 8, 0, 0, SRCCOPY);
  ASSERT_TRUE(list.AddMasked(copy.Bitmap_Get(), White));
  ImageList allWhite;
  ASSERT_TRUE(allWhite.Create(8, 8));
  // The fill covers the whole square, so no red of the first picture gets into the second list.
  copy.FillSolidRect(RECT{0, 0, 8, 8}, White);
  ASSERT_TRUE(allWhite.AddMasked(copy.Bitmap_Get(), White));

  Canvas target(20, 20, Blue);
  target.dc.DrawListImage(list, 0, 8, 8, RECT{0, 0, 20, 20}, true);  // placed at (6, 6)
  // 0.35 * 255 is 89.25, cut to 89: the grey that the red pixels turn into.
  const int g = static_cast<int>(0.35f * 255) & 0xFF;
  EXPECT_EQ(RGB(g, g, g), target.At(6, 6));
  // Column 9 and row 13 are the last of the red half, which covers x 6 to 9 and y 6 to 13.
  EXPECT_EQ(RGB(g, g, g), target.At(9, 13));
  EXPECT_EQ(Blue, target.At(10, 6));  // white stays transparent
  EXPECT_EQ(Blue, target.At(5, 6));   // outside the picture
  // Drawn over the greyed picture without clearing, so the plain one must replace the grey fully.
  target.dc.DrawListImage(list, 0, 8, 8, RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(Red, target.At(6, 6));

  Canvas untouched(20, 20, Blue);
  untouched.dc.DrawListImage(allWhite, 0, 8, 8, RECT{0, 0, 20, 20}, true);
  EXPECT_EQ(400, CountColor(untouched, 20, 20, Blue));
}

TEST(RectFunctions, OverlapContainAndSides) {
  Rect a(0, 0, 10, 10);
  a.Intersect(RECT{5, 5, 20, 20});
  EXPECT_TRUE(SameRect(a, RECT{5, 5, 10, 10}));
  Rect d(3, 4, 8, 9);
  // Without an overlap, Intersect collapses the rectangle to zero size at its own left and top,
  // while GetIntersection returns false and zeroes its output. That output starts as ones to show
  // that it is written.
  d.Intersect(RECT{20, 20, 30, 30});
  EXPECT_TRUE(SameRect(d, RECT{3, 4, 3, 4}));
  RECT out{1, 1, 1, 1};
  EXPECT_FALSE(Rect::GetIntersection(RECT{0, 0, 5, 5}, RECT{10, 10, 20, 20}, out));
  EXPECT_TRUE(SameRect(out, RECT{0, 0, 0, 0}));

  const Rect box(10, 10, 20, 20), reversed(20, 20, 10, 10);
  EXPECT_TRUE(box.Contains(10, 10));
  EXPECT_FALSE(box.Contains(20, 15));
  EXPECT_FALSE(box.Contains(15, 20));
  // Left and top belong to the rectangle and right and bottom do not, as they are stored: reversed
  // holds x = 20, its left, but not x = 10, its right.
  EXPECT_TRUE(reversed.Contains(20, 20));
  EXPECT_FALSE(reversed.Contains(10, 15));

  EXPECT_EQ(DockSideRight, OppositeSide(DockSideLeft));
  EXPECT_EQ(DockSideTop, OppositeSide(DockSideBottom));
  EXPECT_EQ(DockSideNone, OppositeSide(DockSideNone));
  // The extent is measured inwards from the named side: 3 from the right gives left = 20 - 3 = 17.
  // The distance is positive outside that side: 5 lies 10 - 5 = 5 beyond the left, but 5 - 20 =
  // -15 from the right.
  const struct { DockSide side; RECT expect; int beyond; } sides[] = {
      {DockSideLeft, {10, 10, 13, 20}, 5},  {DockSideTop, {10, 10, 20, 13}, 5},
      {DockSideRight, {17, 10, 20, 20}, -15}, {DockSideBottom, {10, 17, 20, 20}, -15},
      {DockSideNone, {10, 10, 20, 20}, 0}};
  for (const auto& s : sides) {
    // A copy for each row, because SetExtentFromSide changes its argument.
    RECT r = box;
    SetExtentFromSide(r, 3, s.side);
    EXPECT_TRUE(SameRect(r, s.expect)) << s.side;
    EXPECT_EQ(s.beyond, DistanceBeyondSide(box, 5, s.side)) << s.side;
  }
}

}  // namespace
