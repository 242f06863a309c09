#pragma once
// A widget without a window handle: its parent window paints it, routes the mouse to it and
// tracks which glyph is hovered or holds the capture. Capture, focus, invalidation and coordinate
// conversion are borrowed from the owner window.
#include "gui/Widget.h"

class Glyph : public Widget {
public:
  Glyph() = default;

  bool IsVisible() override { return _visible; }
  void SetVisible(bool visible) override { _visible = visible; }
  bool IsEnabledSelf() override { return _enabled; }
  void SetEnabledSelf(bool enabled) override { _enabled = enabled; }
  RECT GetBounds() override { return _bounds; }
  void SetBounds(int left, int top, int right, int bottom) override;
  RECT GetClientRect() override;
  void SetClientRect(int, int, int, int) override {}
  POINT ScreenToClient(int x, int y) override;
  RECT ScreenToClientRect(const RECT& rect) override;
  POINT ClientToScreen(int x, int y) override;
  RECT ClientToScreenRect(const RECT& rect) override;
  void SetBoundsEx(int, int, int, int, bool) override {}
  bool IsCaptured() override;
  void SetCapture(bool capture) override;
  bool IsFocused() override { return false; }
  void SetFocus(bool focus) override;
  bool IsChild() override { return true; }
  void SetChild(bool) override {}
  String GetText() override { return _text; }
  void SetText(const wchar_t* text) override;
  void Invalidate() override;
  void InvalidateRect(const RECT& rect) override;
  void Scroll(int, int, const RECT*) override {}

private:
  bool _visible = false;
  bool _enabled = true;
  RECT _bounds{0, 0, 0, 0};
  String _text;
};
