#include "controls/GuiCtrl.h"

#include "gui/PopupForm.h"

namespace {

// The popup form keeps to the monitor's whole area; a popup belongs inside the work area, clear of
// the task bar.
RECT MoveIntoWorkArea(RECT r) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return r;
  const RECT& work = info.rcWork;
  if (r.right > work.right) OffsetRect(&r, work.right - r.right, 0);
  if (r.bottom > work.bottom) OffsetRect(&r, 0, work.bottom - r.bottom);
  if (r.left < work.left) OffsetRect(&r, work.left - r.left, 0);
  if (r.top < work.top) OffsetRect(&r, 0, work.top - r.top);
  return r;
}

}  // namespace

int GuiCtrl::ShowPopup(int x, int y, int width, int height) {
  RECT r = MoveIntoWorkArea(RECT{x, y, x + width, y + height});
  RefPtr<GuiCtrl> self(this);  // the popup's loop may drop the caller's last reference
  RefPtr<PopupForm> popup;
  popup.Attach(new PopupForm());
  _popupHost.Assign(popup.Get());
  int result = popup->ShowPopup(this, r.left, r.top, r.right - r.left, r.bottom - r.top);
  _popupHost = ObjectId();
  return result;
}

void GuiCtrl::ClosePopup(int code) {
  if (auto* popup = ObjectIndex::Find<PopupForm>(_popupHost)) popup->CloseWith(code);
}
