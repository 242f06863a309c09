/*
 * Draws the skin's separator line, when a skin is current, before the base painting.
 */
#include "controls/commands/GlyphSeparator.h"

#include "gui/draw/SkinManager.h"

void GlyphSeparator::Paint(DC& dc, const RECT& updateRect) {
  if (CtrlSkin* skin = GetCurrentSkin()) skin->DrawSeparator(dc, GetClientRect(), Orientation);
  Glyph::Paint(dc, updateRect);
}
