#pragma once
// Whether the program runs under Wine, and the few system calls that need help there. Only the
// places that must work around something Wine does differently from Windows ask; each says what
// and why beside the question.
#include <windows.h>

#include "foundation/String.h"

// True when ntdll exports wine_get_version. Asked once per process.
bool RunningOnWine();

// ReplaceFileW without a backup file, write-through; FALSE with the last error set. Under Wine a
// rename over the target instead, in one step: Wine's ReplaceFileW deletes the target first and
// can then fail to put the new file in its place (beside a case twin of the target), and leaves
// an empty "rf*.tmp" of its own when it fails. The target is then replaced only while it is open
// nowhere else, as Windows' MoveFileExW would.
BOOL ReplaceFileLeavingNoTrace(const wchar_t* target, const wchar_t* replacement);

// The path an open handle resolves to, "X:\\..." or "UNC\\...", read from the handle's object name
// ("\\??\\X:\\..."). Wine's GetFinalPathNameByHandleW reads that name into a buffer of about
// MAX_PATH characters and answers nothing for a longer path; the name itself has no such limit.
// Empty where the name has another form (Windows names the device) or cannot be read.
String ObjectPathOfHandle(HANDLE handle);
