#pragma once
// The side of a rectangle, and the side functions of layout code.
#include "foundation/Rect.h"

// Stored by name from "None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4".
enum DockSide { DockSideNone = 0, DockSideLeft = 1, DockSideTop = 2, DockSideRight = 3, DockSideBottom = 4 };

extern const wchar_t* const DockSideEnumText;

// Left <-> Right, Top <-> Bottom; other values unchanged.
DockSide OppositeSide(DockSide side);
// Moves the edge opposite side so that the rectangle is extent deep from side.
void SetExtentFromSide(RECT& rect, int extent, DockSide side);
// How far coordinate lies outside rect beyond side (negative inside); 0 for other values.
int DistanceBeyondSide(const RECT& rect, int coordinate, DockSide side);
