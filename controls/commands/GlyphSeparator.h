#pragma once
// A windowless separator line between docked bars, drawn by the current skin across its flow.
#include "gui/Glyph.h"

class GlyphSeparator : public Glyph {
public:
  GlyphSeparator() { SetVisible(true); }

  void Paint(DC& dc, const RECT& updateRect) override;

  // 1 divides a horizontal flow, 2 a vertical one.
  int Orientation = 2;
};
