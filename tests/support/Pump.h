#pragma once
// Message pumping for tests whose code under test posts to the calling thread.
#include <windows.h>

#include <functional>

namespace testsupport {

// How long a test waits for something that must happen. It only runs out when the test fails, so
// it is generous: a loaded machine (a CI run on two cores, a fresh Wine prefix) must never turn a
// slow success into a failure.
constexpr DWORD kPatienceMs = 60000;

// Dispatches what is waiting now, without blocking.
void PumpWaiting();
// Dispatches the calling thread's messages until done() holds or timeoutMs passed; the result of
// done() at the end.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = kPatienceMs);
// Dispatches the calling thread's messages for the given time.
void PumpFor(DWORD ms);

}  // namespace testsupport
