#include "controls/views/ScrollableCtrl.h"

#include "controls/views/ScrollBarFrame.h"

namespace {

DWORD StyleOf(int bar) { return bar == 1 ? WS_VSCROLL : WS_HSCROLL; }

}  // namespace

// SetScrollInfo shows or hides a window's bar by itself (a range that fits its page hides it), so
// the window's own style is the truth and the object's copy only follows it.
bool WindowScrollBar::IsVisible() const {
  HWND handle = Owner->Handle_Get();
  DWORD style = handle ? static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)) : Owner->Style_Get();
  return (style & StyleOf(Bar)) != 0;
}

void WindowScrollBar::SetVisible(bool show) {
  // ShowScrollBar leaves a bar already so alone; the call then only brings the copy back in step.
  if (IsVisible() == show && ((Owner->Style_Get() & StyleOf(Bar)) != 0) == show) return;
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
  SetVisible(IsVisible());
}

LRESULT ScrollableCtrl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A list or a tree takes the keyboard as the system's do: in a dialog it is a stop of Tab, and
  // the arrows and typed letters reach its own window instead of moving the dialog's focus.
  if (msg == WM_GETDLGCODE) return DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (msg == WM_NCPAINT) {
    VScroll.FramePainted = HScroll.FramePainted = true;
    if (ScrollBarFrame::Paint(Handle_Get(), reinterpret_cast<HRGN>(wParam))) {
      AnswerZero();
      return 0;
    }
  }
  // A size change moves the bars, but the window's new frame region leaves them out (Wine): an
  // unchanged bar would not be drawn in its new place, nor one shown while the window had no size.
  if (msg == WM_SIZE && (VScroll.IsVisible() || HScroll.IsVisible()))
    RedrawWindow(Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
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
