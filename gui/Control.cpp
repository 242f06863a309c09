/*
 * Gives child controls their window style, default GUI font and item colours. ControlColors picks
 * a colour by selection and focus, from the system or from its stored fields as UseSystemColors
 * says; each Control holds one and passes itself as the owner. The font is settled in OnCreate,
 * before the base class runs its own part.
 */
#include "gui/Control.h"

namespace {

const COLORREF DefaultSelectedBack = RGB(10, 36, 106);
const COLORREF DefaultInactiveSelectedBack = RGB(212, 208, 200);

}  // namespace

// The four system colours read here are copies from the moment of construction; with
// UseSystemColors set, the getters ask the system afresh.
ControlColors::ControlColors(Control* owner)
    : Owner(owner), TextColor(GetSysColor(COLOR_WINDOWTEXT)), SelectedTextColor(GetSysColor(COLOR_WINDOW)),
      InactiveSelectedTextColor(GetSysColor(COLOR_WINDOWTEXT)), BackColor(GetSysColor(COLOR_WINDOW)),
      SelectedBackColor(DefaultSelectedBack), InactiveSelectedBackColor(DefaultInactiveSelectedBack) {}

COLORREF ControlColors::GetTextColor(bool selected, bool focused) const {
  if (UseSystemColors) {
    if (!selected) return GetSysColor(COLOR_WINDOWTEXT);
    return focused ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_WINDOWTEXT);
  }
  if (!selected) return TextColor;
  return focused ? SelectedTextColor : InactiveSelectedTextColor;
}

COLORREF ControlColors::GetBackColor(bool selected, bool focused) const {
  if (UseSystemColors) {
    if (!selected) return GetSysColor(COLOR_WINDOW);
    // Selected backgrounds are the constants above, so they do not follow the user's colour
    // scheme.
    return focused ? DefaultSelectedBack : DefaultInactiveSelectedBack;
  }
  if (!selected) return BackColor;
  return focused ? SelectedBackColor : InactiveSelectedBackColor;
}

Control::Control() : Colors(this) {
  if (!IsChild()) SetStyle(Style_Get() | WS_CHILD);
}

Control::~Control() { DisposeOnce(); }

void Control::OnCreate() {
  Font gui(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  // Window::OnCreate hands the new window its font: SetFont would send it once more before, and a
  // combo box or a header measures and resizes itself at every WM_SETFONT.
  if (!gui.LogFont_Get().Equals(_font.LogFont_Get()) || (!_font.Handle_Get() && gui.Handle_Get()))
    Widget::SetFont(gui);
  Window::OnCreate();
}
