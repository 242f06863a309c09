#pragma once
// Small window helpers that the driver, the probe inside the program and the startup baseline
// share. Header-only: the probe and the baseline link nothing of the driver.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace uidriver {

// A message-only window of its own class on the calling thread.
inline HWND CreateMessageWindow(const wchar_t* className, WNDPROC proc) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// Sends text to the driver's window as WM_COPYDATA with tag, from the probe's window from.
inline void ReplyToDriver(HWND driver, HWND from, ULONG_PTR tag, const std::wstring& text) {
  COPYDATASTRUCT out = {};
  out.dwData = tag;
  out.cbData = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  out.lpData = const_cast<wchar_t*>(text.data());
  SendMessageW(driver, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&out));
}

// A dialog box of the system's class, shown: what the driver finds and the probe tells.
inline bool IsShownDialogBox(HWND h) {
  wchar_t cls[16] = {};
  return GetClassNameW(h, cls, 16) && lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(h);
}

inline BOOL CALLBACK CollectShownBox(HWND h, LPARAM boxes) {
  if (IsShownDialogBox(h)) reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(h);
  return TRUE;
}

// Whether a dialog box of the calling thread has shown since the last look; seen holds the boxes
// of the last look, to tell a new one from one already told.
inline bool NewBoxShown(std::vector<HWND>& seen) {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), CollectShownBox, reinterpret_cast<LPARAM>(&boxes));
  bool fresh = false;
  for (HWND box : boxes)
    if (std::find(seen.begin(), seen.end(), box) == seen.end()) fresh = true;
  seen.swap(boxes);
  return fresh;
}

inline BOOL CALLBACK AnyUpdateRegion(HWND child, LPARAM found) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// The window is shown and neither it nor any visible window inside it waits to paint.
inline bool WindowTreePainted(HWND window) {
  if (!window || !IsWindowVisible(window) || IsIconic(window) || GetUpdateRect(window, nullptr, FALSE)) return false;
  bool found = false;
  EnumChildWindows(window, AnyUpdateRegion, reinterpret_cast<LPARAM>(&found));
  return !found;
}

}  // namespace uidriver
