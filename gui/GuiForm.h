#pragma once
// The form of the main program: the layout metrics of the view style and the application's icons.
#include "gui/Form.h"
#include "gui/GuiViewStyle.h"

class GuiForm : public Form, public GuiViewStyle {
public:
  GuiForm() = default;
  ~GuiForm() override { DisposeOnce(); }

  void OnCreate() override;
};
