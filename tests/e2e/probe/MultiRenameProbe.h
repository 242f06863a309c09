#pragma once
#include <string>

// "multirename": the shown multi-rename tab's rows as old>new names, and the screen rectangles of
// its name part button and its Rename button. False for other requests.
bool MultiRenameProbeAnswer(const std::wstring& request, std::wstring& answer);
