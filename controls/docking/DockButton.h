#pragma once
// The small caption buttons of an inner dock pane, drawn as lines in the caption's text colour.
#include "controls/GlyphButtonBase.h"

class DockButton : public GlyphButtonBase {
public:
  static constexpr int KindPin = 1;
  static constexpr int KindClose = 3;
  static constexpr int KindMinimize = 4;

  int Kind_Get() const { return _kind; }
  // Also sets the tool tip: "Minimize" or "Close".
  void Kind_Set(int kind);

  void Paint(DC& dc, const RECT& updateRect) override;

private:
  int _kind = 0;
};
