#pragma once
// What the window procedure hands to the menus and to the notification-area icons. Both live in
// the controls layer above this one, which installs its handler at start-up; while none is
// installed the messages get the default processing.
#include <windows.h>

class Window;

class IMenuMessageHandler {
public:
  virtual ~IMenuMessageHandler() = default;
  // WM_DRAWITEM and WM_MEASUREITEM of menu items, WM_INITMENUPOPUP, WM_MENUSELECT,
  // WM_MENUCOMMAND, WM_MENUCHAR and menu WM_COMMAND; the result counts for WM_MENUCHAR.
  virtual LRESULT HandleMenuMessage(Window* window, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

class ITrayCallbackHandler {
public:
  virtual ~ITrayCallbackHandler() = default;
  // Message 1027, the notification-area icon's callback.
  virtual void HandleTrayCallback(Window* window, WPARAM wParam, LPARAM lParam) = 0;
};

struct WindowHandlers {
  static inline IMenuMessageHandler* Menu = nullptr;
  static inline ITrayCallbackHandler* Tray = nullptr;
};

// Seam of the keyboard-layout functions: the system has one implementation, tests another (the
// test platform has a single layout and loads whatever is asked as that one).
struct KeyboardLayouts {
  HKL (*Current)() = [] { return GetKeyboardLayout(0); };
  int (*List)(int count, HKL* layouts) = [](int count, HKL* layouts) { return GetKeyboardLayoutList(count, layouts); };
  HKL (*Activate)(HKL layout, UINT flags) = [](HKL layout, UINT flags) { return ActivateKeyboardLayout(layout, flags); };
  HKL (*Load)(const wchar_t* id, UINT flags) = [](const wchar_t* id, UINT flags) { return LoadKeyboardLayoutW(id, flags); };

  static KeyboardLayouts& Get() {
    static KeyboardLayouts layouts;
    return layouts;
  }
};
