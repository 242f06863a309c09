/*
 * Draws one shared image at its own size in the middle of the client area.
 */
#include "gui/ImageCtrl.h"

#include "gui/draw/DC.h"
#include "gui/draw/ImageList.h"

void ImageCtrl::SetImage(const SharedImage* image) {
  // The same list and index mean the same picture, so nothing is repainted.
  if (image && image->List_Get() == Image.List_Get() && image->Index_Get() == Image.Index_Get()) return;
  if (!image || image->IsEmpty()) {
    Image.Clear();
  } else {
    Image.Assign(*image);
  }
  Invalidate();
}

void ImageCtrl::OnLayout() {
  if (SizeMode == 2) {
    RECT c = GetClientRect();
    SetClientRect(c.left, c.top, c.left + Image.Width_Get(), c.top + Image.Height_Get());
  }
  Control::OnLayout();
}

void ImageCtrl::Paint(DC& dc, const RECT& updateRect) {
  if (!Image.IsEmpty() && dc.Handle_Get()) {
    RECT c = GetClientRect();
    // A larger image sticks out equally on both sides: 32 wide in a client area of 20 starts at
    // -6.
    int left = (c.left + c.right - Image.Width_Get()) / 2;
    int top = (c.top + c.bottom - Image.Height_Get()) / 2;
    RECT at{left, top, left + Image.Width_Get(), top + Image.Height_Get()};
    dc.DrawImageListItem(at, *Image.List_Get(), Image.Index_Get());
  }
  Control::Paint(dc, updateRect);
}
