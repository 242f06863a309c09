/*
 * Writes a bitmap handle to a PNG file, starting and shutting down GDI+ within the one call.
 */
#include "support/SavePng.h"

#include <objidl.h>
#include <gdiplus.h>

namespace testsupport {

bool SavePng(HBITMAP bitmap, const wchar_t* path) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  bool saved = false;
  {
    // The inner block destroys the image before GdiplusShutdown, as GDI+ requires of its objects.
    Gdiplus::Bitmap image(bitmap, nullptr);
    const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    saved = image.Save(path, &png, nullptr) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

}  // namespace testsupport
