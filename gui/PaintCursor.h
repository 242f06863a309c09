#pragma once
// The cursor position as paints see it. Several controls read the cursor in every paint for their
// hot parts, and under Wine each read is a round trip to the server (and, once the cursor has
// rested, one to the display as well). Paints that follow one another, window after window, read
// it once: a read made inside a paint serves the later paints until a message other than a paint
// reaches one of our windows, or a few ticks pass. Reads outside a paint always ask the system.
#include <windows.h>

class PaintCursor {
public:
  // Held by the window procedure around the handling of each message.
  class Scope {
  public:
    explicit Scope(UINT msg);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    bool _paint;
  };

  // The cursor in screen coordinates; false when the system could not tell it.
  static bool Get(POINT& screen);
};
