/*
 * Answers size and colour questions for drawing code. For scroll bars, ThemedScrollPart combines
 * the function bound by ThemeWrapper with the handle kept in ThemeDataList; when either is missing
 * it returns false and the ScrollBars methods fall back to GetSystemMetrics. The handle stays the
 * list's property and is not closed here.
 */
#include "gui/draw/SystemMetrics.h"

#include "gui/draw/DC.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"

namespace {

// The size of a part of the scroll-bar theme, false when there is no theme or the call fails.
bool ThemedScrollPart(int part, int state, SIZE& size) {
  ThemeWrapper* wrapper = ThemeWrapper::Instance();
  ThemeDataList* list = ThemeDataList::Instance();
  // The list is asked for a handle only after the function pointer and the active theme are
  // confirmed.
  if (!wrapper || !wrapper->GetThemePartSize || !wrapper->ThemeActive() || !list) return false;
  HTHEME theme = list->GetThemeHandle(ThemeScrollbar);
  if (!theme) return false;
  // An HRESULT of zero or above is success; after a failure the callers ignore size.
  return wrapper->GetThemePartSize(theme, ScreenMeasureDc(), part, state, nullptr, TS_TRUE, &size) >= 0;
}

}  // namespace

int ScrollBars::GetVScrollWidth() {
  SIZE size{};
  // A vertical bar's thickness is the part's cx; the horizontal one below takes cy.
  return ThemedScrollPart(6, 1202, size) ? size.cx : GetSystemMetrics(SM_CXVSCROLL);
}

int ScrollBars::GetHScrollHeight() {
  SIZE size{};
  return ThemedScrollPart(4, 1203, size) ? size.cy : GetSystemMetrics(SM_CYHSCROLL);
}

// The metrics are applied to both sides of the point, so the rectangle is twice as wide and high:
// x = 100 with cx = 4 gives 96 to 104.
RECT GetDragRect(int x, int y) {
  int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  return RECT{x - cx, y - cy, x + cx, y + cy};
}

COLORREF GetBtnFaceColor() { return GetSysColor(COLOR_BTNFACE); }
COLORREF GetBtnShadowColor() { return GetSysColor(COLOR_BTNSHADOW); }
COLORREF GetBtnHighlightColor() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
COLORREF GetDarkShadowColor() { return GetSysColor(COLOR_3DDKSHADOW); }
COLORREF GetSysWindowColor() { return GetSysColor(COLOR_WINDOW); }
COLORREF GetMenuColor() { return GetSysColor(COLOR_MENU); }
COLORREF GetMenuTextColor() { return GetSysColor(COLOR_MENUTEXT); }
COLORREF GetInfoBkColor() { return GetSysColor(COLOR_INFOBK); }
COLORREF GetActiveCaptionColor() { return GetSysColor(COLOR_ACTIVECAPTION); }
COLORREF GetInactiveCaptionColor() { return GetSysColor(COLOR_INACTIVECAPTION); }
COLORREF GetGradientActiveCaptionColor() { return GetSysColor(COLOR_GRADIENTACTIVECAPTION); }
COLORREF GetGradientInactiveCaptionColor() { return GetSysColor(COLOR_GRADIENTINACTIVECAPTION); }
COLORREF GetCaptionTextColor() { return GetSysColor(COLOR_CAPTIONTEXT); }
COLORREF GetInactiveCaptionTextColor() { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }
