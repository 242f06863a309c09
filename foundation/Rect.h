#pragma once
// Rectangle helpers of the window toolkit that the foundation's monitor list needs.
#include <windows.h>

struct Rect : RECT {
  // The overlap of two rectangles in out, true when it is not empty. Rectangles that lie wholly
  // to one side of each other give an all-zero out and false without asking the system.
  static bool GetIntersection(const RECT& first, const RECT& second, RECT& out);

  Rect() : RECT{0, 0, 0, 0} {}
  Rect(const RECT& r) : RECT(r) {}
  Rect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}

  // This becomes its overlap with other; without overlap it is emptied in place (right = left,
  // bottom = top).
  void Intersect(const RECT& other);
  // x in [left, right) and y in [top, bottom); a reversed axis counts as (right, left].
  bool Contains(int x, int y) const;
};

// Whether two rectangles overlap, by the toolkit's test: horizontally when (a.left >= b.left or
// a.right >= b.left) and (a.left < b.right or a.right < b.right), vertically the same.
bool RectsOverlap(const RECT& a, const RECT& b);
