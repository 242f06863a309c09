#pragma once
// Whether the program runs under Wine, and the few system calls that need help there. Only the
// places that must work around something Wine does differently from Windows ask; each says what
// and why beside the question.
#include <windows.h>

#include "foundation/String.h"

// True when ntdll exports wine_get_version. Asked once per process.
bool RunningOnWine();

// ReplaceFileW without a backup file, write-through; FALSE with the last error set. Wine's leaves
// an empty "rf*.tmp" of its own in the target's folder when it fails (a target held open, say):
// such files that appeared during the call are removed again.
BOOL ReplaceFileLeavingNoTrace(const wchar_t* target, const wchar_t* replacement);

// The path an open handle resolves to, "X:\\..." or "UNC\\...", read from the handle's object name
// ("\\??\\X:\\..."). Wine's GetFinalPathNameByHandleW reads that name into a buffer of about
// MAX_PATH characters and answers nothing for a longer path; the name itself has no such limit.
// Empty where the name has another form (Windows names the device) or cannot be read.
String ObjectPathOfHandle(HANDLE handle);
