// The image viewer (800 x 600) from File_Set to its first paint of a 24-megapixel JPEG and a
// 12-megapixel PNG, against GdipLoadImageFromFile and GdipDrawImageRectI fitted in a bare window.
#include <cstdio>

#include "BenchTimer.h"
#include "ViewerBench.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "tools/viewer/ImageViewer.h"

extern "C" {
// These GDI+ flat API functions are declared by hand, with images and graphics as opaque pointers.
// Each returns a status, where 0 means success; a failed load leaves no picture to draw.
int WINAPI GdipLoadImageFromFile(const WCHAR* file, void** image);
int WINAPI GdipDisposeImage(void* image);
int WINAPI GdipGetImageWidth(void* image, UINT* width);
int WINAPI GdipGetImageHeight(void* image, UINT* height);
int WINAPI GdipCreateFromHDC(HDC dc, void** graphics);
int WINAPI GdipDeleteGraphics(void* graphics);
int WINAPI GdipDrawImageRectI(void* graphics, void* image, INT x, INT y, INT width, INT height);
}

int main() {
  bench::PanelServices services;
  std::wstring files[2] = {bench::SandboxRoot() + L"\\bench-viewer-24mp.jpg", bench::SandboxRoot() + L"\\bench-viewer-12mp.png"};
  for (const std::wstring& f : files)
    if (!bench::Exists(f)) {
      std::fprintf(stderr, "%ls is missing: build the benchmark\n", f.c_str());
      return 1;
    }
  // The baseline calls the flat functions directly, and they work only once GDI+ has been started
  // in the process, so the check comes before any of them runs.
  if (!GdiPlusWrapper::Instance() || !GdiPlusWrapper::Instance()->IsAvailable()) return 1;
  FolderPtr items[2] = {bench::FileItem(files[0]), bench::FileItem(files[1])};
  const int width = 800, height = 600;

  void* shown = nullptr;
  // The callback captures shown by reference and runs at every WM_PAINT. The first one comes from
  // inside the BareWindow constructor, while shown is still null, hence the early return.
  bench::BareWindow bare(width, height, [&](HDC dc, const RECT& client) {
    if (!shown) return;
    UINT w = 0, h = 0;
    GdipGetImageWidth(shown, &w);
    GdipGetImageHeight(shown, &h);
    int cw = client.right, ch = client.bottom;
    // Fits by width first, then by height if the result is too tall. In a client of 800 x 600, a
    // 6000 x 4000 picture becomes 800 x 533 at y 33; a 3000 x 4000 one would be 1066 high, so it
    // becomes 450 x 600 at x 175.
    int dw = cw, dh = static_cast<int>(static_cast<double>(h) * cw / w);
    if (dh > ch) {
      dh = ch;
      dw = static_cast<int>(static_cast<double>(w) * ch / h);
    }
    void* graphics = nullptr;
    GdipCreateFromHDC(dc, &graphics);
    GdipDrawImageRectI(graphics, shown, (cw - dw) / 2, (ch - dh) / 2, dw, dh);
    GdipDeleteGraphics(graphics);
  });
  auto baseline = [&] {
    for (const std::wstring& f : files) {
      GdipLoadImageFromFile(f.c_str(), &shown);
      bare.Repaint();
      GdipDisposeImage(shown);
      // Cleared after the dispose so that a later WM_PAINT cannot draw a freed image.
      shown = nullptr;
    }
  };
  baseline();  // the files in the system's cache for both
  double before = bench::Time(baseline);
  bool ok = true;
  double project = 0;
  {
    bench::ShownViewer<ImageViewer> viewer(width, height);
    project = bench::Time([&] {
      for (FolderPtr& item : items) {
        viewer.viewer->File_Set(item.Folder_Get());
        testsupport::PumpUntil([&] { return !viewer.viewer->Loading_Get(); });
        testsupport::PumpWaiting();
        // Paint updates only regions already invalid, so it must follow the pumping that completes
        // the load.
        viewer.Paint();
        ok = ok && viewer.viewer->Painter()->Image_Get();
      }
    });
  }
  double after = bench::Time(baseline);
  if (!ok) {
    std::fprintf(stderr, "a picture did not show\n");
    return 1;
  }
  bench::Report(project, (before + after) / 2);
  return 0;
}
