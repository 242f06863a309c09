/*
 * Runs the calling thread's message loop in short turns and tests a condition between them.
 */
#include "support/Pump.h"

namespace testsupport {

void PumpWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    PumpWaiting();
    if (done()) return true;
    // Unsigned subtraction stays right when the tick count wraps.
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return done();
    // At most 20 ms, so a condition that changes without a message is noticed too.
    DWORD wait = timeoutMs - elapsed < 20 ? timeoutMs - elapsed : 20;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace testsupport
