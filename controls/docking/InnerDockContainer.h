#pragma once
// The middle of the main window: the main control in the centre and dock sides on the left, bottom
// and right (no top side). Panes move between sides, live while the mouse moves, by OLE drags of
// their control's ObjectId.
#include "controls/docking/InnerSideDocker.h"

class InnerDockContainer : public Control {
public:
  InnerDockContainer();
  ~InnerDockContainer() override;

  void SetClientCtrl(Control* ctrl);
  Control* ClientCtrl_Get() const { return _clientCtrl.Get(); }
  // Side None counts as Left; Top only records the side.
  InnerDockCtrl* DockCtrl(InnerDockCtrl* ctrl, DockSide side);
  InnerSideDocker* SideDocker(DockSide side);

  void OnLayout() override;
  void OnCreate() override;

  Holder<InnerSideDocker> Left;
  Holder<InnerSideDocker> Bottom;
  Holder<InnerSideDocker> Right;
  MultiDelegate<InnerDockCtrlArgs> ContextMenuRequested;
  // A pane that holds the keyboard focus is closing: its windows would take the focus with them
  // and leave the main window without one. The owner gives it to its main work; without a binding
  // the client control takes it.
  MultiDelegate<EventArgs> FocusReturning;
  void ReturnFocus();
  AutoPtrList<InnerSideDocker> Sides;

private:
  void OnSideContextMenu(Object*& sender, InnerDockCtrlArgs& args);
  void OnGlobalDragDrop(Object*& sender, DragDropArgs& args);

  RefPtr<Control> _clientCtrl;
};
