#pragma once
// The cursor position as the paints of a run see it. Several controls read the cursor in every
// paint for their hot parts, and under Wine each read is a round trip to the server (and, once
// the cursor has rested, one to the display as well). A run of paint messages, one window after
// the other, reads it once; any other message that reaches one of our windows ends the run, and a
// position older than a few ticks is read anew.
#include <windows.h>

class PaintCursor {
public:
  // The window procedure's note of each message before it is handled.
  static void OnMessage(UINT msg);
  // The cursor in screen coordinates; false when the system could not tell it.
  static bool Get(POINT& screen);
};
