/*
 * Each setter returns early when nothing changes, otherwise stores the value and asks the owning
 * strip, if any, for a layout or repaint.
 */
#include "controls/docking/UserTabItem.h"

#include "controls/docking/UserTabCtrl.h"

void UserTabItem::Text_Set(const wchar_t* text) {
  if (Text.Equals(text ? text : L"")) return;
  Text.Assign(text ? text : L"");
  TextWidth = -1;
  if (!Owner) return;
  Owner->MeasurePending_Set();
  Owner->RelayoutAndInvalidate();
}

void UserTabItem::Image_Set(const SharedImage* image) {
  const SharedImage* wanted = image && !image->IsEmpty() ? image : nullptr;
  if (!wanted && Image.IsEmpty()) return;
  if (wanted && wanted->List_Get() == Image.List_Get() && wanted->Index_Get() == Image.Index_Get()) return;
  // No image counts as width -1, so adding or removing one always differs from a real width and
  // relays out the strip.
  int oldWidth = Image.IsEmpty() ? -1 : Image.Width_Get();
  Image.Replace(wanted);
  int newWidth = Image.IsEmpty() ? -1 : Image.Width_Get();
  if (!Owner) return;
  if (newWidth != oldWidth) Owner->RelayoutAndInvalidate();
  else Owner->InvalidateRect(ItemRect);
}
