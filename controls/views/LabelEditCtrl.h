#pragma once
// The edit box laid over an item for in-place editing of its label. It reports Return and Escape
// as events and keeps every key to itself while shown.
//
// It stands on the system's "Edit" class directly, with the one text-box setting the views need
// (multi-line mode); the dialogs' full text box is a separate control.
#include "gui/Control.h"

class LabelEditCtrl : public Control {
public:
  LabelEditCtrl();
  ~LabelEditCtrl() override;

  MultiDelegate<EventArgs> Accepted;
  MultiDelegate<EventArgs> Cancelled;

  void OnKeyDown(KeyArgs& args) override;

  // One line with horizontal scrolling, or several lines (Return then still accepts).
  void MultiLine_Set(bool multiline);
  bool MultiLine_Get() const { return (Style_Get() & ES_MULTILINE) != 0; }
  void SelectAll();
};
