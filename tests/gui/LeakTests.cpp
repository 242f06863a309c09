// The toolkit's registries count what is held (GetGuiResources answers 0 under Wine): after a loop
// of drawing work every count is back at its start.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/ImageList.h"

namespace {

void DrawingWork() {
  drawtest::Canvas canvas(64, 64);
  DibMemDc& dc = canvas.dc;
  Font font(-12), copy(font);
  copy.GetHandle();
  Font shared(copy), borrowed(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  Pen pen(RGB(1, 2, 3));
  dc.DrawLine(0, 0, 10, 10, pen);
  pen.SetColor(RGB(3, 2, 1));
  dc.DrawFrame(0, 0, 20, 20, pen);
  dc.FillHatch(0, 255, true, RECT{0, 0, 30, 30});
  dc.DrawGradientLines(0, 255, 1, 0.5f, RECT{0, 0, 30, 30});
  ImageList list;
  list.Create(16, 16);
  Bitmap bitmap;
  bitmap.CreateCompatible(&dc, 16, 16);
  list.AddMasked(bitmap, RGB(255, 255, 255));
  dc.DrawListImage(list, 0, 16, 16, RECT{0, 0, 40, 40}, true);
  String out, path(L"C:\\a\\b\\c\\d\\e.txt");
  dc.TruncateText(String(L"some long name to cut"), &shared, 30, out);
  dc.CompactPath(path, 30, &borrowed);
  HeapedBoxList<String> lines;
  dc.WrapText(String(L"one two three four"), &font, lines, true, RECT{0, 0, 30, 10});
  RectRgn a(0, 0, 5, 5), b(2, 2, 9, 9);
  Rgn both;
  both.Combine(a, b, RGN_OR);
  dc.SelectClipRegion(&both);
  dc.SelectClipRegion(nullptr);
  MemoryDC buffer;
  buffer.Create(&dc, 32, 32);
  Font::GetTextExtent(&font, L"measure", 0);
}

TEST(Leaks, RegistriesAreBackAtTheirStartAfterALoop) {
  DrawingWork();  // first-use objects (the measuring DC, the halftone brush) are made once
  const int entries = GdiHandleMap::Count_Get(), fonts = FontManager::Instance()->Count_Get();
  for (int i = 0; i < 20; ++i) DrawingWork();
  EXPECT_EQ(entries, GdiHandleMap::Count_Get());
  EXPECT_EQ(fonts, FontManager::Instance()->Count_Get());
}

}  // namespace
