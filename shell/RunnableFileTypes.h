#pragma once
// Whether opening a file of a given name would start code rather than show a document: the types
// the command processor runs (PATHEXT), the other types Windows runs or installs when opened, and
// whatever the system's association table marks as dangerous.
#include "foundation/String.h"

// Decided on the name's last extension, without regard to case; a name without one is not.
bool IsRunnableFileName(const wchar_t* name);
