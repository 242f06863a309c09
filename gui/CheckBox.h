#pragma once
// The system check box, its state mirrored in Checked with an event for each real change;
// optionally sized to box and text.
#include "gui/Control.h"

class CheckBox : public Control {
public:
  CheckBox();
  ~CheckBox() override { DisposeOnce(); }

  void SetChecked(bool checked);
  // Takes the window's state; raises CheckedChanged when it differs from Checked.
  void SyncChecked();
  void AutoSizeNow();
  // The window width AutoSizeNow gives the box, without moving it (0 before the box has its
  // window): a container places the box once at that width instead of after a move of its own.
  int AutoWidth_Get();

  void OnCommandReflect(UINT code) override;
  void OnLayout() override;
  void OnTextChanged() override;

  MultiDelegate<EventArgs> CheckedChanged;
  bool Checked = false;
  bool AutoSize = false;
  int32_t BoxWidth = 20;
  int32_t CachedWidth = -1;

private:
  // The box and its caption's width, measured once per text.
  int ContentWidth();
};
