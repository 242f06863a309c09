#pragma once
// The shared frame of the start benchmarks' bare baseline programs: the event their first paint
// signals, and a message loop that, after each paint, looks whether anything is left to paint;
// once nothing is, the window signals and ends.
#include <windows.h>

#include "tests/e2e/driver/ProbeWindows.h"

namespace bench {

const UINT WM_CHECKPAINTED = WM_APP + 1;

// The event named by KORV_PROBE_PAINTED, or null.
inline HANDLE OpenPaintedEvent() {
  wchar_t name[256];
  DWORD n = GetEnvironmentVariableW(L"KORV_PROBE_PAINTED", name, 256);
  return n > 0 && n < 256 ? OpenEventW(EVENT_MODIFY_STATE, FALSE, name) : nullptr;
}

// The window procedure's answer to WM_CHECKPAINTED.
inline void CheckPainted(HWND window, HANDLE painted) {
  if (!uidriver::WindowTreePainted(window)) return;
  if (painted) SetEvent(painted);
  DestroyWindow(window);
}

// The program's message loop, to the window's end.
inline int RunUntilPainted(HWND window) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    // After each paint, a look once the paint has been handled.
    if (msg.message == WM_PAINT) PostMessageW(window, WM_CHECKPAINTED, 0, 0);
  }
  return 0;
}

}  // namespace bench
