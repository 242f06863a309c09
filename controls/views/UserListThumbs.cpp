/*
 * Sizes and draws the cells of the Thumbs mode, placing frame and label from the image box that
 * DrawCellImage returns, and hands the other modes to UserListTiles.
 */
#include "controls/views/UserListThumbs.h"

#include "gui/draw/DC.h"
#include "gui/draw/Pen.h"

SIZE UserListThumbs::GetCellSize() { return ViewType == ListViewThumbs ? ThumbCellSize : UserListTiles::GetCellSize(); }

void UserListThumbs::DrawCell(DC& dc, int left, int top, int right, int bottom, int index) {
  if (ViewType != ListViewThumbs) return UserListTiles::DrawCell(dc, left, top, right, bottom, index);
  // Fixed colours, not the control's: the frame reads the same whatever the list's colours are.
  const COLORREF inactive = RGB(212, 208, 200);
  COLORREF frame = ActiveWithin ? RGB(10, 36, 106) : inactive;
  RECT box = DrawCellImage(dc, RECT{left, top, right, bottom}, ThumbSize, ThumbTop, index);
  Item* item = GetAt(index);
  int outlines = item->Selected ? SelectedFrameWidth : FrameWidth;
  Pen pen(item->Selected ? frame : inactive);
  // Each outline lies one pixel further out, so a thicker frame grows away from the image. Three
  // outlines reach 3 pixels above it, which the default ThumbTop of 4 leaves free.
  for (int k = 0; k < outlines; ++k)
    dc.DrawFrame(box.left - k - 1, box.top - k - 1, box.right + k + 1, box.bottom + k + 1, pen);
  DrawLabel(item, dc, 2, left, box.bottom + ThumbTextGap, right, bottom);
}
