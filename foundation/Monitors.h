#pragma once
// The display monitors, taken once when the list is made; forms and pop-up windows use them to
// stay on screen.
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/SystemWatcher.h"

class Monitor : public HeapedObject {
public:
  // The monitor's full rectangle in virtual-screen coordinates (not its work area).
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Its position in the list; -1 before it is listed.
  int index = -1;

  // r moved, at its size, into the monitor; a rectangle larger than the monitor ends aligned with
  // its left (top) edge.
  RECT MoveInside(RECT r) const;
};

class Monitors : public SystemWatcher, public ObjectMainInstanced<Monitors> {
public:
  Monitors();

  // The first monitor holding the point (a rectangle holds its left and top edges, not its right
  // and bottom ones), or null.
  Monitor* FindByPoint(int x, int y) const;
  // The monitor holding the largest part of r, the first of equal ones, the first monitor when
  // none shares an area with r; null only for an empty list.
  Monitor* FindByRect(const RECT& r) const;

  // In the order the system reports them.
  AutoPtrList<Monitor> monitors;

private:
  static BOOL CALLBACK EnumProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM param);
};
