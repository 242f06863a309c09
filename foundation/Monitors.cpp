#include "foundation/Monitors.h"

#include <cstdint>

#include "foundation/Rect.h"

RECT Monitor::MoveInside(RECT r) const {
  if (r.right > right) OffsetRect(&r, right - r.right, 0);
  if (r.bottom > bottom) OffsetRect(&r, 0, bottom - r.bottom);
  if (r.left < left) OffsetRect(&r, left - r.left, 0);
  if (r.top < top) OffsetRect(&r, 0, top - r.top);
  return r;
}

Monitors::Monitors() {
  EnumDisplayMonitors(nullptr, nullptr, EnumProc, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK Monitors::EnumProc(HMONITOR, HDC, LPRECT rect, LPARAM param) {
  Monitors* self = reinterpret_cast<Monitors*>(param);
  Monitor* m = self->monitors.InsertNew(self->monitors.Count_Get());
  m->index = self->monitors.Count_Get() - 1;
  if (rect) {
    m->left = rect->left;
    m->top = rect->top;
    m->right = rect->right;
    m->bottom = rect->bottom;
  }
  return TRUE;
}

namespace {

// left <= v < right, or right < v <= left for a rectangle given the other way round.
bool Holds(int low, int high, int v) { return high >= low ? (low <= v && v < high) : (high < v && v <= low); }

}  // namespace

Monitor* Monitors::FindByPoint(int x, int y) const {
  for (int i = 0; i < monitors.Count_Get(); ++i) {
    Monitor* m = monitors[i];
    if (Holds(m->left, m->right, x) && Holds(m->top, m->bottom, y)) return m;
  }
  return nullptr;
}

Monitor* Monitors::FindByRect(const RECT& r) const {
  int n = monitors.Count_Get();
  if (n == 0) return nullptr;
  int64_t bestArea = 0;
  int best = 0;
  for (int i = 0; i < n; ++i) {
    Monitor* m = monitors[i];
    RECT mr{m->left, m->top, m->right, m->bottom};
    RECT overlap;
    // A monitor that r does not overlap gives an empty rectangle: area 0, never the best.
    Rect::GetIntersection(r, mr, overlap);
    // Both sides in 64 bits: a product of two screen sizes cannot overflow there.
    int64_t area = static_cast<int64_t>(overlap.bottom - overlap.top) * (overlap.right - overlap.left);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return monitors[best];
}
