// Device contexts: the base with its four slots and the ways of obtaining a handle.
#include "gui/draw/DC.h"

#include <cstring>
#include <vector>

#include "foundation/AidWnd.h"

GdiObject* DC::SelectObject(GdiObject* object) {
  if (!object || !_handle) return nullptr;
  HGDIOBJ previous = ::SelectObject(_handle, object->GetHandle());
  if (!previous || previous == HGDI_ERROR) return nullptr;
  if (GdiObject* holder = GdiHandleMap::Find(previous)) return holder;
  GdiObject* slot = nullptr;
  switch (GetObjectType(previous)) {
    case OBJ_PEN: slot = &_penSlot; break;
    case OBJ_BRUSH: slot = &_brushSlot; break;
    case OBJ_FONT: slot = &_fontSlot; break;
    case OBJ_BITMAP: slot = &_bitmapSlot; break;
    default: return nullptr;
  }
  slot->Attach(previous);
  return slot;
}

namespace {

template <class T> T* CurrentInSlot(HDC dc, UINT type, T& slot) {
  if (!dc) return nullptr;
  HGDIOBJ current = GetCurrentObject(dc, type);
  if (!current) return nullptr;
  slot.Attach(current);
  return &slot;
}

}  // namespace

Font* DC::GetCurrentFont() { return CurrentInSlot(_handle, OBJ_FONT, _fontSlot); }
Pen* DC::GetCurrentPen() { return CurrentInSlot(_handle, OBJ_PEN, _penSlot); }
Bitmap* DC::GetCurrentBitmap() { return CurrentInSlot(_handle, OBJ_BITMAP, _bitmapSlot); }

namespace {

// Not in every SDK's headers: GetDCEx picks the window's own or class DC and its clipping from
// the window's styles, as BeginPaint does.
constexpr DWORD DcxUseStyle = 0x00010000;

// The clipping flags GetDC would take from the window's styles.
DWORD ClipFlagsOf(HWND window) {
  LONG style = GetWindowLongW(window, GWL_STYLE);
  DWORD flags = 0;
  if (style & WS_CLIPCHILDREN) flags |= DCX_CLIPCHILDREN;
  if (style & WS_CLIPSIBLINGS) flags |= DCX_CLIPSIBLINGS;
  return flags;
}

bool HasClassDc(HWND window) { return (GetClassLongPtrW(window, GCL_STYLE) & CS_CLASSDC) != 0; }

// The paint holding a class DC. Only the GUI thread's windows have one, so only that thread ever
// sets it.
PaintDC* openClassPaint = nullptr;

}  // namespace

bool PaintDC::Begin(HWND window) {
  Release();
  _repaired = false;
  if (!window) return false;
  bool classDc = HasClassDc(window);
  if (classDc && openClassPaint) return BeginFromCache(window);
  _window = window;
  _paint = PAINTSTRUCT{};
  _handle = BeginPaint(window, &_paint);
  if (!_handle) {
    _window = nullptr;
    return false;
  }
  _paintRect = _paint.rcPaint;
  _kind = Kind::Own;
  if (classDc) {
    // The class DC keeps what a paint leaves in it (objects, colours, modes, origins) for the
    // next window of the class.
    _kind = Kind::ClassDc;
    _savedState = SaveDC(_handle);
    openClassPaint = this;
  }
  return true;
}

// The nested paint validates its update region itself and clips a cache DC to it; the erase
// and frame that BeginPaint would add are nothing for the toolkit's windows (no background
// brush, no frame of their own painting).
bool PaintDC::BeginFromCache(HWND window) {
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  if (!update) return false;
  int kind = GetUpdateRgn(window, update, FALSE);
  if (kind == ERROR || kind == NULLREGION) {
    DeleteObject(update);
    return false;
  }
  ValidateRgn(window, update);
  _handle = GetDCEx(window, nullptr, DCX_CACHE | ClipFlagsOf(window));
  if (!_handle) {
    DeleteObject(update);
    return false;
  }
  _window = window;
  _kind = Kind::Cache;
  _savedState = SaveDC(_handle);
  SelectClipRgn(_handle, update);
  GetRgnBox(update, &_paintRect);
  DeleteObject(update);
  return true;
}

void PaintDC::Reclaim() {
  if (_kind != Kind::ClassDc) return;
  // What was lent before this point drew nothing of this paint's: nothing to repair for it.
  _lentTo.clear();
  if (WindowFromDC(_handle) == _window) return;
  HDC again = GetDCEx(_window, nullptr, DcxUseStyle);
  if (again && again != _handle) ReleaseDC(_window, again);
}

void PaintDC::NoteLent(HWND window, HDC dc) {
  PaintDC* open = openClassPaint;
  if (!open || window == open->_window || dc != open->_handle) return;
  for (HWND w : open->_lentTo)
    if (w == window) return;
  open->_lentTo.push_back(window);
}

bool PaintDC::ClassDcBusy(HWND window) { return openClassPaint != nullptr && HasClassDc(window); }

void PaintDC::Release() {
  switch (_kind) {
    case Kind::None: break;
    case Kind::Own: EndPaint(_window, &_paint); break;
    case Kind::ClassDc: {
      HWND owner = WindowFromDC(_handle);
      if (owner && owner != _window) NoteLent(owner, _handle);
      RestoreDC(_handle, _savedState);
      openClassPaint = nullptr;
      EndPaint(_window, &_paint);
      RepairLending();
      break;
    }
    case Kind::Cache:
      RestoreDC(_handle, _savedState);
      ReleaseDC(_window, _handle);
      break;
  }
  _kind = Kind::None;
  _lentTo.clear();
  _paintRect = RECT{};
  _savedState = 0;
  _window = nullptr;
  _handle = nullptr;
}

// Drawing after the DC was lent went to the borrower's area with the borrower's clipping (its
// children too when it does not clip them) instead of this window's.
void PaintDC::RepairLending() {
  if (_lentTo.empty()) return;
  _repaired = true;
  ::InvalidateRect(_window, &_paintRect, FALSE);
  for (HWND w : _lentTo)
    if (IsWindow(w)) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool MemoryDC::Create(DC* dc, int width, int height) { return Attach(dc, false, width, height); }

bool MemoryDC::CreateBackBuffer(DC* dc, int width, int height) { return Attach(dc, true, width, height); }

bool MemoryDC::BorrowBackBuffer(DC* dc, HBITMAP section, int width, int height) {
  return section && Attach(dc, true, width, height, section);
}

bool MemoryDC::Attach(DC* dc, bool section, int width, int height, HBITMAP borrowed) {
  Release();
  // A DIB section needs no device to be compatible with: a back buffer may be made without one.
  if (!section && (!dc || !dc->Handle_Get())) return false;
  _handle = CreateCompatibleDC(dc ? dc->Handle_Get() : nullptr);
  if (!_handle) return false;
  if (borrowed) {
    _bitmap.Attach(borrowed);
    _bitmap.Size_Set(width, height);
  } else if (!(section ? _bitmap.CreateSection(width, height) : _bitmap.CreateCompatible(dc, width, height))) {
    Release();
    return false;
  }
  _previousBitmap = GetCurrentBitmap();
  SelectObject(&_bitmap);
  return true;
}

void MemoryDC::Release() {
  if (_handle) {
    if (_previousBitmap) SelectObject(_previousBitmap);
    DeleteDC(_handle);
  }
  _previousBitmap = nullptr;
  _bitmap.Release();
  _handle = nullptr;
}

ClientDC::ClientDC(HWND window) {
  if (!window) return;
  _window = window;
  _handle = GetDCEx(window, nullptr, DCX_CACHE | ClipFlagsOf(window));
  if (!_handle) _window = nullptr;
}

void ClientDC::Release() {
  if (_handle) ReleaseDC(_window, _handle);
  _window = nullptr;
  _handle = nullptr;
}

DcEx::DcEx(HWND window, DWORD flags) : _window(window) { _handle = GetDCEx(window, nullptr, flags | DCX_CACHE); }

void DcEx::Release() {
  if (_handle) ReleaseDC(_window, _handle);
  _handle = nullptr;
}

bool DibMemDc::Create(DC* dc, int width, int height) {
  if (!dc || !dc->Handle_Get()) return false;
  _handle = CreateCompatibleDC(dc->Handle_Get());
  if (!_handle) return false;
  BITMAPINFO info = DibInfo(width, -height, 24);  // top-down rows
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) {
    Release();
    return false;
  }
  _bitmap.SetHandle(section);
  _bitmap.Size_Set(width, height);
  _bits = static_cast<unsigned char*>(bits);
  _previousBitmap = GetCurrentBitmap();
  SelectObject(&_bitmap);
  _height = height;
  _rowPadding = PaddingFor(width);
  _width = width;
  return true;
}

void DibMemDc::Release() {
  if (_handle) {
    if (_previousBitmap) SelectObject(_previousBitmap);
    DeleteDC(_handle);
  }
  _bitmap.Release();
  _previousBitmap = nullptr;
  _bits = nullptr;
  _rowPadding = _width = _height = 0;
  _handle = nullptr;
}

void DibMemDc::FlipVertical(int x, int y, int width, int height) {
  if (!_handle || !_bits) return;
  if (width > _width - x) width = _width - x;
  if (height > _height - y) height = _height - y;
  if (width <= 0 || height <= 1) return;
  GdiFlush();  // the bytes are touched directly: GDI's pending drawing goes first
  const int stride = Stride_Get(), bytes = 3 * width;
  std::vector<unsigned char> row(static_cast<size_t>(bytes));
  for (int k = 0; k < height / 2; ++k) {
    unsigned char* a = _bits + static_cast<size_t>(y + k) * stride + 3 * x;
    unsigned char* b = _bits + static_cast<size_t>(y + height - 1 - k) * stride + 3 * x;
    std::memcpy(row.data(), a, bytes);
    std::memcpy(a, b, bytes);
    std::memcpy(b, row.data(), bytes);
  }
}

// Copies the source rectangle pixel by pixel to where place(x, y) puts each pixel, as {row, column}
// of the destination. The callers have checked that every pixel lands inside.
template <class Place>
void DibMemDc::CopyTurned(DibMemDc& source, DibMemDc& destination, const RECT& r, Place place) {
  GdiFlush();
  const int ss = source.Stride_Get(), ds = destination.Stride_Get();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const POINT to = place(x, y);
      const unsigned char* from = source._bits + static_cast<size_t>(y) * ss + 3 * x;
      std::memcpy(destination._bits + static_cast<size_t>(to.y) * ds + 3 * to.x, from, 3);
    }
}

bool DibMemDc::CanTurn(const DibMemDc& source, const DibMemDc& destination, const RECT& r) {
  return source._handle && destination._handle && source._bits && destination._bits && r.right > r.left &&
         r.bottom > r.top && r.left >= 0 && r.top >= 0 && r.right <= source._width && r.bottom <= source._height;
}

void DibMemDc::RotateLeft(DibMemDc& source, DibMemDc& destination, int anchor, int left, int top, int right,
                          int bottom) {
  const RECT r{left, top, right, bottom};
  if (!CanTurn(source, destination, r)) return;
  if (anchor - (right - left - 1) < 0 || anchor >= destination._height || bottom - top > destination._width) return;
  CopyTurned(source, destination, r, [&](int x, int y) { return POINT{y - top, anchor + left - x}; });
}

void DibMemDc::RotateRight(DibMemDc& destination, DibMemDc& source, int anchor, int left, int top, int right,
                           int bottom) {
  const RECT r{left, top, right, bottom};
  if (!CanTurn(source, destination, r)) return;
  if (anchor - (bottom - top - 1) < 0 || anchor >= destination._width || right - left > destination._height) return;
  CopyTurned(source, destination, r, [&](int x, int y) { return POINT{anchor + top - y, x - left}; });
}

SharedDcList::SharedDcList() {
  ClientDC screen(GuiAidWindow());
  HorizontalDc.Create(&screen, 2048, 32);
  VerticalDc.Create(&screen, 32, 2048);
}

namespace {

// Destroyed with the C runtime's exit list; the measuring DC taken from it is never released.
struct GuiAid {
  AidWnd window;
  HDC measureDc = nullptr;
  ~GuiAid() {
    if (window.handle) AidWnd::Destroy(window);
  }
};

GuiAid& TheGuiAid() {
  static GuiAid aid;
  return aid;
}

}  // namespace

HWND GuiAidWindow() {
  GuiAid& aid = TheGuiAid();
  if (!aid.window.handle) AidWnd::Create(nullptr, aid.window);
  return aid.window.handle;
}

HDC ScreenMeasureDc() {
  GuiAid& aid = TheGuiAid();
  if (!aid.measureDc) aid.measureDc = GetDC(GuiAidWindow());
  return aid.measureDc;
}
