#pragma once
// The base of the program's own controls: a Control with the program's layout metrics and side,
// which can also be shown on its own in a popup window.
#include "foundation/Object.h"
#include "gui/Control.h"
#include "gui/GuiViewStyle.h"

class GuiCtrl : public Control, public GuiViewStyle {
public:
  // 0 none, 1 left, 2 right.
  uint32_t Side_Get() { return StyleValue(); }
  void Side_Set(uint32_t side) { StyleValue_Set(side); }

  // Shows this control alone in a popup over the screen rectangle, moved into the work area of its
  // monitor, and returns when the popup has closed: with the code ClosePopup gave, 1 for Return,
  // else 2.
  int ShowPopup(int x, int y, int width, int height);
  // Ends the popup that shows this control with code, unless its closing is vetoed; nothing when
  // no popup shows it.
  void ClosePopup(int code);

protected:
  // The popup form that shows this control on its own, when one does.
  ObjectId _popupHost;
};
