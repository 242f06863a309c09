/*
 * Rectangle arithmetic on plain coordinates: two overlap routines that treat shared edges
 * differently, and a point test that also accepts reversed rectangles.
 */
#include "foundation/Rect.h"

bool Rect::GetIntersection(const RECT& first, const RECT& second, RECT& out) {
  bool apart = second.right < first.left || second.left > first.right || second.bottom < first.top ||
               second.top > first.bottom;
  if (apart) {
    out = RECT{0, 0, 0, 0};
    return false;
  }
  // Rectangles that only share an edge get this far; IntersectRect finds them empty, so the answer
  // is still false.
  return IntersectRect(&out, &second, &first) != FALSE;
}

bool RectsOverlap(const RECT& a, const RECT& b) {
  bool across = (a.left >= b.left || a.right >= b.left) && (a.left < b.right || a.right < b.right);
  bool down = (a.top >= b.top || a.bottom >= b.top) && (a.top < b.bottom || a.bottom < b.bottom);
  return across && down;
}

void Rect::Intersect(const RECT& other) {
  // When this spans 0 to 10 and other 10 to 20, the test passes and this ends empty at left =
  // right = 10.
  if (!RectsOverlap(*this, other)) {
    right = left;
    bottom = top;
    return;
  }
  if (other.left > left) left = other.left;
  if (other.top > top) top = other.top;
  if (other.right < right) right = other.right;
  if (other.bottom < bottom) bottom = other.bottom;
}

bool Rect::Contains(int x, int y) const {
  // With left 10 and right 4, x from 5 to 10 is inside.
  bool across = left <= right ? (x >= left && x < right) : (x > right && x <= left);
  bool down = top <= bottom ? (y >= top && y < bottom) : (y > bottom && y <= top);
  return across && down;
}
