/*
 * Hands a plain function to the system's thread pool, the function's own pointer travelling as the
 * callback context.
 */
#include "foundation/ReadAhead.h"

#include <windows.h>

namespace {

VOID CALLBACK RunWork(PTP_CALLBACK_INSTANCE, PVOID context) { reinterpret_cast<void (*)()>(context)(); }

}  // namespace

bool ReadAhead::Queue(void (*work)()) {
  return TrySubmitThreadpoolCallback(RunWork, reinterpret_cast<PVOID>(work), nullptr) != FALSE;
}
