#pragma once
// The probe's requests about the active file panel: "active panel", "active open PATH" (or
// "active open My Computer"), "active focus NAME" (or "active focus drive X"). True when the
// request is one of them, with the answer's lines.
#include <string>

bool PanelProbeAnswer(const std::wstring& request, std::wstring& answer);
