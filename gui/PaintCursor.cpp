#include "gui/PaintCursor.h"

namespace {

// The longest a read serves, in milliseconds: a run of paints takes a few.
constexpr DWORD MaxAgeMs = 30;

struct State {
  bool inRun = false;  // the last message of ours was a paint
  bool have = false;   // a position was read in this run
  DWORD readAt = 0;
  POINT position{};
};

thread_local State state;

bool IsPaintMessage(UINT msg) {
  switch (msg) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_DRAWITEM:
    case WM_PRINTCLIENT:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PaintCursor::OnMessage(UINT msg) {
  state.inRun = IsPaintMessage(msg);
  if (!state.inRun) state.have = false;
}

bool PaintCursor::Get(POINT& screen) {
  if (state.inRun && state.have && GetTickCount() - state.readAt <= MaxAgeMs) {
    screen = state.position;
    return true;
  }
  if (!GetCursorPos(&screen)) return false;
  if (state.inRun) {
    state.have = true;
    state.readAt = GetTickCount();
    state.position = screen;
  }
  return true;
}
