#pragma once
// Rectangle helpers of the window toolkit that the foundation's monitor list needs.
#include <windows.h>

struct Rect : RECT {
  // The overlap of two rectangles in out, true when it is not empty. Rectangles that lie wholly
  // to one side of each other give an all-zero out and false without asking the system.
  static bool GetIntersection(const RECT& first, const RECT& second, RECT& out);
};
