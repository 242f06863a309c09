#pragma once
// The record of an event whose handlers may call off what is about to happen, or that tells them
// it was called off.
#include "foundation/MultiDelegate.h"

class CancelEventArgs : public EventArgs {
public:
  bool Cancel = false;
};
