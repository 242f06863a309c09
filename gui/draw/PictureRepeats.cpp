/*
 * Remembers where up to eight pictures were first drawn; a caller tries Copy, and when that
 * returns false draws the picture itself and reports it through Drawn.
 */
#include "gui/draw/PictureRepeats.h"

namespace {

// The few kinds of picture one paint draws (an expand box per state, a folder icon or two).
const size_t MostKept = 8;

}  // namespace

PictureRepeats::PictureRepeats(HDC dc, const RECT& area)
    : _dc(dc), _area(area), _enabled(dc && GetObjectType(dc) == OBJ_MEMDC) {}

const PictureRepeats::Seen* PictureRepeats::Find(const Key& key) const {
  for (const Seen& seen : _seen)
    if (seen.key == key) return &seen;
  return nullptr;
}

bool PictureRepeats::Copy(const Key& key, const RECT& box) {
  if (!_enabled) return false;
  const Seen* seen = Find(key);
  // A box of another size needs its own drawing, since BitBlt copies without scaling.
  if (!seen || seen->box.right - seen->box.left != box.right - box.left ||
      seen->box.bottom - seen->box.top != box.bottom - box.top)
    return false;
  return BitBlt(_dc, box.left, box.top, box.right - box.left, box.bottom - box.top, _dc, seen->box.left, seen->box.top,
                SRCCOPY) != FALSE;
}

void PictureRepeats::Drawn(const Key& key, const RECT& box) {
  if (!_enabled || _seen.size() >= MostKept || Find(key)) return;
  // The right and bottom of a RECT are exclusive, so a box may end exactly on the area's edge.
  bool inside = box.left >= _area.left && box.top >= _area.top && box.right <= _area.right && box.bottom <= _area.bottom;
  if (inside && box.right > box.left && box.bottom > box.top) _seen.push_back(Seen{key, box});
}
