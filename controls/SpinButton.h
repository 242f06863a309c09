#pragma once
// The up-down control with the range and the value kept by the wrapper: the window's own range
// and position are never set or read.
#include "gui/Control.h"

class SpinButton : public Control {
public:
  class SpinArgs : public EventArgs {
  public:
    int Delta = 0;
  };

  SpinButton();
  ~SpinButton() override;

  LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code) override;

  // A maximum below the minimum is raised to it; Value is clamped into the new range.
  void SetRange(int minimum, int maximum);
  int Clamp(int value) const { return value < Minimum ? Minimum : (value > Maximum ? Maximum : value); }

  MultiDelegate<SpinArgs> Spin;
  MultiMessenger ValueChanged;
  int Minimum = 0;
  int Maximum = 0;
  int Value = 0;
};
