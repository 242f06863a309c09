/*
 * Draws a caption button from short line segments held as offsets from the button's centre, so one
 * loop in Paint serves each kind. Setting the kind picks the tool tip and the glyph table; a kind
 * without a table, such as the initial 0, draws no glyph.
 */
#include "controls/docking/DockButton.h"

#include <iterator>

#include "gui/draw/DC.h"
#include "gui/draw/Pen.h"
#include "gui/draw/SkinManager.h"

void DockButton::Kind_Set(int kind) {
  if (kind == _kind) return;
  _kind = kind;
  ToolTip_Set(kind == KindMinimize ? L"Minimize" : kind == KindClose ? L"Close" : L"");
  Invalidate();
}

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

const Segment MinimizeGlyph[] = {{-3, 1, 3, 1}, {-3, 3, 3, 3}, {-3, 1, -3, 3}, {3, 1, 3, 4}};
// Each diagonal is drawn twice, one pixel apart in x, which makes the cross two pixels thick.
const Segment CloseGlyph[] = {{-4, -4, 3, 3}, {-3, -4, 4, 3}, {-4, 2, 3, -5}, {-3, 2, 4, -5}};
const Segment PinGlyph[] = {{-3, -4, 2, -4}, {-3, 0, -3, -4}, {0, 0, 0, -4},
                            {1, 0, 1, -4},   {-4, 1, 3, 1},   {-1, 1, -1, 5}};

}  // namespace

void DockButton::Paint(DC& dc, const RECT& updateRect) {
  CtrlSkin* skin = GetCurrentSkin();
  Pen pen(skin ? skin->GetActiveCaptionTextColor() : GetSysColor(COLOR_CAPTIONTEXT));
  RECT r = GetClientRect();
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // A pressed button shifts its glyph one pixel right and down; the hot frame below uses r and
  // stays put.
  if (IsPressed()) ++x, ++y;
  const Segment* glyph = nullptr;
  size_t count = 0;
  if (_kind == KindMinimize) glyph = MinimizeGlyph, count = std::size(MinimizeGlyph);
  if (_kind == KindClose) glyph = CloseGlyph, count = std::size(CloseGlyph);
  if (_kind == KindPin) glyph = PinGlyph, count = std::size(PinGlyph);
  for (size_t i = 0; i < count; ++i)
    dc.DrawLine(x + glyph[i].x1, y + glyph[i].y1, x + glyph[i].x2, y + glyph[i].y2, pen);
  if (IsHot()) dc.DrawFrame(r.left, r.top, r.right, r.bottom, pen);
  GlyphButtonBase::Paint(dc, updateRect);
}
