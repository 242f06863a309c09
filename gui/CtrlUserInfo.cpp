#include "gui/CtrlUserInfo.h"

void CtrlUserInfo::Image_Set(const SharedImage* image) {
  if (!image || image->IsEmpty()) {
    if (_image.IsEmpty()) return;
    _image.Clear();
  } else {
    if (image->List_Get() == _image.List_Get() && image->Index_Get() == _image.Index_Get()) return;
    _image.Assign(*image);
  }
  Changed_Commit();
}

void CtrlUserInfo::Clear() {
  Caption_Set(L"");
  ToolCaption_Set(L"");
  Image_Set(nullptr);
}
