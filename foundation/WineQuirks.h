#pragma once
// Whether the program runs under Wine. Only the few places that must work around something Wine
// does differently from Windows ask it; each says what and why beside the question.

// True when ntdll exports wine_get_version. Asked once per process.
bool RunningOnWine();
