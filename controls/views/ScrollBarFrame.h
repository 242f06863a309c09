#pragma once
// The non-client paint of a window with the system's own scroll bars: the edge, both bars and the
// size box where they meet are drawn into one back buffer and copied to the window once. Drawn
// straight into the window DC, each themed part costs display-device round trips of its own.
#include <windows.h>

class DC;

class ScrollBarFrame {
public:
  // Paints the frame of window that lies in update (a WM_NCPAINT region in screen coordinates, or
  // 1 for all of it). False, with nothing drawn, for a frame the system should paint: a top-level
  // window, a caption, a sizing or dialog border, or bars on the left.
  static bool Paint(HWND window, HRGN update);

private:
  // Draws the frame of window into dc, whose origin is the window's top-left corner.
  static void Draw(HWND window, DC& dc);
  // One bar, from its GetScrollBarInfo; nothing when it is hidden.
  static void DrawBar(DC& dc, const SCROLLBARINFO& info, const POINT& origin, bool vertical, bool windowEnabled);
};
