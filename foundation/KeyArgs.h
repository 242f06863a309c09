#pragma once
// The record of a key event: the virtual-key code, Handled set by whoever took the key (which
// ends its routing), and Result, which keeps the key from the default processing.
#include "foundation/MultiDelegate.h"

class KeyArgs : public EventArgs {
public:
  bool Handled = false;
  unsigned int Key = 0;
  bool Result = false;
};
