// Drawing shared images: 20,000 DrawSharedImage calls of 16 x 16 pictures into a memory DC (the
// project's way, which takes the cache's lock and centres each picture in its cell) against
// ImageList_Draw of the same list, indexes and points.
#include <vector>

#include "BenchTimer.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "gui/resources/SharedImage.h"
#include "gui/resources/SharedImageCache.h"

namespace {

const int Pictures = 64;
const int Draws = 20000;

}  // namespace

int main() {
  SharedImageCache* cache = new SharedImageCache();
  DC screen(ScreenMeasureDc());
  std::vector<SharedImage*> images;
  for (int i = 0; i < Pictures; ++i) {
    MemoryDC paint;
    paint.Create(&screen, 16, 16);
    RECT all{0, 0, 16, 16}, inner{3, 3, 13, 13};
    paint.FillSolidRect(all, RGB(255, 255, 255));
    paint.FillSolidRect(inner, RGB(i * 4, 255 - i * 3, (i * 37) & 0xFF));
    Bitmap bitmap;
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(paint.Bitmap_Get().GetHandle(), IMAGE_BITMAP, 16, 16, 0));
    bitmap.SetHandle(copy);
    bitmap.Size_Set(16, 16);
    SharedImage* image = new SharedImage();
    image->SetBitmap(bitmap);
    images.push_back(image);
  }
  // A memory DC over a DIB section: the drawing stays in this process, with no round trip to the
  // display that would time the X server instead of the drawing.
  DibMemDc target;
  target.Create(&screen, 640, 480);
  std::vector<int> which(Draws);
  std::vector<POINT> at(Draws);
  unsigned seed = 7;
  for (int i = 0; i < Draws; ++i) {
    seed = seed * 1103515245u + 12345u;
    which[i] = static_cast<int>((seed >> 8) % Pictures);
    at[i] = {static_cast<LONG>((seed >> 4) % 620), static_cast<LONG>((seed >> 14) % 460)};
  }
  HIMAGELIST list = images[0]->List_Get()->Handle_Get();
  HDC dc = target.Handle_Get();

  auto project = [&] {
    for (int i = 0; i < Draws; ++i) {
      RECT cell{at[i].x, at[i].y, at[i].x + 16, at[i].y + 16};
      target.DrawSharedImage(*images[which[i]], cell, false);
    }
    GdiFlush();
  };
  auto baseline = [&] {
    for (int i = 0; i < Draws; ++i) ImageList_Draw(list, images[which[i]]->Index_Get(), dc, at[i].x, at[i].y, ILD_NORMAL);
    GdiFlush();
  };
  project();
  baseline();
  double p = bench::Time(project);
  double b = bench::Time(baseline);
  bench::Report(p, b);

  for (SharedImage* image : images) delete image;
  cache->ReleaseRef();
  return 0;
}
