// GDI objects, their registry and the process-wide drawing defaults.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "gui/draw/Cursor.h"
#include "gui/draw/ImageList.h"

namespace {

// Counts the calls of the attach hook, which tells an Attach that did something from one that
// returned early.
class CountingBrush : public Brush {
public:
  int attached = 0;

protected:
  void OnHandleAttached() override { ++attached; }
};

bool IsLive(HGDIOBJ handle) { return GetObjectType(handle) != 0; }

TEST(GdiObject, AttachSetHandleAndReleaseFollowOwnership) {
  int start = GdiHandleMap::Count_Get();
  HBRUSH stock = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  {
    CountingBrush brush;
    brush.Attach(stock);
    brush.Attach(stock);  // the same borrowed handle: nothing happens
    EXPECT_EQ(1, brush.attached);
    EXPECT_TRUE(brush.Borrowed_Get());
    EXPECT_EQ(&brush, GdiHandleMap::Find(stock));

    // SetHandle takes ownership, unlike Attach. The map must follow the change: the stock handle
    // leaves it undeleted and the new handle leads to the same brush.
    HBRUSH owned = CreateSolidBrush(RGB(1, 2, 3));
    brush.SetHandle(owned);
    EXPECT_FALSE(brush.Borrowed_Get());
    EXPECT_EQ(nullptr, GdiHandleMap::Find(stock));
    EXPECT_EQ(&brush, GdiHandleMap::Find(owned));

    brush.Attach(stock);  // owning: the owned handle is deleted first
    EXPECT_FALSE(IsLive(owned));
    // Three handles were taken: the first stock attach, the owned brush and the second stock
    // attach. The repeated attach did not count.
    EXPECT_EQ(3, brush.attached);

    brush.Release();  // borrowed: removed from the map, never deleted
    EXPECT_TRUE(IsLive(stock));
    EXPECT_EQ(nullptr, GdiHandleMap::Find(stock));
    EXPECT_EQ(nullptr, brush.Handle_Get());
  }
  EXPECT_EQ(start, GdiHandleMap::Count_Get());
}

TEST(GdiObject, PenMakesItsHandleLazilyAndOnlyAnewForANewColour) {
  Pen pen(RGB(10, 20, 30));
  EXPECT_EQ(nullptr, pen.Handle_Get());
  // The pen is created by this first request; until then the object holds just its colour.
  HGDIOBJ first = pen.GetHandle();
  ASSERT_NE(nullptr, first);
  LOGPEN info{};
  GetObjectW(first, sizeof(info), &info);
  EXPECT_EQ(RGB(10, 20, 30), info.lopnColor);
  pen.SetColor(RGB(10, 20, 30));
  EXPECT_EQ(first, pen.Handle_Get());
  // A new colour deletes the old pen at once, while the new one waits for the next GetHandle. The
  // pen must therefore not be selected in a DC when its colour changes.
  pen.SetColor(RGB(1, 1, 1));
  EXPECT_EQ(nullptr, pen.Handle_Get());
  EXPECT_FALSE(IsLive(first));
  EXPECT_NE(nullptr, pen.GetHandle());
}

TEST(GdiObject, RegionsCombineOrStayEmpty) {
  RectRgn a(0, 0, 10, 10), b(5, 5, 20, 20);
  // Combine works on handles, so both sources are brought up to date first.
  a.Update();
  b.Update();
  Rgn both;
  // The squares overlap from 5 to 10 in both directions, which the box below must show.
  both.Combine(a, b, RGN_AND);
  ASSERT_NE(nullptr, both.Handle_Get());
  RECT box{};
  GetRgnBox(static_cast<HRGN>(both.Handle_Get()), &box);
  EXPECT_EQ(5, box.left);
  EXPECT_EQ(10, box.right);
  Rgn none, bad;
  bad.Combine(none, none, 99);  // sources without handles and a bad mode
  EXPECT_EQ(nullptr, bad.Handle_Get());
}

TEST(GdiObject, ImageListTakesMaskedBitmaps) {
  ImageList list;
  Bitmap bitmap;
  EXPECT_FALSE(list.AddMasked(bitmap, RGB(255, 255, 255)));  // no list
  ASSERT_TRUE(list.Create(16, 16));
  EXPECT_FALSE(list.AddMasked(bitmap, RGB(255, 255, 255)));  // a bitmap without handle
  DC screen(ScreenMeasureDc());
  // The bitmap is exactly one image wide. An image list works out the number of images from the
  // bitmap's width, so this adds one, and 0 becomes the single valid index.
  ASSERT_TRUE(bitmap.CreateCompatible(&screen, 16, 16));
  EXPECT_TRUE(list.AddMasked(bitmap, RGB(255, 255, 255)));
  EXPECT_EQ(1, list.Count_Get());
  EXPECT_FALSE(list.ValidIndex(-1));
  EXPECT_FALSE(list.ValidIndex(1));
}

TEST(GdiObject, BitmapFromModuleReportsMissingIds) {
  Bitmap bitmap;
  Result result;
  bitmap.LoadFromModule(result, 32754 /* OBM_CLOSE */, L"user32.dll");
  ASSERT_EQ(Result::StatusSuccess, result.status);
  EXPECT_GT(bitmap.Width_Get(), 0);
  // The bitmap still holds the picture loaded above. A failed load must set the reused result to
  // an error and also drop that picture.
  bitmap.LoadFromModule(result, 31999, L"user32.dll");
  EXPECT_EQ(Result::StatusError, result.status);
  EXPECT_EQ(nullptr, bitmap.Handle_Get());
}

TEST(DrawingDefaults, NullBrushHalftoneAndStandardCursors) {
  EXPECT_EQ(GetStockObject(NULL_BRUSH), NullBrush.Handle_Get());
  EXPECT_TRUE(NullBrush.Borrowed_Get());

  TextureBrush& halftone = GetHalftoneBrush();
  ASSERT_NE(nullptr, halftone.Handle_Get());
  EXPECT_EQ(&halftone, &GetHalftoneBrush());
  EXPECT_EQ(halftone.Handle_Get(), GetHalftoneBrush().Handle_Get());
  drawtest::Canvas canvas(8, 8);
  // Windows paints a monochrome pattern brush in the DC's text and background colours, so the two
  // are set to colours that can be told apart.
  SetTextColor(canvas.dc.Handle_Get(), RGB(0, 0, 0));
  SetBkColor(canvas.dc.Handle_Get(), RGB(255, 255, 255));
  RECT all{0, 0, 8, 8};
  canvas.dc.FillRect(all, halftone);
  // Neighbours in a row must differ; % 8 compares column 7 with column 0, which also differ in a
  // pattern of period two. Together with the equal diagonal below this describes a checkerboard.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_NE(canvas.At(x, y), canvas.At((x + 1) % 8, y)) << x << "," << y;
  EXPECT_EQ(canvas.At(0, 0), canvas.At(1, 1));

  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  EXPECT_EQ(arrow, GetStandardCursor(CursorArrow).Handle_Get());
  EXPECT_EQ(LoadCursorW(nullptr, IDC_SIZENS), GetStandardCursor(CursorSizeNS).Handle_Get());
  for (int i = 0; i < StandardCursorCount; ++i) {
    EXPECT_NE(nullptr, GetStandardCursor(static_cast<StandardCursor>(i)).Handle_Get()) << i;
    EXPECT_TRUE(GetStandardCursor(static_cast<StandardCursor>(i)).Shared_Get()) << i;
  }
  Cursor link;  // without resctrl loaded: an error, never a success, and no cursor
  Result result;
  link.LoadLinkCursor(result);
  EXPECT_EQ(Result::StatusError, result.status);
  EXPECT_EQ(nullptr, link.Handle_Get());

  Cursor copy;
  // The second argument marks the handle as shared, so Release may forget it but not destroy it.
  copy.SetHandle(arrow, true);
  copy.Release();  // shared: left alone
  ICONINFO info{};
  // GetIconInfo succeeds just for a live cursor. It hands out copies of the bitmaps, which the
  // caller has to delete.
  ASSERT_TRUE(GetIconInfo(arrow, &info));
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

}  // namespace
