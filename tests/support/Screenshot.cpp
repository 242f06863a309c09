/*
 * Saves bitmaps and parts of the screen as PNG files and reads screen pixels back as numbers.
 * SaveScreenArea copies the screen into a bitmap and hands it to SaveScreenshot, which looks up
 * the PNG encoder and gets the target folder from ScreenshotFolder. ReadScreen writes no file and
 * copies its pixels out of a DIB section.
 */
#include "support/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <vector>

namespace testsupport {

std::wstring ScreenshotFolder() {
  std::string dir = KORV_SCREENSHOT_DIR;
  // The host path through Wine's drive of the host root.
  std::wstring folder = L"Z:";
  for (char c : dir) folder += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  // Starts past "Z:\" and creates one level at each backslash and at the end: Z:\a\b makes Z:\a,
  // then Z:\a\b. For a level that exists the call just fails.
  for (size_t i = 3; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == L'\\') CreateDirectoryW(folder.substr(0, i).c_str(), nullptr);
  return folder;
}

bool SaveScreenshot(HBITMAP bitmap, const std::wstring& name) {
  using namespace Gdiplus;
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return false;
  bool saved = false;
  UINT count = 0, size = 0;
  GpBitmap* image = nullptr;
  if (DllExports::GdipGetImageEncodersSize(&count, &size) == Ok && size > 0 &&
      DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == Ok) {
    // Sized in bytes as GDI+ asked, not as count records: the strings the records point to lie in
    // the same block.
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.data());
    if (DllExports::GdipGetImageEncoders(count, size, codecs) == Ok)
      for (UINT i = 0; i < count && !saved; ++i)
        if (lstrcmpiW(codecs[i].MimeType, L"image/png") == 0)
          saved = DllExports::GdipSaveImageToFile(image, (ScreenshotFolder() + L"\\" + name).c_str(),
                                                  &codecs[i].Clsid, nullptr) == Ok;
    DllExports::GdipDisposeImage(image);
  }
  GdiplusShutdown(token);
  return saved;
}

bool SaveScreenArea(const RECT& area, const std::wstring& name) {
  int width = area.right - area.left, height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // GDI+ must not be given a bitmap that is still selected into a DC.
  SelectObject(memory, old);
  bool saved = SaveScreenshot(bitmap, name);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

std::vector<uint32_t> ReadScreen(const RECT& area) {
  int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<uint32_t> pixels(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0));
  // An empty or inverted area ends here, before any GDI object is made.
  if (pixels.empty()) return pixels;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  // A negative height puts the top row first. Rows of 32-bit pixels have no padding, so one memcpy
  // takes them all.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  // GDI may hold the BitBlt back in its batch; it must be done before the bits are read directly.
  GdiFlush();
  if (bits) memcpy(pixels.data(), bits, pixels.size() * 4);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace testsupport
