#pragma once
// The record of the item events of the tab control, the header, the system list view and the
// other item controls: which item, and what the handler answers.
#include "foundation/MultiDelegate.h"
#include "foundation/String.h"

class ItemEventArgs : public EventArgs {
public:
  bool Handled = false;
  int Index = -1;
  int Data = 0;
  String Text;
  int NewIndex = -1;
};
