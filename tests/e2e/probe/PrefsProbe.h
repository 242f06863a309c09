#pragma once
#include <string>

// "settings": the live values of the main tree's sections the preference pages edit, one
// "Section.Item=value" line each. "look": what the window shows of them: the toolbars' and the
// drive buttons' flat state, the active list's right-button selection, its first row's tip and a
// pixel of its empty background, and each side's tab strip (rows, titles, its first tab's place).
bool PrefsProbeAnswer(const std::wstring& request, std::wstring& answer);
