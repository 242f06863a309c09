/*
 * Gives a widget without a window its place, coordinates, capture and repaint. The bounds are kept
 * in the parent's coordinates; each conversion applies its own offset and leaves the rest to the
 * parent, step by step up the tree. Capture and focus go through the owner window.
 */
#include "gui/Glyph.h"

#include "gui/Window.h"

void Glyph::SetBounds(int left, int top, int right, int bottom) {
  RECT r{left, top, right, bottom};
  if (!EqualRect(&r, &_bounds)) _bounds = r;
}

RECT Glyph::GetClientRect() { return RECT{0, 0, _bounds.right - _bounds.left, _bounds.bottom - _bounds.top}; }

POINT Glyph::ScreenToClient(int x, int y) {
  // With glyphs at left 10 inside left 100, x 150 becomes 140 here and 40 in the parent.
  POINT p{x - _bounds.left, y - _bounds.top};
  return _parent ? _parent->ScreenToClient(p.x, p.y) : p;
}

RECT Glyph::ScreenToClientRect(const RECT& rect) {
  RECT r = rect;
  OffsetRect(&r, -_bounds.left, -_bounds.top);
  return _parent ? _parent->ScreenToClientRect(r) : r;
}

POINT Glyph::ClientToScreen(int x, int y) {
  POINT p{x + _bounds.left, y + _bounds.top};
  return _parent ? _parent->ClientToScreen(p.x, p.y) : p;
}

RECT Glyph::ClientToScreenRect(const RECT& rect) {
  RECT r = rect;
  OffsetRect(&r, _bounds.left, _bounds.top);
  return _parent ? _parent->ClientToScreenRect(r) : r;
}

bool Glyph::IsCaptured() { return Window::CaptureGlyph_Get() == this; }

void Glyph::SetCapture(bool capture) {
  if (capture == IsCaptured()) return;
  if (capture) {
    if (Window* owner = GetOwnerWindow()) owner->SetCapture(true);
    Window::CaptureGlyph_Set(this);
  } else {
    Window::ReleaseMouseCapture();
  }
}

void Glyph::SetFocus(bool focus) {
  // Giving up the focus does nothing, as a glyph never holds it.
  if (!focus) return;
  if (Window* owner = GetOwnerWindow()) owner->SetFocus(true);
}

void Glyph::SetText(const wchar_t* text) {
  // Null counts as empty text, and equal text raises no OnTextChanged.
  if (_text.Equals(text ? text : L"")) return;
  _text.Assign(text ? text : L"");
  OnTextChanged();
}

void Glyph::Invalidate() { InvalidateRect(GetClientRect()); }

void Glyph::InvalidateRect(const RECT& rect) {
  Window* parent = dynamic_cast<Window*>(_parent);
  if (!parent || !IsShown()) return;
  RECT r = rect;
  OffsetRect(&r, _bounds.left, _bounds.top);
  parent->InvalidateRect(r);
}
