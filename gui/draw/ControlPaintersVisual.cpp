// The visual variants of the painters: with a theme handle of their kind they draw the part with
// UxTheme, else they draw the classic way.
#include "foundation/WinVersion.h"
#include "gui/draw/ControlPainters.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"

namespace {

// The version code of Windows 6.0, the one system whose menus are drawn themed.
const int Windows60 = 106;

}  // namespace

// Without a list there is no theme. The list is asked on each call and nothing is kept here, so a
// painter follows whatever handle the list gives at that moment.
HTHEME VisualThemePainter::GetThemeHandle() const {
  ThemeDataList* list = ThemeDataList::Instance();
  return list ? list->GetThemeHandle(_kind) : nullptr;
}

// The checks come before any drawing, so on false the caller can draw the classic part on an
// untouched surface.
bool VisualThemePainter::DrawThemed(DC& dc, const RECT& rect, int part, int state) const {
  HTHEME theme = GetThemeHandle();
  ThemeWrapper* ux = ThemeWrapper::Instance();
  if (!theme || !ux || !dc.Handle_Get()) return false;
  // A partly transparent part lets what lies under it show, so the parent's background has to be
  // painted before the part, not over it.
  if (ux->IsThemeBackgroundPartiallyTransparent && ux->IsThemeBackgroundPartiallyTransparent(theme, part, state) &&
      ux->DrawThemeParentBackground)
    ux->DrawThemeParentBackground(GuiAidWindow(), dc.Handle_Get(), &rect);
  if (ux->DrawThemeBackground) ux->DrawThemeBackground(theme, dc.Handle_Get(), part, state, &rect, nullptr);
  return true;
}

// With any other version code both overridden menu methods go classic, even if the kind has a
// theme handle.
HTHEME MenuPainterVisual::MenuTheme() const {
  return WinVersion::GetVersionCode() == Windows60 ? GetThemeHandle() : nullptr;
}

void MenuPainterVisual::DrawItemBackground(DC& dc, const RECT& rect, int part, int state) {
  if (!MenuTheme()) {
    MenuPainter::DrawItemBackground(dc, rect, part, state);
    return;
  }
  // The caller's part is used only on the classic path: here state 2 draws part 14 and any other
  // state part 9.
  DrawThemed(dc, rect, state == 2 ? 14 : 9, state);
}

void MenuPainterVisual::DrawItemText(DC& dc, const wchar_t* text, Font* font, const RECT& rect, int state,
                                     bool enabled) {
  HTHEME theme = MenuTheme();
  ThemeWrapper* ux = ThemeWrapper::Instance();
  if (!theme || !ux || !ux->DrawThemeText) {
    MenuPainter::DrawItemText(dc, text, font, rect, state, enabled);
    return;
  }
  // Disabled text is drawn classically even with a theme, and with state 1 whatever state came in.
  if (!enabled) {
    MenuPainter::DrawItemText(dc, text, font, rect, 1, false);
    return;
  }
  // Only the text gets the four extra pixels: an item from 10 to 50 has its text laid out from 10
  // to 54.
  RECT wider{rect.left, rect.top, rect.right + 4, rect.bottom};
  const wchar_t* t = text ? text : L"";
  DcSelection selection(dc, font);
  ux->DrawThemeText(theme, dc.Handle_Get(), 1, state, t, lstrlenW(t), 0, 0, &wider);
}

void ToolbarPainterVisual::DrawPart(DC& dc, const RECT& rect, int part, int state) {
  // The handle is tested here, not left to DrawThemed, because the fill below belongs to the
  // themed path alone and must come before the part.
  if (!GetThemeHandle()) {
    ToolbarPainter::DrawPart(dc, rect, part, state);
    return;
  }
  if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return;
  dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
  DrawThemed(dc, rect, part, state);
}

void RebarPainterVisual::DrawPart(DC& dc, const RECT& rect, int part, int state) {
  if (!DrawThemed(dc, rect, part, state)) RebarPainter::DrawPart(dc, rect, part, state);
}

void TreeViewPainterVisual::DrawGlyph(DC& dc, const RECT& rect, int state, COLORREF colour) {
  if (!DrawThemed(dc, rect, 2, state)) TreeViewPainter::DrawGlyph(dc, rect, state, colour);
}

// The base has no drawing to fall back on, so the classic tip is drawn here. For a rectangle 0, 0,
// 10, 5 the outline runs through column 9 and row 4, and the fill covers columns 1 to 8 and rows 1
// to 3, leaving the outline visible.
void ToolTipPainterVisual::Draw(DC& dc, int state, const RECT& r) {
  if (DrawThemed(dc, r, 1, state)) return;
  DrawPolyline(dc, RGB(0, 0, 0), {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                                  {r.left, r.bottom - 1}, {r.left, r.top}});
  dc.FillSolidRect(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_INFOBK));
}

// The side reaches only the classic drawing.
void TabCtrlPainterVisual::DrawTabItem(DC& dc, const RECT& rect, int part, int state, int side) {
  if (!DrawThemed(dc, rect, part, state)) TabCtrlPainter::DrawTabItem(dc, rect, part, state, side);
}

void ScrollBarPainterVisual::DrawArrow(DC& dc, const RECT& rect, int part, int state) {
  if (!DrawThemed(dc, rect, part, state)) ScrollBarPainter::DrawArrow(dc, rect, part, state);
}

void ButtonPainterVisual::DrawPart(DC& dc, const RECT& rect, int part, int state) {
  if (!DrawThemed(dc, rect, part, state)) ButtonPainter::DrawPart(dc, rect, part, state);
}

void StatusBarPainterVisual::DrawGripper(DC& dc, const RECT& rect, int part) {
  if (!DrawThemed(dc, rect, part, 0)) StatusBarPainter::DrawGripper(dc, rect, part);
}
