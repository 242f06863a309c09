#pragma once
// The argument record of events that ask their handlers for a text (a password): handlers put
// the answer into Text.
#include "foundation/MultiDelegate.h"
#include "foundation/String.h"

class StringArgs : public EventArgs {
public:
  String Text;
};
