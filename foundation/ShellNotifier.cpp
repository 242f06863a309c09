#include "foundation/ShellNotifier.h"

#include "foundation/ShellOrdinals.h"

ShellNotifier::ShellNotifier() : Changed(this) {
  AidWnd::Create(this, _window);
  // Without the desktop's list (or a window to receive them) there is no subscription, and the
  // event is never raised.
  if (!_desktop.FromSpecialFolder(CSIDL_DESKTOP) || !_window.handle) return;
  SHChangeNotifyEntry entry;
  entry.pidl = _desktop.Get();
  entry.fRecursive = TRUE;
  _subscriptionId = ShellOrdinals::SHChangeNotifyRegister(_window.handle, 0xFF, ShareEvents, NotifyMessage, 1, &entry);
}

ShellNotifier::~ShellNotifier() {
  DisposeOnce();
  AidWnd::Destroy(_window);
  Changed.CancelPost();
}

void ShellNotifier::Dispose() {
  if (_subscriptionId != 0) ShellOrdinals::SHChangeNotifyDeregister(_subscriptionId);
  _subscriptionId = 0;
}

LRESULT ShellNotifier::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  // Only a plain share or unshare event; a value with other bits is something else.
  if (message == NotifyMessage && (lParam == SHCNE_NETSHARE || lParam == SHCNE_NETUNSHARE)) Changed.Post();
  return 0;
}
