#pragma once
// Pictures of what tests drew, for review by eye: PNG files under build/screenshots of the tree.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The folder for screenshots of this tree (build/screenshots), created when missing.
std::wstring ScreenshotFolder();
// Writes the bitmap (a DIB section or a compatible bitmap, not selected into a DC that draws on
// meanwhile) as build/screenshots/<name>; false on failure.
bool SaveScreenshot(HBITMAP bitmap, const std::wstring& name);
// Writes what the screen shows in area (screen coordinates) as build/screenshots/<name>.
bool SaveScreenArea(const RECT& area, const std::wstring& name);
// The screen's pixels in area (screen coordinates), row by row, as 0x00RRGGBB words.
std::vector<uint32_t> ReadScreen(const RECT& area);

}  // namespace testsupport
