// The notification-area icon. Identifiers come from one counter of the process, so an icon added
// again, or a second icon of the same window, is never mistaken for an earlier one when its
// messages arrive.
#include "controls/SystemTrayIcon.h"

#include <cstring>

#include "foundation/ArrayList.h"
#include "gui/Window.h"
#include "gui/WindowHandlers.h"

namespace {

// Not owning: each icon enters when constructed and leaves when destroyed.
ArrayList<SystemTrayIcon>& Listed() {
  static ArrayList<SystemTrayIcon> icons;
  return icons;
}

unsigned nextId = 1;

SystemTrayIcon::NotifyIconCall notifyIcon = &Shell_NotifyIconW;

// What the shared window procedure calls for message 1027.
class TrayRouter : public ITrayCallbackHandler {
public:
  void HandleTrayCallback(Window* window, WPARAM wParam, LPARAM lParam) override {
    SystemTrayIcon::RouteTrayMessage(window, wParam, lParam);
  }
};

TrayRouter router;

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

SystemTrayIcon::NotifyIconCall SystemTrayIcon::NotifyIcon_Set(NotifyIconCall call) {
  NotifyIconCall previous = notifyIcon;
  notifyIcon = call ? call : &Shell_NotifyIconW;
  return previous;
}

SystemTrayIcon::SystemTrayIcon() : Click(this) {
  Listed().Add(this);
  if (!WindowHandlers::Tray) WindowHandlers::Tray = &router;
}

SystemTrayIcon::~SystemTrayIcon() {
  DisposeOnce();
  Listed().Remove(this);
}

void SystemTrayIcon::Dispose() { Remove(); }

int SystemTrayIcon::TipLengthFor(const wchar_t* tip) {
  int length = tip ? static_cast<int>(wcslen(tip)) : 0;
  if (length <= MaxTipLength) return length;
  // A high surrogate in the last place would leave its pair's second half behind.
  return IsHighSurrogate(tip[MaxTipLength - 1]) ? MaxTipLength - 1 : MaxTipLength;
}

void SystemTrayIcon::FillRecord(NOTIFYICONDATAW& data) const {
  std::memset(&data, 0, sizeof(data));
  data.cbSize = NOTIFYICONDATAW_V3_SIZE;
  data.hWnd = _owner ? _owner->Handle_Get() : nullptr;
  data.uID = _id;
}

void SystemTrayIcon::Add(Window* window, const Icon* icon, const wchar_t* tip) {
  Remove();
  if (!window || !window->Handle_Get()) return;
  _owner = window;
  window->Destroyed.Bind(this, &SystemTrayIcon::OnOwnerDestroyed);
  if (icon) _icon.Assign(*icon);
  _tip.Assign(tip ? tip : L"");
  NOTIFYICONDATAW data;
  _id = nextId++;
  FillRecord(data);
  data.uFlags = NIF_MESSAGE | NIF_ICON;
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = _icon.Handle_Get();
  if (!_tip.IsEmpty()) {
    data.uFlags |= NIF_TIP;
    int length = TipLengthFor(_tip.Text());
    std::memcpy(data.szTip, _tip.Text(), length * sizeof(wchar_t));
    data.szTip[length] = 0;
  }
  if (!notifyIcon(NIM_ADD, &data)) {
    Remove();
    return;
  }
  _added = true;
}

void SystemTrayIcon::Remove() {
  if (_added) {
    NOTIFYICONDATAW data;
    FillRecord(data);
    notifyIcon(NIM_DELETE, &data);
  }
  if (_owner) _owner->Destroyed.Unbind(this);
  _owner = nullptr;
  _icon.Release();
  _id = 0;
  _tip.Clear();
  _added = false;
}

void SystemTrayIcon::OnOwnerDestroyed(Object*&, EventArgs&) { Remove(); }

void SystemTrayIcon::RouteTrayMessage(Window* window, WPARAM wParam, LPARAM lParam) {
  ArrayList<SystemTrayIcon>& icons = Listed();
  for (int i = 0; i < icons.Count_Get(); ++i) {
    SystemTrayIcon* icon = icons[i];
    if (!icon->_added || icon->_owner != window || icon->_id != wParam) continue;
    if (lParam == WM_LBUTTONDOWN) icon->Click.Invoke();
    return;
  }
}

int SystemTrayIcon::ListedCount() { return Listed().Count_Get(); }
