#include "foundation/Rect.h"

bool Rect::GetIntersection(const RECT& first, const RECT& second, RECT& out) {
  bool apart = second.right < first.left || second.left > first.right || second.bottom < first.top ||
               second.top > first.bottom;
  if (apart) {
    out = RECT{0, 0, 0, 0};
    return false;
  }
  return IntersectRect(&out, &second, &first) != FALSE;
}
