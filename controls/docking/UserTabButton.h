#pragma once
// The arrow buttons that scroll an overflowing tab strip; held down, they repeat.
#include "controls/GlyphButtonBase.h"

class UserTabButton : public GlyphButtonBase {
public:
  static constexpr int KindLeft = 1;
  static constexpr int KindUp = 2;
  static constexpr int KindRight = 3;
  static constexpr int KindDown = 4;

  UserTabButton() { AutoRepeat = true; }

  int Kind = 0;
  // The scroll-bar arrow state for Kind: normal, hot or pressed.
  int ArrowState();

  void Paint(DC& dc, const RECT& updateRect) override;
};
