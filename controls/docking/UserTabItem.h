#pragma once
// One tab of the owner-drawn tab strip: what it stands for, its text and image, and where the last
// layout put it.
#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/Rect.h"
#include "foundation/String.h"
#include "gui/resources/SharedImage.h"

class UserTabCtrl;

class UserTabItem : public Object {
public:
  UserTabItem() = default;
  ~UserTabItem() override = default;

  // Any change re-measures this tab only and relays out the strip.
  void Text_Set(const wchar_t* text);
  const String& Text_Get() const { return Text; }
  // An image of the same width repaints only this tab.
  void Image_Set(const SharedImage* image);
  const SharedImage& Image_Get() const { return Image; }

  // What the tab stands for (a tool, a docked control), counted.
  RefPtr<Object> Data;
  // The strip; not counted, cleared when the tab is removed.
  UserTabCtrl* Owner = nullptr;
  String Text;
  SharedImage Image;
  // In the strip's client coordinates.
  Rect ItemRect;
  // -1: the text is measured again at the next layout.
  int TextWidth = 0;
  int Index = -1;
  bool Enabled = true;
};
