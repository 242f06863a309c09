#pragma once
// The base of the program's own controls: a Control with the program's layout metrics and side.
#include "foundation/Object.h"
#include "gui/Control.h"
#include "gui/GuiViewStyle.h"

class GuiCtrl : public Control, public GuiViewStyle {
public:
  // 0 none, 1 left, 2 right.
  uint32_t Side_Get() { return StyleValue(); }
  void Side_Set(uint32_t side) { StyleValue_Set(side); }

protected:
  // The popup form that shows this control on its own, when one does.
  ObjectId _popupHost;
};
