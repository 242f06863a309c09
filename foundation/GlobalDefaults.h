#pragma once
// Process-wide values of the foundation that exist before the entry point runs and after it
// returns. The services of the application classes are created later and released earlier, so
// they can rely on these for their whole life. (The registry roots are RegKey's static members;
// the preset results are Result's.)
#include "foundation/String.h"

// CR LF, for the copy of list views, the viewer's lines and the about box.
extern const String LineBreak;
// CR LF as 8-bit text, for 8-bit text streams.
extern const StringA LineBreakA;
