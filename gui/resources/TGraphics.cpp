/*
 * Draws the top-left part of a GDI+ image onto a device context and reports the outcome through a
 * Result. DrawImage cuts the source to the image's real size, turns the mode into a destination
 * rectangle and hands both to GdiPlusWrapper. Only the raw HDC is kept, so it must stay valid for
 * as long as this object draws.
 */
#include "gui/resources/TGraphics.h"

#include "gui/draw/DC.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/ImagePlus.h"

TGraphics::TGraphics(DC& dc) : _dc(dc.Handle_Get()) {}

// Destroyed here because virtual calls from the base destructor would no longer reach this class's
// DeleteHandle.
TGraphics::~TGraphics() { Destroy(); }

void TGraphics::CreateHandle(void*& handle) {
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  handle = gdip && _dc ? gdip->CreateFromHDC(_dc) : nullptr;
}

void TGraphics::DeleteHandle(void*& handle) {
  if (GdiPlusWrapper* gdip = GdiPlusWrapper::Instance()) gdip->DeleteGraphics(handle);
  handle = nullptr;
}

void TGraphics::DrawImage(Result& out, ImagePlus& image, int x, int y, int width, int height, int sourceWidth,
                          int sourceHeight, int mode, RECT* drawn) {
  if (drawn) SetRectEmpty(drawn);
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  if (!gdip || !Handle() || !image.Handle()) {
    out = Result::Error();
    return;
  }
  int imageWidth = static_cast<int>(image.GetWidth()), imageHeight = static_cast<int>(image.GetHeight());
  if (sourceWidth > imageWidth) sourceWidth = imageWidth;
  if (sourceHeight > imageHeight) sourceHeight = imageHeight;
  // An empty box or source counts as success, with drawn left empty.
  if (width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1) {
    out = Result::Success();
    return;
  }
  RECT dest = {x, y, x + width, y + height};
  if (mode == Fit) {
    // The size a thumbnail of the source would take in this box: a strip keeps a pixel of its
    // short side rather than vanishing.
    unsigned fittedWidth = 0, fittedHeight = 0;
    ImagePlus::FitToBox(static_cast<unsigned>(sourceWidth), static_cast<unsigned>(sourceHeight),
                        static_cast<unsigned>(width), static_cast<unsigned>(height), fittedWidth, fittedHeight);
    int spareX = width - static_cast<int>(fittedWidth), spareY = height - static_cast<int>(fittedHeight);
    // The right and bottom edges take the odd pixel, so the fitted size stays exact: a spareX of 5
    // moves left by 2 and right by 3.
    dest.left += spareX / 2;
    dest.right -= spareX - spareX / 2;
    dest.top += spareY / 2;
    dest.bottom -= spareY - spareY / 2;
  } else if (mode != Stretch && mode != StretchAlso) {
    // Crops instead of scaling: a 300 x 50 source in a 200 x 100 box draws its left 200 x 50 at
    // (x, y).
    if (sourceWidth > width) sourceWidth = width;
    if (sourceHeight > height) sourceHeight = height;
    dest = {x, y, x + sourceWidth, y + sourceHeight};
  }
  if (drawn) *drawn = dest;
  int status = gdip->DrawImageRectRect(Handle(), image.Handle(), static_cast<float>(dest.left),
                                       static_cast<float>(dest.top), static_cast<float>(dest.right - dest.left),
                                       static_cast<float>(dest.bottom - dest.top), 0.0f, 0.0f,
                                       static_cast<float>(sourceWidth), static_cast<float>(sourceHeight));
  out = status == 0 ? Result::Success() : Result::Error();
}
