/*
 * Draws three kinds of windowless button through the theme's painters. Each Paint asks its own
 * PaintState for the number of the look at that moment, draws the themed part over the client
 * rectangle, adds any text or image, and ends in GlyphButtonBase::Paint. The tool button's setters
 * only store and invalidate, so a new look appears at the next paint.
 */
#include "controls/GlyphButtons.h"

#include "gui/draw/DC.h"
#include "gui/draw/Theme.h"

int GlyphButton::PaintState() {
  if (!IsEnabled()) return 4;
  // Pressed is tested before hot because a pressed button also has the cursor inside and would
  // otherwise show as 2.
  if (IsPressed()) return 3;
  return IsHot() ? 2 : 1;
}

void GlyphButton::Paint(DC& dc, const RECT& updateRect) {
  RECT client = GetClientRect();
  Theme::Instance()->Button.DrawPart(dc, client, 1, PaintState());
  String text = GetText();
  if (!text.IsEmpty()) {
    SIZE extent = dc.GetTextExtent(text.Text(), -1, &GetFont());
    RECT r;
    // In a client 100 wide, text 40 wide runs from 30 to 70; wider text sticks out on both sides.
    r.left = client.left + (client.right - client.left - extent.cx) / 2;
    r.top = client.top + (client.bottom - client.top - extent.cy) / 2;
    r.right = r.left + extent.cx;
    r.bottom = r.top + extent.cy;
    DcSelection font(dc, &GetFont());
    dc.DrawText(text.Text(), -1, r, GetSysColor(COLOR_WINDOWTEXT), 0);
  }
  GlyphButtonBase::Paint(dc, updateRect);
}

int GlyphToolButton::PaintState() {
  if (!IsEnabled()) return 1;
  // Checked wins over pressed: a checked button shows 6 whether it is hot or held down.
  if (IsPressed() || IsHot()) return _checked ? 6 : IsPressed() ? 3 : 2;
  return _checked ? 5 : 1;
}

void GlyphToolButton::Image_Set(const SharedImage* image) {
  if (_image.Replace(image)) Invalidate();
}

void GlyphToolButton::Checked_Set(bool checked) {
  if (checked == _checked) return;
  _checked = checked;
  Invalidate();
}

void GlyphToolButton::Paint(DC& dc, const RECT& updateRect) {
  RECT client = GetClientRect();
  Theme::Instance()->Toolbar.DrawPart(dc, client, 1, PaintState());
  bool enabled = IsEnabled();
  RECT content = client;
  InflateRect(&content, -1, -1);
  // The content moves one pixel down and right while pressed, within the inset made above.
  if (enabled && IsPressed()) OffsetRect(&content, 1, 1);
  if (!_image.IsEmpty()) {
    dc.DrawSharedImage(_image, content, !enabled);
  } else {
    String text = GetText();
    if (!text.IsEmpty()) {
      DcSelection font(dc, &GetFont());
      dc.DrawText(text.Text(), -1, content, GetSysColor(COLOR_BTNTEXT), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  GlyphButtonBase::Paint(dc, updateRect);
}

int GlyphComboBoxButton::PaintState() {
  if (IsPressed()) return 7;
  return IsHot() ? 6 : 5;
}

void GlyphComboBoxButton::Paint(DC& dc, const RECT& updateRect) {
  Theme::Instance()->ScrollBar.DrawArrow(dc, GetClientRect(), 1, PaintState());
  GlyphButtonBase::Paint(dc, updateRect);
}
