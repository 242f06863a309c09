#pragma once
// Message pumping for tests whose code under test posts to the calling thread.
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches what is waiting now, without blocking.
void PumpWaiting();
// Dispatches the calling thread's messages until done() holds or timeoutMs passed; the result of
// done() at the end.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches the calling thread's messages for the given time.
void PumpFor(DWORD ms);

}  // namespace testsupport
