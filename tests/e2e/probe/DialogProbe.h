#pragma once
// The probe's view of rows in the program's dialogs: "row TEXT" answers "x,y item" with the screen
// point of the row of that text (ampersands ignored) in a shown tree view or dropped combo list,
// brought into view first, or "x,y drop" with the centre of a closed combo box that holds such a
// row (a click drops its list), or "none". True when the request is one of them.
#include <string>

bool DialogProbeAnswer(const std::wstring& request, std::wstring& answer);
