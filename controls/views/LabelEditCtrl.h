#pragma once
// The text box laid over an item for in-place editing of its label. It reports Return and Escape
// as events and keeps every key to itself while shown.
#include "controls/TextBox.h"

class LabelEditCtrl : public TextBox {
public:
  LabelEditCtrl();
  ~LabelEditCtrl() override;

  MultiDelegate<EventArgs> Accepted;
  MultiDelegate<EventArgs> Cancelled;

  void OnKeyDown(KeyArgs& args) override;
};
