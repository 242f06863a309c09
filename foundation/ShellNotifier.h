#pragma once
// ShellNotifier: hears from the shell when a folder of this computer is shared on the network or
// stops being shared. It subscribes once, for the whole namespace, to the shell's share and
// unshare notifications and raises Changed on the thread that created it (one delivery per burst).
// Changes of files and folders are not its concern.
#include "foundation/AidWnd.h"
#include "foundation/ItemIdList.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"

class ShellNotifier : public ObjectSingleton<ShellNotifier>, public AidWnd::IMsgCallback {
public:
  static const UINT NotifyMessage = WM_USER + 4;
  static const LONG ShareEvents = SHCNE_NETSHARE | SHCNE_NETUNSHARE;

  ShellNotifier();
  ~ShellNotifier() override;

  // Ends the subscription.
  void Dispose() override;

  LRESULT OnMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  ULONG SubscriptionId_Get() const { return _subscriptionId; }
  HWND Window_Get() const { return _window.handle; }

  MultiMessenger Changed;

private:
  ItemIdList _desktop;
  AidWnd _window;
  ULONG _subscriptionId = 0;
};
