/*
 * Each change of an amount or of the flag is compared with the old value first, so OnChange runs,
 * on the calling thread, only for a real change.
 */
#include "foundation/ProgressCallback.h"

void StreamProgressCallback::Store(std::atomic<uint64_t>& field, uint64_t value) {
  if (field.load(std::memory_order_relaxed) == value) return;
  field.store(value, std::memory_order_relaxed);
  OnChange();
}

void StreamProgressCallback::Cancelled_Set(bool value) {
  // The exchange is one atomic step: of two threads setting true together, only one notifies.
  bool old = _cancelled.exchange(value, std::memory_order_acq_rel);
  if (old != value) OnChange();
}

void StreamProgressCallback::AddDone(uint64_t amount) {
  // Load and store are separate steps, so only one thread may add at a time.
  Store(_operationDone, _operationDone.load(std::memory_order_relaxed) + amount);
  Store(_itemDone, _itemDone.load(std::memory_order_relaxed) + amount);
}

void StreamProgressCallback::Assign(const StreamProgressCallback& other) {
  if (this == &other) return;
  Store(_operationSize, other.OperationSize_Get());
  Store(_operationDone, other.OperationDone_Get());
  Store(_itemSize, other.ItemSize_Get());
  Store(_itemDone, other.ItemDone_Get());
  Cancelled_Set(other.IsCancelled());
}
