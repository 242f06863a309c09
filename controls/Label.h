/*
 * Wraps the system's Static window class as a control, nothing more.
 */
#pragma once
// Static text.
#include "gui/Control.h"

class Label : public Control {
public:
  Label() { SetClassName(L"Static"); }
};
