#pragma once
// The frame of a group of controls, with the inner margins its contents are laid out within.
#include "gui/Control.h"

class GroupBox : public Control {
public:
  GroupBox() {
    SetClassName(L"Button");
    SetStyle(Style_Get() | BS_GROUPBOX);
  }

  RECT ContentMargin{4, 16, 4, 4};
};
