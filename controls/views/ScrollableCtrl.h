#pragma once
// The control with the two scroll bars of its own window: the base of the owner-drawn views.
#include "controls/views/SystemCtrl.h"

class WindowScrollBar {
public:
  WindowScrollBar(Window* owner, int bar) : Owner(owner), Bar(bar) {}

  // Shows or hides the bar; nothing when the window's style already says so.
  void SetVisible(bool show);
  bool IsVisible() const;
  // The thumb's position during a drag.
  int GetTrackPos();
  void SetScrollInfo(int page, int max, int pos);

  Window* Owner;
  int Bar;  // 1 vertical, 0 horizontal
};

class ScrollableCtrl : public SystemCtrl {
public:
  ScrollableCtrl() : VScroll(this, 1), HScroll(this, 0) {}
  ~ScrollableCtrl() override { DisposeOnce(); }

  WindowScrollBar VScroll;
  WindowScrollBar HScroll;
};
