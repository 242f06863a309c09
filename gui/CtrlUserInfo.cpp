/*
 * Replaces or clears the image, committing a change only when Replace reports one.
 */
#include "gui/CtrlUserInfo.h"

void CtrlUserInfo::Image_Set(const SharedImage* image) {
  if (_image.Replace(image)) Changed_Commit();
}

void CtrlUserInfo::Clear() {
  Caption_Set(L"");
  ToolCaption_Set(L"");
  Image_Set(nullptr);
}
