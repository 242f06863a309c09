// The tray animation. The taskbar is asked through SHAppBarMessage with a record of this
// architecture's size; DrawAnimatedRects draws the caption flying to or from the tray point.
#include "controls/TrayAnimation.h"

#include "gui/Window.h"

namespace {

bool AskTaskbar(APPBARDATA& data) {
  // cbSize tells the shell the record's layout and must be set after the clearing, which would
  // wipe it.
  ZeroMemory(&data, sizeof(data));
  data.cbSize = sizeof(data);
  return SHAppBarMessage(ABM_GETTASKBARPOS, &data) != 0;
}

void Animate(Window* window, const RECT& from, const RECT& to) {
  if (!window) return;
  window->EnsureHandle();
  if (HWND handle = window->Handle_Get()) DrawAnimatedRects(handle, IDANI_CAPTION, &from, &to);
}

// An empty rectangle at the tray point lets the caption shrink to a point or grow out of one.
RECT EmptyAt(POINT point) { return RECT{point.x, point.y, point.x, point.y}; }

}  // namespace

RECT GetTaskbarRect() {
  APPBARDATA data;
  if (!AskTaskbar(data)) return RECT{0, 0, 0, 0};
  return data.rc;
}

DockSide GetTaskbarEdge() {
  APPBARDATA data;
  if (!AskTaskbar(data)) return DockSideBottom;
  switch (data.uEdge) {
    case ABE_LEFT: return DockSideLeft;
    case ABE_TOP: return DockSideTop;
    case ABE_RIGHT: return DockSideRight;
    default: return DockSideBottom;
  }
}

// Half the bar's thickness is taken back from its far end. A bottom bar {0, 1040, 1920, 1080}
// gives x = 1920 - 20 = 1900 and y = 1060; a left bar {0, 0, 60, 1080} gives x = 30 and y = 1080 -
// 30 = 1050.
POINT TrayPointOf(const RECT& bar, DockSide edge) {
  if (edge == DockSideLeft || edge == DockSideRight)
    return POINT{(bar.left + bar.right) / 2, bar.bottom - (bar.right - bar.left) / 2};
  return POINT{bar.right - (bar.bottom - bar.top) / 2, (bar.top + bar.bottom) / 2};
}

// Without an answer from the shell this combines the empty rectangle with Bottom, so the point is
// (0, 0).
POINT GetTrayPoint() { return TrayPointOf(GetTaskbarRect(), GetTaskbarEdge()); }

void AnimateToTray(Window* window, const RECT& rect) { Animate(window, rect, EmptyAt(GetTrayPoint())); }

void AnimateFromTray(Window* window, const RECT& rect) { Animate(window, EmptyAt(GetTrayPoint()), rect); }
