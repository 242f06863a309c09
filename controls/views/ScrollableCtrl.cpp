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
  int bar = Bar == 1 ? SB_VERT : SB_HORZ;
  SCROLLINFO now{};
  now.cbSize = sizeof(now);
  now.fMask = SIF_POS | SIF_PAGE | SIF_RANGE;
  UINT pageSize = static_cast<UINT>(page < 0 ? 0 : page);
  if (::GetScrollInfo(Owner->Handle_Get(), bar, &now) && now.nMin == 0 && now.nMax == max && now.nPage == pageSize &&
      now.nPos == pos)
    return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS | SIF_PAGE | SIF_RANGE;
  info.nMin = 0;
  info.nMax = max;
  info.nPage = pageSize;
  info.nPos = pos;
  ::SetScrollInfo(Owner->Handle_Get(), bar, &info, FramePainted ? TRUE : FALSE);
}

LRESULT ScrollableCtrl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCPAINT) VScroll.FramePainted = HScroll.FramePainted = true;
  return SystemCtrl::WndProc(msg, wParam, lParam);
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
