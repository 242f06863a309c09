#pragma once
// The base of every child control: a child window with the default GUI font and the colours of
// its normal and selected items.
#include "gui/Window.h"

class Control;

class ControlColors {
public:
  explicit ControlColors(Control* owner);

  COLORREF GetTextColor(bool selected, bool focused) const;
  COLORREF GetBackColor(bool selected, bool focused) const;

  Control* Owner;
  // While set, every getter answers the system's colours, whatever is stored.
  bool UseSystemColors = true;
  COLORREF TextColor;
  COLORREF SelectedTextColor;
  COLORREF InactiveSelectedTextColor;
  COLORREF BackColor;
  COLORREF SelectedBackColor;
  COLORREF InactiveSelectedBackColor;
};

class Control : public Window {
public:
  Control();
  ~Control() override;

  void OnCreate() override;

  ControlColors Colors;
};
