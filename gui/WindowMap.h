#pragma once
// The process-wide map from window handles to their objects, shared by every thread that owns
// windows and guarded by its own lock. Keys are the full pointer-sized handle value.
#include <windows.h>

#include <cstdint>

class Window;

class WindowMap {
public:
  // A null handle is ignored.
  static void Add(HWND handle, Window* window);
  static void Remove(HWND handle);
  // The object of the handle, or null.
  static Window* Find(HWND handle);
  static int Count_Get();
};
