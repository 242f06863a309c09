#pragma once
// The system's caption animation between a window's rectangle and the notification area, which
// sits at the far end of the taskbar.
#include <windows.h>
#include <shellapi.h>

#include "gui/draw/RectSides.h"

class Window;

// The record's size is the platform's: the 32-bit 36 bytes on x86_64 get no answer at all.
static_assert(sizeof(APPBARDATA) == (sizeof(void*) == 8 ? 48 : 36), "APPBARDATA of this architecture");

// The taskbar's rectangle; empty when the shell gives none.
RECT GetTaskbarRect();
// The side of the screen the taskbar is on; Bottom when the shell does not say.
DockSide GetTaskbarEdge();
// The point the animation flies to: near the far end of the taskbar, in the middle of its thickness.
POINT GetTrayPoint();
// The same from a given taskbar rectangle and side.
POINT TrayPointOf(const RECT& bar, DockSide edge);
void AnimateToTray(Window* window, const RECT& rect);
void AnimateFromTray(Window* window, const RECT& rect);
