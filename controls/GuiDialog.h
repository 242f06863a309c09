#pragma once
// The base of the main program's dialogs: the view style's metrics and a row of OK, Cancel and
// Apply at the bottom right; hidden buttons take no place in the row.
#include "controls/StockButtons.h"
#include "gui/Dialog.h"
#include "gui/GuiViewStyle.h"

class GuiDialog : public Dialog, public GuiViewStyle {
public:
  GuiDialog();
  ~GuiDialog() override;

  // 104.
  virtual void OnApply() {}

  void OnCreate() override;
  void OnLayout() override;
  void OnChildVisibleChanged(Widget* child) override;

  // The row of an editing dialog without Apply: OK and Cancel shown, Apply hidden.
  void ShowOkAndCancel();
  // The client area inside the margins and above the button row (when a button is visible).
  RECT GetContentRect();
  // Sizes the dialog so that its content gets this rectangle.
  void SetContentRect(int left, int top, int right, int bottom);

  Holder<ButtonOK> OkButton;
  Holder<ButtonCancel> CancelButton;
  Holder<ButtonApply> ApplyButton;

private:
  bool AnyButtonVisible();
  void OnOkClick(Object*& sender, EventArgs& args);
  void OnCancelClick(Object*& sender, EventArgs& args);
  void OnApplyClick(Object*& sender, EventArgs& args);
};

// The program's name for captions; empty while the program has none.
String ProgramName();
