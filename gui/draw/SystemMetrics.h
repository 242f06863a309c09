#pragma once
// What themed and classic drawing rest on besides the theme handles: scroll-bar sizes, the holder
// of the system's monitor list and sizes, the drag rectangle and the system colours (read on
// every call, so a change shows at the next paint).
#include <windows.h>

#include "foundation/Holder.h"
#include "foundation/Monitors.h"
#include "foundation/Singleton.h"

class ScrollBars : public ObjectSingleton<ScrollBars> {
public:
  // The themed part size when a theme is active, else the system metric; asked anew every call.
  int GetVScrollWidth();
  int GetHScrollHeight();
};

// The standard icons of the icon layer join these holders when that layer is built.
class SystemCtrlInfo : public ObjectSingleton<SystemCtrlInfo> {
public:
  SystemCtrlInfo() = default;
  ~SystemCtrlInfo() override = default;

  Holder<Monitors> monitors;
  Holder<ScrollBars> scrollBars;
};

// The rectangle around a press point that a mouse move must leave to start a drag.
RECT GetDragRect(int x, int y);

COLORREF GetBtnFaceColor();
COLORREF GetBtnShadowColor();
COLORREF GetBtnHighlightColor();
COLORREF GetDarkShadowColor();
COLORREF GetSysWindowColor();
COLORREF GetMenuColor();
COLORREF GetMenuTextColor();
COLORREF GetInfoBkColor();
COLORREF GetActiveCaptionColor();
COLORREF GetInactiveCaptionColor();
COLORREF GetGradientActiveCaptionColor();
COLORREF GetGradientInactiveCaptionColor();
COLORREF GetCaptionTextColor();
COLORREF GetInactiveCaptionTextColor();
