#pragma once
// The behaviour of windowless buttons: press, capture, click on release inside, and auto-repeat
// while held. Subclasses only paint.
#include "foundation/Timer.h"
#include "gui/Glyph.h"

class GlyphButtonBase : public Glyph {
public:
  GlyphButtonBase();
  ~GlyphButtonBase() override;

  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;

  // Raises Click when enabled and bound.
  virtual void OnClick();

  // Hot while the cursor is inside; pressed while it also holds the capture.
  bool IsHot() { return IsCursorInside(); }
  bool IsPressed() { return IsCaptured() && IsCursorInside(); }
  const Timer& RepeatTimer_Get() const { return _repeatTimer; }

  MultiDelegate<EventArgs> Click;
  bool AutoRepeat = false;
  int RepeatDelay = 500;
  int RepeatInterval = 100;

private:
  void Press();
  void ClickBoth();
  void OnRepeatTick(Object*& sender, EventArgs& args);

  Timer _repeatTimer;
};
