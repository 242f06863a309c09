#pragma once
// A cursor handle with a Shared flag: shared cursors (the system's standard ones) are never
// destroyed.
#include <windows.h>

#include "foundation/Result.h"

class Cursor {
public:
  Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  virtual ~Cursor() { Release(); }

  // Holds handle; shared handles are never destroyed by this object.
  void SetHandle(HCURSOR handle, bool shared);
  void Release();
  // Loads cursor 101 of the already loaded resctrl library (owned).
  void LoadLinkCursor(Result& result);

  HCURSOR Handle_Get() const { return _handle; }
  bool Shared_Get() const { return _shared; }

private:
  HCURSOR _handle = nullptr;
  bool _shared = false;
};

// The twelve standard cursors of the system, loaded before the entry point runs, in this order.
enum StandardCursor {
  CursorArrow, CursorIBeam, CursorWait, CursorCross, CursorUpArrow, CursorSize, CursorSizeAll, CursorIcon,
  CursorSizeNWSE, CursorSizeNESW, CursorSizeWE, CursorSizeNS, StandardCursorCount
};
Cursor& GetStandardCursor(StandardCursor which);
