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
  HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(moduleName), MAKEINTRESOURCEW(id));
  if (!bitmap) {
    // A failed load is never a success, also when the system left no error code.
    result.FromLastErrorOr(ERROR_RESOURCE_NAME_NOT_FOUND);
    return;
  }
  SetHandle(bitmap);
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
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
