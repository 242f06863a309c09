#pragma once
// A paint's back buffer: a memory DC over a 32-bit DIB section standing for width x height pixels
// of the target, black as a new section is. The GUI thread's paints share one section kept
// between them: a section made fresh for each paint is fresh memory, and under Wine each page of
// it costs a fault at its first touch, more than the drawing into it. The shared section grows to
// the largest paint asked; a paint that starts while another holds it (a paint inside a paint)
// and paints of other threads get a section of their own.
#include "gui/draw/DC.h"

class BackBuffer {
public:
  // dc is the target the buffer is copied to; it may be null.
  BackBuffer(DC* dc, int width, int height);
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // The buffer's DC, its origin at the target's (0, 0); null when no buffer could be made.
  MemoryDC* Dc_Get() { return _made ? &_dc : nullptr; }

private:
  MemoryDC _dc;
  bool _made = false;
  bool _shared = false;
};
