#pragma once
// The caption, the caption the user gave and the image of a control or tool, versioned so that
// tabs, buttons and menus notice changes.
#include "foundation/String.h"
#include "foundation/VersionObject.h"
#include "gui/resources/SharedImage.h"

class CtrlUserInfo : public VersionObject {
public:
  CtrlUserInfo() = default;

  void Caption_Set(const wchar_t* text) { SetValue(_caption, String(text ? text : L"")); }
  void CaptionFixed_Set(const wchar_t* text) { SetValue(_captionFixed, String(text ? text : L"")); }
  void ToolCaption_Set(const wchar_t* text) { SetValue(_toolCaption, String(text ? text : L"")); }
  // Shares image's slot; an empty or null image clears the image.
  void Image_Set(const SharedImage* image);
  // Caption and tool caption emptied, the image cleared; the user's caption stays.
  void Clear();

  const String& Caption_Get() const { return _caption; }
  const String& CaptionFixed_Get() const { return _captionFixed; }
  const String& ToolCaption_Get() const { return _toolCaption; }
  const SharedImage& Image_Get() const { return _image; }

private:
  String _caption;
  String _captionFixed;
  String _toolCaption;
  SharedImage _image;
};
