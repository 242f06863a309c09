// The Windows object is made on first use; the first Enter can come from two threads at once, so
// one of them initialises while the other waits for it to finish.
#include "foundation/CriticalSection.h"

namespace {
const long NotInitialized = 0, Initializing = 1, Ready = 2;
// Short waits under contention spin before they sleep in the kernel.
const DWORD SpinCount = 1000;
}  // namespace

CriticalSection::~CriticalSection() {
  if (_initialized.load(std::memory_order_acquire) == Ready) {
    DeleteCriticalSection(&_section);
    _initialized.store(NotInitialized, std::memory_order_release);
  }
}

void CriticalSection::Initialize() {
  long expected = NotInitialized;
  if (_initialized.compare_exchange_strong(expected, Initializing, std::memory_order_acq_rel)) {
    InitializeCriticalSectionAndSpinCount(&_section, SpinCount);
    _initialized.store(Ready, std::memory_order_release);
    return;
  }
  while (_initialized.load(std::memory_order_acquire) != Ready) Sleep(0);
}

void CriticalSection::Enter() {
  if (_initialized.load(std::memory_order_acquire) != Ready) Initialize();
  EnterCriticalSection(&_section);
}

void CriticalSection::Leave() {
  if (_initialized.load(std::memory_order_acquire) != Ready) Initialize();
  LeaveCriticalSection(&_section);
}
