#include "controls/views/ScrollableCtrl.h"

namespace {

DWORD StyleOf(int bar) { return bar == 1 ? WS_VSCROLL : WS_HSCROLL; }

}  // namespace

bool WindowScrollBar::IsVisible() const { return (Owner->Style_Get() & StyleOf(Bar)) != 0; }

void WindowScrollBar::SetVisible(bool show) {
  if (IsVisible() == show) return;
  if (Bar == 1) Owner->SetVScrollBar(show);
  else Owner->SetHScrollBar(show);
}

int WindowScrollBar::GetTrackPos() {
  Owner->EnsureHandle();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  if (!GetScrollInfo(Owner->Handle_Get(), Bar == 1 ? SB_VERT : SB_HORZ, &info)) return 0;
  return info.nTrackPos;
}

void WindowScrollBar::SetScrollInfo(int page, int max, int pos) {
  Owner->EnsureHandle();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS | SIF_PAGE | SIF_RANGE;
  info.nMin = 0;
  info.nMax = max;
  info.nPage = static_cast<UINT>(page < 0 ? 0 : page);
  info.nPos = pos;
  ::SetScrollInfo(Owner->Handle_Get(), Bar == 1 ? SB_VERT : SB_HORZ, &info, TRUE);
}

bool ScrollTarget(uint32_t flags, int& pos, int line, int page, int end, WindowScrollBar& bar, int thumbScale) {
  if (flags & (ScrollThumbTrack | ScrollThumbPosition)) pos = bar.GetTrackPos() * thumbScale;
  else if (flags & ScrollLineDown) pos += line;
  else if (flags & ScrollLineUp) pos -= line;
  else if (flags & ScrollTop) pos = 0;
  else if (flags & ScrollBottom) pos = end;
  else if (flags & ScrollPageUp) pos -= page;
  else if (flags & ScrollPageDown) pos += page;
  else return false;
  return true;
}
