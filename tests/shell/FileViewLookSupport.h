#pragma once
// Changes to the "FileView" settings of the main settings tree, kept in a file of their own: the
// tree's view-mode enumeration shares its name with the list toolkit's.
#include <windows.h>

namespace lookstest {

// The list font at that height in normal weight, the own colours on, with these background and
// text colours.
void SetFileViewLook(int fontHeight, COLORREF back, COLORREF text);
void SetSelectWithRightButton(bool on);

}  // namespace lookstest
