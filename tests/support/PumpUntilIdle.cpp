#include "support/PumpUntilIdle.h"

#include "foundation/MsgrManager.h"

namespace testsupport {

namespace {

bool Idle() {
  // Timer ticks come forever while a delayed call may wait; the pending count below covers them.
  if (HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) != 0) return false;
  MsgrManager* manager = MsgrManager::Current();
  return !manager || (manager->PendingAsyncCalls_Get() == 0 && manager->PendingDelayedCalls_Get() == 0);
}

}  // namespace

bool PumpUntilIdle(DWORD timeoutMs) {
  // Two idle looks in a row: a delivery may post again while it runs.
  int idleLooks = 0;
  return PumpUntil([&] { return Idle() ? ++idleLooks >= 2 : (idleLooks = 0, false); }, timeoutMs);
}

}  // namespace testsupport
