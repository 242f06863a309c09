#pragma once
// One side (Left, Bottom or Right) of the inner dock container: a tab strip listing the pane's
// controls, the pane, and a splitter to resize it; while the pane is minimised only the strip,
// facing the other way, and a separator line.
#include "controls/Separator.h"
#include "controls/Splitter.h"
#include "controls/docking/DockCtrlBase.h"
#include "controls/docking/InnerDocker.h"
#include "controls/docking/UserTabCtrl.h"

class InnerDockCtrlArgs : public EventArgs {
public:
  bool Handled = false;
  InnerDockCtrl* Ctrl = nullptr;
  DockSide Side = DockSideNone;
};

class InnerSideDocker : public DockCtrlBase {
public:
  static constexpr int SplitterSize = 4;
  // The zone around an empty side that still takes a dropped pane.
  static constexpr int EmptyDropZone = 4;

  InnerSideDocker();
  ~InnerSideDocker() override;

  // The drop position for a screen point: this side and a tab index, or side None.
  InnerDockPos HitTest(int x, int y);
  UserTabItem* TabOfCtrl(InnerDockCtrl* ctrl);
  // The pane size a splitter drag gives: at least 32, at most half the container across the side,
  // and 10 when that half is smaller.
  int ClampedSize(int startSize, int offset);
  // The pane takes ctrl at index and makes it active. A control that is in the pane already moves
  // only when the cursor would then lie over its tab. True when the drop was taken.
  bool DropCtrl(InnerDockCtrl* ctrl, const InnerDockPos& at);

  InnerDocker* Pane_Get() const { return _pane.Get(); }
  Splitter* Splitter_Get() const { return _splitter.Get(); }
  UserTabCtrl* Tabs_Get() const { return _tabs.Get(); }
  Separator* Separator_Get() const { return _separator.Get(); }

  void OnLayout() override;
  void UpdateState(bool immediate) override;
  void OnCreate() override;

  MultiDelegate<InnerDockCtrlArgs> ContextMenuRequested;

private:
  Widget* Container();
  void RequestContainerLayout();
  void SyncTabs();
  // Makes the windows of the strip, the splitter and the separator; false when this side went.
  bool EnsureParts();
  void RelayoutSelf(Object*& sender, EventArgs& args);
  void OnSplitterStarted(Object*& sender, EventArgs& args);
  void OnSplitterMoving(Object*& sender, EventArgs& args);
  void OnSplitterEnded(Object*& sender, EventArgs& args);
  void OnSplitterNothing(Object*& sender, EventArgs& args);
  void OnMinimizeClicked(Object*& sender, EventArgs& args);
  void OnPinClicked(Object*& sender, EventArgs& args);
  void OnCaptionDragStarted(Object*& sender, EventArgs& args);
  void OnTabSelectionChanged(Object*& sender, EventArgs& args);
  void OnTabDragStart(Object*& sender, ItemEventArgs& args);
  void OnTabClick(Object*& sender, EventArgs& args);
  void OnSelectedTabClick(Object*& sender, ItemEventArgs& args);
  void OnTabDragDrop(Object*& sender, DragDropArgs& args);
  void OnTabDragHover(Object*& sender, DragDropArgs& args);
  void OnTabRightClick(Object*& sender, ItemEventArgs& args);

  Holder<InnerDocker> _pane;
  Holder<Splitter> _splitter;
  int _dragStartSize = 0;
  Holder<UserTabCtrl> _tabs;
  Holder<Separator> _separator;
  bool _partsMade = false;
};

// The live control of a drag of this process's own, in format 0x201; null for anything else.
InnerDockCtrl* DraggedInnerDockCtrl(const DragDropArgs& args);
