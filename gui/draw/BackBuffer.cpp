// The section kept between the GUI thread's paints.
#include "gui/draw/BackBuffer.h"

namespace {

// Kept for the life of the process as a bare handle: the process's end frees it, and no toolkit
// object stays registered for it between paints.
struct SharedSection {
  DWORD thread = 0;
  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  bool lent = false;
};

SharedSection* shared = nullptr;

// The shared section, grown to width x height; null when the calling thread cannot have it.
HBITMAP LendShared(int width, int height) {
  if (!shared) {
    shared = new SharedSection();
    shared->thread = GetCurrentThreadId();
  }
  if (shared->thread != GetCurrentThreadId() || shared->lent) return nullptr;
  if (width > shared->width || height > shared->height) {
    int w = width > shared->width ? width : shared->width, h = height > shared->height ? height : shared->height;
    BITMAPINFO info = DibInfo(w, -h, 32);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    if (shared->bitmap) DeleteObject(shared->bitmap);
    shared->bitmap = bitmap;
    shared->width = w;
    shared->height = h;
  }
  shared->lent = true;
  return shared->bitmap;
}

}  // namespace

BackBuffer::BackBuffer(DC* dc, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (HBITMAP section = LendShared(width, height)) {
    _shared = true;
    if (_dc.BorrowBackBuffer(dc, section, width, height)) {
      // The paint sees what a section of its own size would show it: its clip box and black pixels.
      HDC h = _dc.Handle_Get();
      IntersectClipRect(h, 0, 0, width, height);
      PatBlt(h, 0, 0, width, height, BLACKNESS);
      _made = true;
      return;
    }
  }
  _made = _dc.CreateBackBuffer(dc, width, height);
}

BackBuffer::~BackBuffer() {
  // The section leaves the DC before another paint may take it.
  _dc.Release();
  if (_shared) shared->lent = false;
}
