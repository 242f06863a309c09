// The image list's icon maker lives beside the icons, which own every icon handle.
#include "gui/draw/ImageList.h"
#include "gui/resources/Icon.h"

bool ImageList::GetIcon(int index, Icon& icon) {
  if (!ValidIndex(index)) return false;
  icon.Release();
  HICON handle = ImageList_GetIcon(_handle, index, ILD_NORMAL);
  if (!handle) return false;
  icon.SetHandle(handle);
  return !icon.IsEmpty();
}
