#pragma once
// A device context for the length of one drawing job. Four slots remember the pen, brush, font and
// bitmap that were selected before the toolkit's own, so that each routine can put the previous
// one back. Every operation does nothing on a DC without a handle.
//
// The subclasses obtain and give back the handle in the ways the toolkit needs: PaintDC
// (BeginPaint), MemoryDC (a back buffer), ClientDC (GetDC), DcEx (GetDCEx) and DibMemDc (a 24-bit
// DIB section whose bytes can be flipped and rotated).
#include <windows.h>

#include <vector>

#include "foundation/CriticalSection.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Brush.h"
#include "gui/draw/Font.h"
#include "gui/draw/Pen.h"
#include "gui/draw/Rgn.h"

class ImageList;
class SharedImage;
template <class T> class HeapedBoxList;

class DC {
public:
  DC() = default;
  // Wraps a handle the caller owns.
  explicit DC(HDC handle) : _handle(handle) {}
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;
  virtual ~DC() = default;

  // Gives the device context back; a DC made from a handle only forgets it.
  virtual void Release() { _handle = nullptr; }

  HDC Handle_Get() const { return _handle; }

  // Selects object and returns what was selected before: the object that holds that handle, or
  // the slot of its kind borrowing it; null for a null object or an empty DC. Passing the result
  // back restores the DC.
  GdiObject* SelectObject(GdiObject* object);
  // The current object in its slot; null when none.
  Font* GetCurrentFont();
  Pen* GetCurrentPen();
  Bitmap* GetCurrentBitmap();

  // Fills and shapes.
  void FillRect(const RECT& rect, Brush& brush);
  void FillSolidRect(const RECT& rect, COLORREF color);
  void FillOutside(COLORREF color, const RECT& outer, const RECT& inner);
  void DrawLine(int x1, int y1, int x2, int y2, Pen& pen, bool transposed = false);
  bool DrawRectangle(int left, int top, int right, int bottom, Pen& pen);
  bool DrawFrame(int left, int top, int right, int bottom, Pen& pen);
  void DrawDottedRect(const RECT& rect, COLORREF colorA, COLORREF colorB);
  void FillHatch(COLORREF colorA, COLORREF colorB, bool bothColors, const RECT& rect);
  // direction 1 left to right, 2 top to bottom.
  void FillGradient(const RECT& rect, COLORREF fromColor, COLORREF toColor, int direction);
  void DrawGradientLines(COLORREF fromColor, COLORREF toColor, int direction, float ratio, const RECT& rect);

  // Images.
  void DrawImageListItem(const RECT& rect, const ImageList& list, int index);
  // A shared image centred in rect, greyed when disabled; defined with the shared images.
  void DrawSharedImage(const SharedImage& image, const RECT& rect, bool disabled);
  // A picture of a list, centred in rect, greyed with white kept transparent when disabled:
  // DrawSharedImage with the image's list, index and size.
  void DrawListImage(const ImageList& list, int index, int width, int height, const RECT& rect, bool disabled);
  COLORREF GetPixel(int x, int y);
  static void ConvertToGray(DC& source, int sx, int sy, int width, int height, DC& destination, int dx, int dy,
                            COLORREF key, float factor);

  // State.
  void BitBlt(DC& source, int x, int y, int width, int height, int sx, int sy, DWORD rop);
  POINT GetWindowOrg();
  void SetWindowOrg(int x, int y);
  void SelectClipRegion(Rgn* region);

  // Text: length -1 means up to the terminating zero; a font is selected for the call only.
  void DrawText(const wchar_t* text, int length, const RECT& rect, COLORREF color, UINT flags, int tabLength = 0,
                Font* font = nullptr);
  SIZE GetTextExtent(const wchar_t* text, int length, Font* font = nullptr, UINT flags = 0, int tabLength = 0);
  // One line from x, centred vertically in rect and clipped to it, every character where the text's
  // measure puts it: a plain draw may set characters closer than GetTextExtent counts (Wine does),
  // so a piece of the line measured and drawn again alone would stand beside its own pixels. No
  // prefix characters: an ampersand is drawn as it stands.
  void DrawTextAsMeasured(const wchar_t* text, int length, int x, const RECT& rect, COLORREF color,
                          Font* font = nullptr);
  int GetTextHeight(Font* font = nullptr);
  int CharIndexAtX(const wchar_t* text, int count, UINT flags, int tabLength, int x);
  // Shortens a path in the middle with "..." to fit maxWidth. flags are those the caller draws with
  // (DT_NOPREFIX for names).
  void CompactPath(StringT<wchar_t>& text, int maxWidth, Font* font = nullptr, UINT flags = 0);
  // out is text, cut at its end with ".." when it is wider than maxWidth; true when cut.
  bool TruncateText(const StringT<wchar_t>& text, Font* font, int maxWidth, StringT<wchar_t>& out, UINT flags = 0);
  void WrapText(const StringT<wchar_t>& text, Font* font, HeapedBoxList<StringT<wchar_t>>& lines, bool compactPaths,
                const RECT& rect);
  void WrapText(const StringT<wchar_t>& text, Font* font, HeapedBoxList<StringT<wchar_t>>& lines, bool compactPaths,
                const RECT& rect, HeapedBoxList<StringT<wchar_t>>& paragraphs);

  // Slots, for tests.
  Brush& BrushSlot_Get() { return _brushSlot; }
  Pen& PenSlot_Get() { return _penSlot; }
  Font& FontSlot_Get() { return _fontSlot; }
  Bitmap& BitmapSlot_Get() { return _bitmapSlot; }

protected:
  // Width of count characters (flags | DT_CALCRECT), without selecting a font.
  int MeasureWidth(const wchar_t* text, int count, UINT flags, int tabLength = 0);

  HDC _handle = nullptr;

private:
  Brush _brushSlot;
  Pen _penSlot;
  Font _fontSlot;
  Bitmap _bitmapSlot;
};

// Selects an object for the life of a scope and the previous one back at its end.
class DcSelection {
public:
  DcSelection(DC& dc, GdiObject* object) : _dc(dc), _previous(object ? dc.SelectObject(object) : nullptr) {}
  ~DcSelection() {
    if (_previous) _dc.SelectObject(_previous);
  }
  DcSelection(const DcSelection&) = delete;
  DcSelection& operator=(const DcSelection&) = delete;

private:
  DC& _dc;
  GdiObject* _previous;
};

// A paint of a window. The GUI thread's windows of the toolkit share one DC per class: while a
// paint holds it, a paint of another window of the class (asked for from inside the first, say
// by UpdateWindow) draws through a DC of the cache instead, as BeginPaint would hand it the same
// DC and so take it from the first. Each paint on the shared DC leaves it as it found it.
class PaintDC : public DC {
public:
  PaintDC() = default;
  ~PaintDC() override { Release(); }
  bool Begin(HWND window);
  void Release() override;
  const RECT& PaintRect_Get() const { return _paintRect; }
  // The system may lend the class DC to another window of the class while this paint holds it
  // (an erase or a scroll caused by the paint): takes it back for the window before the
  // back buffer goes on it.
  void Reclaim();
  // A window of the class was given this thread's open class DC by the system (WM_ERASEBKGND
  // with it): what this paint drew meanwhile is drawn again.
  static void NoteLent(HWND window, HDC dc);
  // A paint on a class DC is open on this thread and window's class shares that kind of DC.
  static bool ClassDcBusy(HWND window);
  // After Release: what the paint drew may have gone to other windows; they and this paint's
  // rectangle were invalidated to be painted again.
  bool Repaired_Get() const { return _repaired; }

private:
  enum class Kind { None, Own, ClassDc, Cache };
  bool BeginFromCache(HWND window);
  void RepairLending();

  Kind _kind = Kind::None;
  HWND _window = nullptr;
  PAINTSTRUCT _paint{};
  RECT _paintRect{};
  int _savedState = 0;
  bool _repaired = false;
  std::vector<HWND> _lentTo;
};

class MemoryDC : public DC {
public:
  MemoryDC() = default;
  ~MemoryDC() override { Release(); }
  // A memory DC compatible with dc holding its own bitmap of that size.
  bool Create(DC* dc, int width, int height);
  // The same over a 32-bit DIB section: a paint's back buffer for a display DC, which costs no
  // display-device round trips to make or to draw pictures into. dc may be null.
  bool CreateBackBuffer(DC* dc, int width, int height);
  // The same over a section the caller keeps, borrowed for the life of this DC.
  bool BorrowBackBuffer(DC* dc, HBITMAP section, int width, int height);
  void Release() override;
  Bitmap& Bitmap_Get() { return _bitmap; }

private:
  bool Attach(DC* dc, bool section, int width, int height, HBITMAP borrowed = nullptr);

  Bitmap _bitmap;
  GdiObject* _previousBitmap = nullptr;
};

// A window's DC outside its paint, always one of the system's cache: never the class DC a
// paint may hold at the same time.
class ClientDC : public DC {
public:
  explicit ClientDC(HWND window);
  ~ClientDC() override { Release(); }
  void Release() override;

private:
  HWND _window = nullptr;
};

// GetDCEx, from the cache as ClientDC.
class DcEx : public DC {
public:
  DcEx(HWND window, DWORD flags);
  ~DcEx() override { Release(); }
  void Release() override;

private:
  HWND _window = nullptr;
};

// A memory DC over a 24-bit top-down DIB section: rows of Width x 3 bytes (blue, green, red)
// padded to 4 bytes.
class DibMemDc : public DC {
public:
  DibMemDc() = default;
  ~DibMemDc() override { Release(); }
  bool Create(DC* dc, int width, int height);
  void Release() override;
  virtual void FlipVertical(int x, int y, int width, int height);

  // A quarter turn counter-clockwise: source pixel (x, y) goes to (y - top, anchor + left - x).
  static void RotateLeft(DibMemDc& source, DibMemDc& destination, int anchor, int left, int top, int right,
                         int bottom);
  // A quarter turn clockwise: source pixel (x, y) goes to (anchor + top - y, x - left).
  static void RotateRight(DibMemDc& destination, DibMemDc& source, int anchor, int left, int top, int right,
                          int bottom);

  static int PaddingFor(int width) { return (4 - (3 * width) % 4) % 4; }
  unsigned char* Bits_Get() const { return _bits; }
  int RowPadding_Get() const { return _rowPadding; }
  int Stride_Get() const { return _width * 3 + _rowPadding; }
  int Width_Get() const { return _width; }
  int Height_Get() const { return _height; }

private:
  static bool CanTurn(const DibMemDc& source, const DibMemDc& destination, const RECT& r);
  template <class Place> static void CopyTurned(DibMemDc& source, DibMemDc& destination, const RECT& r, Place place);

  Bitmap _bitmap;
  unsigned char* _bits = nullptr;
  int _rowPadding = 0;
  int _width = 0;
  int _height = 0;
  GdiObject* _previousBitmap = nullptr;
};

// Two large DIB DCs shared by the process, for drawing tabs upright and turning them. Used only
// between Lock and Unlock.
class SharedDcList : public ObjectSingleton<SharedDcList> {
public:
  SharedDcList();
  ~SharedDcList() override = default;

  void Lock() { _section.Enter(); }
  void Unlock() { _section.Leave(); }

  DibMemDc HorizontalDc;  // 2048 x 32
  DibMemDc VerticalDc;    // 32 x 2048

private:
  CriticalSection _section;
};

// The toolkit's hidden window, made on first use and destroyed at exit: the window of theme
// handles, of the measuring DC and of the shared DCs.
HWND GuiAidWindow();
// The process's DC for measuring text and theme parts, made on first use, never released. GUI
// thread only.
HDC ScreenMeasureDc();
