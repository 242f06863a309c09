#pragma once
// The system radio button with its check kept by the program: after every change the buttons of
// a group (those of one parent with a GroupIndex of 0 or more) hold exactly one check.
#include "gui/Control.h"

class RadioButton : public Control {
public:
  RadioButton();
  ~RadioButton() override { DisposeOnce(); }

  void OnLayout() override;
  void OnTextChanged() override;
  void OnCommandReflect(UINT code) override;

  bool IsChecked();
  void SetChecked(bool state);
  // Takes the window's state; a change is raised and, in a group, the group's rule is posted.
  void UpdateChecked();

  bool Checked = false;
  int32_t GroupIndex = -1;
  bool AutoSize = false;
  int32_t GlyphWidth = 20;
  int32_t FittedWidth = -1;
  MultiDelegate<EventArgs> CheckedChanged;
  MultiDelegate<EventArgs> Clicked;

private:
  void ApplyGroup(EventArgs);
  void RaiseClicked(EventArgs);
  void FitToText();
};
