#include "controls/docking/UserTabButton.h"

#include "gui/draw/Theme.h"

int UserTabButton::ArrowState() {
  // The normal state of each arrow's row of four; hot and pressed follow it.
  static const int normal[] = {0, 9, 1, 13, 5};
  if (Kind < 1 || Kind > 4) return 0;
  return normal[Kind] + (IsPressed() ? 2 : IsHot() ? 1 : 0);
}

void UserTabButton::Paint(DC& dc, const RECT& updateRect) {
  if (Theme* theme = Theme::Instance()) theme->ScrollBar.DrawArrow(dc, GetClientRect(), 1, ArrowState());
  GlyphButtonBase::Paint(dc, updateRect);
}
