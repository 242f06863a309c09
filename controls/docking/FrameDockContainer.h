#pragma once
// The client area of a main window: four side dockers of bars around the middle. The top and
// bottom dockers span the full width; the left and right ones lie between them.
#include "controls/docking/DockCtrlBase.h"
#include "controls/docking/FrameSideDocker.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"

class FrameDockContainer : public DockCtrlBase {
public:
  FrameDockContainer();
  ~FrameDockContainer() override;

  void OnLayout() override;
  void OnCreate() override;

  // The side docker under a screen point; an empty docker is caught within 4 pixels of its line.
  FrameSideDocker* SideDockerAt(int x, int y);
  FrameSideDocker* Docker_Get(DockSide side);
  // The control that fills the middle; the inner dock container takes this place.
  Control* Middle_Get() { return _middle.Get(); }
  // Puts ctrl in the middle in place of the empty control; before the container's window exists.
  void Middle_Set(Control* ctrl) { _middle.Assign(ctrl); }

  // After a side docker's bar list or flat mode changed.
  MultiDelegate<EventArgs> DockChanged;

private:
  Holder<FrameSideDocker> _top;
  Holder<FrameSideDocker> _bottom;
  Holder<FrameSideDocker> _left;
  Holder<FrameSideDocker> _right;
  Holder<Control> _middle;
  AutoPtrList<FrameSideDocker> _dockers;
};
