#pragma once
// An etched line between parts of a window, horizontal or vertical.
#include "gui/Control.h"

class Separator : public Control {
public:
  enum { Horizontal = 1, Vertical = 2 };

  Separator();

  int Orientation_Get() const { return _orientation; }
  void Orientation_Set(int orientation);

private:
  int _orientation = Horizontal;
};
