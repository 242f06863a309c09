#pragma once
// The record of a key event: the virtual-key code, Handled set by whoever took the key (which
// ends its routing), and Result, which keeps the key from the default processing.
#include "foundation/MultiDelegate.h"

class KeyArgs : public EventArgs {
public:
  bool Handled = false;
  unsigned int Key = 0;
  bool Result = false;
  // From the keyboard hook: its code (HC_ACTION, or HC_NOREMOVE for a message only looked at) and
  // whether the key is going down (the transition bit of lParam clear). Inside the hook the key
  // state still shows the state before the key, so this is the only sure way to tell.
  int HookCode = 0;
  bool Down = true;
};
