#pragma once
// An icon with a tip in the notification area of the taskbar, shown for a window that receives
// its messages (1027). Every icon of the process is listed once, so that the shared window
// procedure can hand each 1027 message to the icon it belongs to; a left-button press raises
// Click. Used on the GUI thread only.
#include <windows.h>
#include <shellapi.h>

#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/String.h"
#include "gui/resources/Icon.h"

class Window;

// The record's size is the platform's "ends with guidItem" layout, not a 32-bit literal: Wine
// takes any size, Windows refuses a record whose size fits no layout of the running architecture.
static_assert(NOTIFYICONDATAW_V3_SIZE == (sizeof(void*) == 8 ? 968 : 952), "NOTIFYICONDATAW up to guidItem");

class SystemTrayIcon : public Object {
public:
  // WM_USER + 3: what the shell sends to the owner window for the icon.
  static constexpr UINT CallbackMessage = WM_USER + 3;
  // szTip has room for this many characters and the terminator.
  static constexpr int MaxTipLength = 127;

  // The shell's entry point, replaceable by tests that need to see the record sent.
  typedef BOOL(WINAPI* NotifyIconCall)(DWORD message, PNOTIFYICONDATAW data);
  static NotifyIconCall NotifyIcon_Set(NotifyIconCall call);

  SystemTrayIcon();
  ~SystemTrayIcon() override;

  // Puts icon (copied; may be null) with tip into the notification area for window, which must
  // already have a handle; removes this icon's previous entry first. A new identifier each time.
  void Add(Window* window, const Icon* icon, const wchar_t* tip);
  // Takes the icon out of the notification area and forgets its owner, icon and tip.
  void Remove();

  // The left button was pressed on the icon.
  MultiDelegate<EventArgs> Click;

  bool Added_Get() const { return _added; }
  unsigned Id_Get() const { return _id; }
  Window* Owner_Get() const { return _owner; }
  const String& Tip_Get() const { return _tip; }
  const Icon& Icon_Get() const { return _icon; }

  // Message 1027 of window: the icon of window with identifier wParam gets it.
  static void RouteTrayMessage(Window* window, WPARAM wParam, LPARAM lParam);
  // The tip as it fits szTip: at most MaxTipLength characters, never half a surrogate pair.
  static int TipLengthFor(const wchar_t* tip);
  // The icons of the process now listed.
  static int ListedCount();

protected:
  void Dispose() override;

private:
  void OnOwnerDestroyed(Object*& sender, EventArgs& args);
  void FillRecord(NOTIFYICONDATAW& data) const;

  Icon _icon;
  Window* _owner = nullptr;
  bool _added = false;
  unsigned _id = 0;
  String _tip;
};
