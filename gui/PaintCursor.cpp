#include "gui/PaintCursor.h"

namespace {

// The longest a read serves, in milliseconds: a run of paints takes a few.
constexpr DWORD MaxAgeMs = 30;

struct State {
  int paints = 0;      // paint messages being handled, nested
  bool have = false;   // a read that later paints may use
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

PaintCursor::Scope::Scope(UINT msg) : _paint(IsPaintMessage(msg)) {
  if (_paint) ++state.paints;
  else state.have = false;
}

PaintCursor::Scope::~Scope() {
  if (_paint) --state.paints;
}

bool PaintCursor::Get(POINT& screen) {
  if (state.paints == 0) return GetCursorPos(&screen) != FALSE;
  if (state.have && GetTickCount() - state.readAt <= MaxAgeMs) {
    screen = state.position;
    return true;
  }
  if (!GetCursorPos(&screen)) return false;
  state.have = true;
  state.readAt = GetTickCount();
  state.position = screen;
  return true;
}
