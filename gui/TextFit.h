#pragma once
// Controls that size themselves to their caption (push buttons, check boxes, radio buttons)
// measure it the same way: the window's own text in its own font.
#include "gui/Window.h"

// Width in pixels of the window's text in its font; 0 while it has no window.
int OwnTextWidth(Window& window);
// Gives the window a client area this wide, keeping its left, top and bottom.
void SetClientWidth(Window& window, int width);
// Registers the common-control classes once per process (ICC_ flags).
void InitCommonControlsOnce(DWORD classes);
