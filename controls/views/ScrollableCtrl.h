#pragma once
// The control with the two scroll bars of its own window: the base of the owner-drawn views.
#include <cstdint>

#include "controls/views/SystemCtrl.h"

// The scroll flags that the window runtime passes to OnVScroll and OnHScroll.
enum ScrollFlag : uint32_t {
  ScrollLineUp = 0x4,
  ScrollLineDown = 0x8,
  ScrollTop = 0x10,
  ScrollBottom = 0x20,
  ScrollPageUp = 0x40,
  ScrollPageDown = 0x80,
  ScrollThumbTrack = 0x100,
  ScrollThumbPosition = 0x200,
};

class WindowScrollBar {
public:
  WindowScrollBar(Window* owner, int bar) : Owner(owner), Bar(bar) {}

  // Shows or hides the bar; nothing when the window's style already says so.
  void SetVisible(bool show);
  bool IsVisible() const;
  // The thumb's position during a drag.
  int GetTrackPos();
  // Nothing when the bar already stands so. The bar is drawn at once only once the window's frame
  // has been painted: before that the frame's first paint draws it as it then stands, and drawing
  // a themed bar costs milliseconds.
  void SetScrollInfo(int page, int max, int pos);

  Window* Owner;
  int Bar;  // 1 vertical, 0 horizontal
  // Set by the owner when its frame (and so this bar) has been painted.
  bool FramePainted = false;
};

// The position a scroll request asks for, from pos: the thumb's (times thumbScale), a line or a page
// either way, or an end (0 or end). False for the other requests, which move nothing.
bool ScrollTarget(uint32_t flags, int& pos, int line, int page, int end, WindowScrollBar& bar, int thumbScale = 1);

class ScrollableCtrl : public SystemCtrl {
public:
  ScrollableCtrl() : VScroll(this, 1), HScroll(this, 0) {}
  ~ScrollableCtrl() override { DisposeOnce(); }

  // Paints the frame and the bars itself (ScrollBarFrame): the system's paint of themed bars costs
  // display-device round trips for every part.
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  WindowScrollBar VScroll;
  WindowScrollBar HScroll;
};
