/*
 * Edge arithmetic on a RECT, chosen by DockSide; DockSideNone and values outside the enum reach
 * each default branch.
 */
#include "gui/draw/RectSides.h"

const wchar_t* const DockSideEnumText = L"None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4";

DockSide OppositeSide(DockSide side) {
  switch (side) {
    case DockSideLeft: return DockSideRight;
    case DockSideRight: return DockSideLeft;
    case DockSideTop: return DockSideBottom;
    case DockSideBottom: return DockSideTop;
    default: return side;
  }
}

void SetExtentFromSide(RECT& rect, int extent, DockSide side) {
  switch (side) {
    case DockSideLeft: rect.right = rect.left + extent; break;
    case DockSideTop: rect.bottom = rect.top + extent; break;
    // The named side stays put and the opposite edge moves: with right = 100, an extent of 30 sets
    // left to 70.
    case DockSideRight: rect.left = rect.right - extent; break;
    case DockSideBottom: rect.top = rect.bottom - extent; break;
    default: break;
  }
}

// Signs are turned so that outside is positive: with right = 100, coordinate 103 gives 3, 100
// gives 0 and 95 gives -5.
int DistanceBeyondSide(const RECT& rect, int coordinate, DockSide side) {
  switch (side) {
    case DockSideLeft: return rect.left - coordinate;
    case DockSideTop: return rect.top - coordinate;
    case DockSideRight: return coordinate - rect.right;
    case DockSideBottom: return coordinate - rect.bottom;
    default: return 0;
  }
}
