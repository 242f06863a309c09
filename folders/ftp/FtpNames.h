#pragma once
// Names that come from an FTP server are data. A name that could make a path mean something else
// - a separator, "." or "..", a drive colon, a control character - never becomes an item, and
// names given to the operations are checked the same way, so no remote call is redirected to
// another path and no later copy can leave its target folder.
#include "foundation/Result.h"

bool IsSafeFtpName(const wchar_t* name);
// The error for a refused name.
void SetBadFtpNameResult(Result& out, const wchar_t* name);
