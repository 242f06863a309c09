// The small GDI object kinds: pens, brushes, bitmaps, regions, image lists and the process-wide
// brushes.
#include "gui/draw/Bitmap.h"
#include "gui/draw/Brush.h"
#include "gui/draw/DC.h"
#include "gui/draw/ImageList.h"
#include "gui/draw/Pen.h"
#include "gui/draw/Rgn.h"

Brush NullBrush;

namespace {

// Attaches the stock brush during static initialisation; the stock object is never deleted.
struct NullBrushInit {
  NullBrushInit() { NullBrush.Attach(GetStockObject(NULL_BRUSH)); }
} nullBrushInit;

// A 32-bit copy of a DIB section of fewer bits, as the screen's device-dependent bitmaps are: image
// lists treat 32-bit pictures apart (a slot that held one with alpha keeps treating it so), and a
// resource loaded either way must come out the same. Null when the copy cannot be made.
HBITMAP ToThirtyTwoBits(HBITMAP dib, int width, int height) {
  BITMAPINFO info = DibInfo(width, height, 32);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  int rows = dc ? GetDIBits(dc, dib, 0, static_cast<UINT>(height), bits, &info, DIB_RGB_COLORS) : 0;
  if (dc) DeleteDC(dc);
  if (rows != height) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

TextureBrush& GetHalftoneBrush() {
  static TextureBrush brush;
  if (!brush.Handle_Get()) {
    static const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    Bitmap pattern;
    pattern.SetHandle(CreateBitmap(8, 8, 1, 1, rows));
    if (pattern.Handle_Get())
      brush.SetHandle(CreatePatternBrush(static_cast<HBITMAP>(pattern.Handle_Get())));
  }
  return brush;
}

void Bitmap::LoadFromModule(Result& result, int id, const wchar_t* moduleName) {
  Release();
  // Loaded as a DIB section: the device-dependent bitmap LoadBitmapW makes costs Wine about ten
  // times as much to make and again to add to an image list, for the same pixels.
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(moduleName), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) {
    // A failed load is never a success, also when the system left no error code.
    result.FromLastErrorOr(ERROR_RESOURCE_NAME_NOT_FOUND);
    return;
  }
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  if (info.bmBitsPixel != 32) {
    HBITMAP wide = ToThirtyTwoBits(bitmap, info.bmWidth, info.bmHeight);
    if (!wide) {
      DeleteObject(bitmap);
      result.FromLastErrorOr(ERROR_NOT_ENOUGH_MEMORY);
      return;
    }
    DeleteObject(bitmap);
    bitmap = wide;
  }
  SetHandle(bitmap);
  Size_Set(info.bmWidth, info.bmHeight);
  result = Result::Success();
}

bool Bitmap::CreateCompatible(DC* dc, int width, int height) {
  Release();
  if (!dc || !dc->Handle_Get()) return false;
  HBITMAP bitmap = CreateCompatibleBitmap(dc->Handle_Get(), width, height);
  if (!bitmap) return false;
  Size_Set(width, height);
  SetHandle(bitmap);
  return true;
}

BITMAPINFO DibInfo(int width, int height, WORD bitCount) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool Bitmap::CreateSection(int width, int height) {
  Release();
  BITMAPINFO info = DibInfo(width, -height, 32);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return false;
  Size_Set(width, height);
  SetHandle(section);
  return true;
}

bool Bitmap::CreateMaskSection(int width, int height) {
  Release();
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = DibInfo(width, -height, 1).bmiHeader;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP section =
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return false;
  Size_Set(width, height);
  SetHandle(section);
  return true;
}

void Rgn::Combine(Rgn& a, Rgn& b, int mode) {
  Release();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region) return;
  HGDIOBJ ha = a.GetHandle(), hb = b.GetHandle();
  if (CombineRgn(region, static_cast<HRGN>(hb), static_cast<HRGN>(ha), mode) != ERROR)
    SetHandle(region);
  else
    DeleteObject(region);
}

bool ImageList::Create(int width, int height) {
  Destroy();
  _width = width;
  _height = height;
  _depth = 32;
  _handle = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 0, 50);
  if (_handle) ImageList_SetBkColor(_handle, CLR_NONE);
  return _handle != nullptr;
}

bool ImageList::AddMasked(Bitmap& bitmap, COLORREF maskColor, bool spendSource) {
  if (!_handle) return false;
  HGDIOBJ handle = bitmap.GetHandle();
  if (!handle) return false;
  if (spendSource) return ImageList_AddMasked(_handle, static_cast<HBITMAP>(handle), maskColor) >= 0;
  // The system paints the masked pixels of the bitmap it is given black.
  HBITMAP copy = static_cast<HBITMAP>(
      CopyImage(handle, IMAGE_BITMAP, bitmap.Width_Get(), bitmap.Height_Get(), LR_DEFAULTCOLOR));
  if (!copy) return false;
  int index = ImageList_AddMasked(_handle, copy, maskColor);
  DeleteObject(copy);
  return index >= 0;
}

void ImageList::Destroy() {
  if (_handle) ImageList_Destroy(_handle);
  _handle = nullptr;
}
