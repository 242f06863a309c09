// Scroll bars from a content size, and the scrolling of the viewers' canvases.
#include "tools/viewer/AutoScrollCtrl.h"

#include <algorithm>

namespace {

bool IsKeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

int64_t Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

AutoScrollCtrl::AutoScrollCtrl() {}

AutoScrollCtrl::~AutoScrollCtrl() { DisposeOnce(); }

int AutoScrollCtrl::ClientWidth() {
  RECT c = GetClientRect();
  return c.right - c.left;
}

// Whole lines only: a client 100 high with a step of 16 gives 6 * 16 = 96. VStep_Set keeps the
// divisor at 1 or more.
int64_t AutoScrollCtrl::PageHeight_Get() { return _vStep * (Height(GetClientRect()) / _vStep); }

void AutoScrollCtrl::HScrollPos_Set(int64_t x) {
  if (x < 0) x = 0;
  if (x == _hPos) return;
  _hPos = x;
  RequestLayout();
  Invalidate();
}

void AutoScrollCtrl::VScrollPos_Set(int64_t y) {
  if (y < 0) y = 0;
  if (y == _vPos) return;
  _vPos = y;
  RequestLayout();
  Invalidate();
}

// The new position is already stored when this runs; only the window is brought in line with it.
// In a client 300 high, going from 0 to 140 gives d = -140 and moves the pixels up, while 0 to 160
// repaints everything, as 320 is not below 300.
void AutoScrollCtrl::ScrollBy(int64_t oldPos, int64_t newPos, bool vertical) {
  RequestLayout();
  RECT client = GetClientRect();
  int64_t span = vertical ? Height(client) : client.right - client.left;
  int64_t d = oldPos - newPos;
  // Pixels are moved only when more than half the window stays in view: after a page most of it
  // is drawn anew anyway, and moving the rest costs a copy on the display besides.
  if (2 * d >= span || -2 * d >= span) Invalidate();
  else if (vertical) Scroll(0, static_cast<int>(d), &client);
  else Scroll(static_cast<int>(d), 0, &client);
  RequestLayout();
}

void AutoScrollCtrl::ScrollToX(int64_t x) {
  int width = ClientWidth();
  // The upper bound comes first and zero last, so content narrower than the window ends at 0: 200
  // in a width of 300 gives -100, then 0.
  if (x + width > _contentWidth) x = _contentWidth - width;
  if (x < 0) x = 0;
  if (x == _hPos) return;
  int64_t old = _hPos;
  _hPos = x;
  ScrollBy(old, x, false);
}

void AutoScrollCtrl::ScrollToY(int64_t y) {
  int64_t page = PageHeight_Get();
  if (y + page > _contentHeight) y = _contentHeight - page;
  y = y / _vStep * _vStep;
  if (y < 0) y = 0;
  if (y == _vPos) return;
  int64_t old = _vPos;
  _vPos = y;
  ScrollBy(old, y, true);
}

void AutoScrollCtrl::OnLayout() {
  if (_contentWidth < 0) _contentWidth = 0;
  if (_contentHeight < 0) _contentHeight = 0;
  RECT full = GetFullClientRect();
  int64_t width = full.right - full.left, height = Height(full);
  bool vert = false, horz = false;
  for (int pass = 0; pass < 3; ++pass) {
    if (!vert && _contentHeight > height) {
      vert = true;
      height -= GetSystemMetrics(SM_CYHSCROLL);
    }
    if (!horz && _contentWidth > width) {
      horz = true;
      width -= GetSystemMetrics(SM_CXVSCROLL);
    }
  }
  VScroll.SetVisible(vert);
  HScroll.SetVisible(horz);
  int clientWidth = ClientWidth();
  int64_t page = PageHeight_Get();
  _vPos = _vPos / _vStep * _vStep;
  if (_hPos + clientWidth > _contentWidth) _hPos = _contentWidth - clientWidth;
  if (_vPos + page > _contentHeight) _vPos = _contentHeight - page;
  if (_hPos < 0) _hPos = 0;
  if (_vPos < 0) _vPos = 0;
  if (vert) {
    // Page, range and position share one divisor to fit the bar's 32 bits. A height of
    // 3,000,000,000 gives 2 + 1 = 3, so the range ends at 999,999,999.
    int64_t s = BarScale(_contentHeight);
    VScroll.SetScrollInfo(static_cast<int>(std::max<int64_t>(page / s, 1)),
                          static_cast<int>(std::max<int64_t>(_contentHeight - 1, 0) / s), static_cast<int>(_vPos / s));
  }
  if (horz) {
    int64_t s = BarScale(_contentWidth);
    HScroll.SetScrollInfo(static_cast<int>(std::max<int64_t>(clientWidth / s, 1)),
                          static_cast<int>(std::max<int64_t>(_contentWidth - 1, 0) / s), static_cast<int>(_hPos / s));
  }
  ScrollableCtrl::OnLayout();
}

void AutoScrollCtrl::OnHScroll(uint32_t flags) {
  int64_t x = _hPos;
  int64_t page = std::max(ClientWidth() - 1, 1);
  // The bar works in scaled units, so its position is multiplied by the divisor OnLayout used.
  // Positions past either end are left to ScrollToX to clamp.
  if (flags & (ScrollThumbTrack | ScrollThumbPosition)) x = static_cast<int64_t>(HScroll.GetTrackPos()) * BarScale(_contentWidth);
  else if (flags & ScrollLineDown) x += 8;
  else if (flags & ScrollLineUp) x -= 8;
  else if (flags & ScrollTop) x = 0;
  else if (flags & ScrollBottom) x = _contentWidth;
  else if (flags & ScrollPageUp) x -= page;
  else if (flags & ScrollPageDown) x += page;
  else return;
  ScrollToX(x);
}

void AutoScrollCtrl::OnVScroll(uint32_t flags) {
  int64_t y = _vPos;
  // The floor of 8 keeps a line step noticeable in a canvas whose _vStep stays at its default of
  // 1.
  int64_t line = std::max(_vStep, 8);
  // A page keeps one line of the old view: 96 - 16 = 80. The minimum of 1 still moves the view
  // when the window shows one line or less.
  int64_t page = std::max<int64_t>(PageHeight_Get() - _vStep, 1);
  if (flags & (ScrollThumbTrack | ScrollThumbPosition)) y = static_cast<int64_t>(VScroll.GetTrackPos()) * BarScale(_contentHeight);
  else if (flags & ScrollLineDown) y += line;
  else if (flags & ScrollLineUp) y -= line;
  else if (flags & ScrollTop) y = 0;
  else if (flags & ScrollBottom) y = _contentHeight;
  else if (flags & ScrollPageUp) y -= page;
  else if (flags & ScrollPageDown) y += page;
  else return;
  ScrollToY(y);
}

void AutoScrollCtrl::OnKeyDown(KeyArgs& args) {
  if ((HasFocus || FocusWithin) && !args.Handled) {
    int64_t line = std::max(_vStep, 8);
    int64_t page = std::max<int64_t>(PageHeight_Get() - _vStep, 1);
    bool plain = !IsKeyHeld(VK_CONTROL) && !IsKeyHeld(VK_SHIFT) && !IsKeyHeld(VK_MENU);
    int64_t y = _vPos;
    bool handled = true;
    switch (args.Key) {
      case VK_END: y = _contentHeight; break;
      case VK_HOME: y = 0; break;
      case VK_DOWN: y += line; break;
      case VK_UP: y -= line; break;
      // With Ctrl, Shift or Alt held the page keys are left to the base: y changes here, but is
      // not used when handled is false.
      case VK_NEXT: handled = plain; y += page; break;
      case VK_PRIOR: handled = plain; y -= page; break;
      default: handled = false;
    }
    if (handled) {
      if (y != _vPos) ScrollToY(y);
      args.Handled = true;
    }
  }
  ScrollableCtrl::OnKeyDown(args);
}

void AutoScrollCtrl::OnMouseWheel(MouseArgs& args) {
  if (!HasFocus && !FocusWithin) return ScrollableCtrl::OnMouseWheel(args);
  // A positive Delta goes up, three lines for each unit: a step of 16 and a Delta of 1 give 48
  // pixels.
  ScrollToY(_vPos - static_cast<int64_t>(_vStep) * 3 * args.Delta);
  args.Handled = true;
}
