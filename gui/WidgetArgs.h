#pragma once
// The event records of widgets: mouse, paint and window-message arguments. Keys use KeyArgs of
// the foundation.
#include <windows.h>

#include <cstdint>

#include "foundation/KeyArgs.h"
#include "foundation/MultiDelegate.h"

class DC;

class MouseArgs : public EventArgs {
public:
  bool Handled = false;
  // Client coordinates of the receiver, from the message's signed 16-bit halves.
  int X = 0;
  int Y = 0;
  // The message's wParam: MK_ button and key flags.
  WPARAM KeyState = 0;
  // Wheel notches; 0 for buttons and moves.
  int Delta = 0;
};

class PaintArgs : public EventArgs {
public:
  PaintArgs(DC* dc, const RECT& rect) : Dc(dc), UpdateRect(rect) {}
  DC* Dc;
  RECT UpdateRect;
};

class WndMsgArgs : public EventArgs {
public:
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  // A non-zero result ends the message's processing and is what the window procedure returns.
  LRESULT Result = 0;
};
