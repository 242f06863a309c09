#pragma once
// Pumps the calling thread until it is idle: no message waits in its queue (timers aside) and its
// message manager has no messenger post, asynchronous call or delayed call pending.
#include <windows.h>

#include "support/Pump.h"

namespace testsupport {

// True when idle was reached within timeoutMs.
bool PumpUntilIdle(DWORD timeoutMs = kPatienceMs);

}  // namespace testsupport
