#pragma once
// Shown forms for the list and label-editing tests.
#include <windows.h>

#include "gui/window/WindowTestSupport.h"

namespace listtest {

// A shown, activated top-level form of the given client size.
RefPtr<wintest::LogForm> ShowForm(int width, int height);
// Sends a key down to a window through the toolkit's routing.
void SendKey(Window& window, WPARAM key);
// Presses (or releases) a modifier in the thread's key state, as GetKeyState reads it.
void SetKeyDown(int key, bool down);

}  // namespace listtest
