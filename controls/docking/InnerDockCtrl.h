#pragma once
// A control that can be docked into an inner dock pane, and where it stands there. What the pane's
// caption and the side's tab show of it comes from its UserInfo.
#include "gui/Control.h"
#include "gui/draw/RectSides.h"

class InnerDockPos {
public:
  virtual ~InnerDockPos() = default;

  DockSide Side = DockSideNone;
  // The pane's extent across its side: the width of a Left or Right pane, the height of a Bottom one.
  int Size = 200;
  int Size2 = 200;
  bool Minimized = false;
  bool Pinned = false;
  // A place in a list; the container's hit test answers the drop place in it.
  int Index = 0;
};

class InnerDockCtrl : public Control {
public:
  InnerDockPos Pos;
};
