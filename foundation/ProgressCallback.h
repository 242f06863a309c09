#pragma once
// Progress of a copy or transfer, shared between the thread doing the work and a progress window
// on another thread: the worker adds to the done amounts and polls the cancelled flag, the window
// reads the amounts and sets the flag. Flag and amounts are atomics for that reason.
#include <atomic>
#include <cstdint>

class IProgressCallback {
public:
  IProgressCallback() = default;
  IProgressCallback(const IProgressCallback&) = delete;
  IProgressCallback& operator=(const IProgressCallback&) = delete;
  virtual ~IProgressCallback() = default;

  virtual bool IsCancelled() const { return _cancelled.load(std::memory_order_acquire); }
  virtual void Cancelled_Set(bool value) { _cancelled.store(value, std::memory_order_release); }

protected:
  std::atomic<bool> _cancelled{false};
};

class StreamProgressCallback : public IProgressCallback {
public:
  StreamProgressCallback() = default;

  // Stores the flag; a real change is notified.
  void Cancelled_Set(bool value) override;

  uint64_t OperationSize_Get() const { return _operationSize.load(std::memory_order_relaxed); }
  uint64_t OperationDone_Get() const { return _operationDone.load(std::memory_order_relaxed); }
  uint64_t ItemSize_Get() const { return _itemSize.load(std::memory_order_relaxed); }
  uint64_t ItemDone_Get() const { return _itemDone.load(std::memory_order_relaxed); }

  // Each setter notifies only when the value really changes.
  void OperationSize_Set(uint64_t value) { Store(_operationSize, value); }
  void ItemSize_Set(uint64_t value) { Store(_itemSize, value); }
  void ItemDone_Set(uint64_t value) { Store(_itemDone, value); }
  // Adds the amount to both done amounts (the operation's, then the item's).
  void AddDone(uint64_t amount);
  // Copies the four amounts in order, then the cancelled flag, notifying each real change.
  void Assign(const StreamProgressCallback& other);

protected:
  // Called on the working thread after every change of an amount or of the flag. A progress
  // record that shows a window overrides it to bring the window up to date.
  virtual void OnChange() {}

private:
  void Store(std::atomic<uint64_t>& field, uint64_t value);

  std::atomic<uint64_t> _operationSize{0};
  std::atomic<uint64_t> _operationDone{0};
  std::atomic<uint64_t> _itemSize{0};
  std::atomic<uint64_t> _itemDone{0};
};
