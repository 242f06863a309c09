#pragma once
// The left folder panel of the main window, reached from a file of its own: the panels' headers
// and the settings sections' headers do not go into one file.
#include <windows.h>

#include <string>

class KorvaneForm;

namespace prefstest {

// Shows the folder in the left panel; false when there is no folder panel or no such folder.
bool ShowFolderLeft(KorvaneForm* form, const std::wstring& path);
// The left list's row names, joined by "|".
std::string LeftRows(KorvaneForm* form);
HWND LeftList(KorvaneForm* form);
LOGFONTW LeftListFont(KorvaneForm* form);

}  // namespace prefstest
