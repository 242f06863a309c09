#pragma once
// The question boxes a task shows over its progress window, as the tests find, read and
// photograph them on the progress window's thread.
#include <windows.h>

#include <string>

#include "support/Pump.h"
#include "support/Screenshot.h"

namespace questionboxes {

struct WindowSearch {
  HWND except;
  const wchar_t* caption;
  HWND found;
};

inline BOOL CALLBACK TakeVisibleOther(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  if (window == s->except || !IsWindowVisible(window)) return TRUE;
  s->found = window;
  return FALSE;
}

inline BOOL CALLBACK TakeCaptioned(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  if (std::wstring(text) != s->caption) return TRUE;
  s->found = window;
  return FALSE;
}

inline BOOL CALLBACK TakeBeginning(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  if (std::wstring(text).compare(0, wcslen(s->caption), s->caption) != 0) return TRUE;
  s->found = window;
  return FALSE;
}

// The child of box whose text begins with the given text: a question with its reasons below it.
inline HWND FindTextBeginning(HWND box, const wchar_t* beginning) {
  WindowSearch search{nullptr, beginning, nullptr};
  EnumChildWindows(box, TakeBeginning, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A visible window of the thread other than except: the question box over the progress window.
inline HWND FindBox(DWORD thread, HWND except) {
  WindowSearch search{except, nullptr, nullptr};
  EnumThreadWindows(thread, TakeVisibleOther, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The child of box whose text is caption exactly: a button, or the question's own text.
inline HWND FindButton(HWND box, const wchar_t* caption) {
  WindowSearch search{nullptr, caption, nullptr};
  EnumChildWindows(box, TakeCaptioned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline BOOL CALLBACK NoteUnpainted(HWND window, LPARAM param) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(param) = true;
  return TRUE;
}

// Whether window and its visible children have painted: the box's own thread paints them, so
// the test's pumping alone does not wait for it.
inline bool Painted(HWND window) {
  bool waiting = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  EnumChildWindows(window, NoteUnpainted, reinterpret_cast<LPARAM>(&waiting));
  return !waiting;
}

// The progress window with its question box, once both have painted.
inline bool ShootBoxOver(HWND form, HWND box, const wchar_t* name) {
  if (!testsupport::PumpUntil([&] { return Painted(form) && Painted(box); })) return false;
  RECT area;
  GetWindowRect(form, &area);
  RECT boxArea;
  GetWindowRect(box, &boxArea);
  UnionRect(&area, &area, &boxArea);
  return testsupport::SaveScreenArea(area, name);
}

}  // namespace questionboxes
