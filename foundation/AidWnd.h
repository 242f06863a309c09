#pragma once
// The hidden window through which a thread's services receive messages: the message managers'
// wake-ups, the timers' window timer, and broadcasts such as WM_SETTINGCHANGE. A plain pair of the
// window and its receiver; the window keeps the address of the pair, so the pair must not move
// while the window exists.
#include <windows.h>

struct AidWnd {
  class IMsgCallback {
  public:
    // Every message of the window, on the window's thread; the result is not used.
    virtual LRESULT OnMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  protected:
    ~IMsgCallback() = default;
  };

  HWND handle = nullptr;
  IMsgCallback* receiver = nullptr;

  // Creates the window of wnd for receiver (a window held for another receiver is replaced).
  // Before the Windows version is known, and on systems older than Windows 2000, the window is a
  // hidden top-level pop-up, which also receives broadcasts; otherwise it is message-only.
  static bool Create(IMsgCallback* receiver, AidWnd& wnd);
  // Destroys the window. A window of another thread is cut off from the pair at once and closed
  // by its own thread, since only that thread may destroy it.
  static void Destroy(AidWnd& wnd);

  static const wchar_t* ClassName;
};
