#pragma once
// The progress of one operation as the worker writes it and the progress window reads it. The
// numbers are the stream progress's atomics, stored once per block; the three texts sit under
// one lock and are stored only when they change, with a change counter so that the window copies
// them only when they moved. A change tells the listener, which must be cheap: it runs per block.
#include <atomic>
#include <cstdint>

#include "foundation/CriticalSection.h"
#include "foundation/ProgressCallback.h"
#include "foundation/String.h"

class IOperProgressListener {
public:
  // Called on the thread that changed the progress, after every change.
  virtual void ProgressChanged() = 0;

protected:
  ~IOperProgressListener() = default;
};

class OperProgressInfo : public StreamProgressCallback {
public:
  OperProgressInfo() = default;

  void Listener_Set(IOperProgressListener* listener) { _listener.store(listener); }

  void OverallSize_Set(uint64_t value) { OperationSize_Set(value); }
  uint64_t OverallSize_Get() const { return OperationSize_Get(); }
  uint64_t OverallDone_Get() const { return OperationDone_Get(); }

  // Each stores and notifies only when the text differs (ordinal comparison).
  void CurrentName_Set(const wchar_t* text) { StoreText(_currentName, text); }
  void FromText_Set(const wchar_t* text) { StoreText(_fromText, text); }
  void ToText_Set(const wchar_t* text) { StoreText(_toText, text); }
  String CurrentName_Get() const;
  String FromText_Get() const;
  String ToText_Get() const;
  // Counts the text changes: a reader that saw the same count has the texts already.
  uint32_t TextVersion_Get() const { return _textVersion.load(std::memory_order_acquire); }

  // Copies the four numbers (notifying each change) and, when other's texts changed since the
  // last copy, the three texts (without notifying).
  void Assign(const OperProgressInfo& other);

protected:
  void OnChange() override;

private:
  void StoreText(String& field, const wchar_t* text);

  std::atomic<IOperProgressListener*> _listener{nullptr};
  mutable CriticalSection _textLock;  // guards the three texts
  String _currentName;
  String _fromText;
  String _toText;
  std::atomic<uint32_t> _textVersion{0};
};
