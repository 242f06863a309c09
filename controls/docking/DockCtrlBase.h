#pragma once
// The base of the frame's dock container, its side dockers and the bars docked in them: a control
// that knows the side it stands on.
#include "gui/Control.h"
#include "gui/draw/RectSides.h"

class DockCtrlBase : public Control {
public:
  DockSide Side = DockSideNone;
};

inline bool IsVerticalSide(DockSide side) { return side == DockSideLeft || side == DockSideRight; }
