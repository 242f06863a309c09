#pragma once
// First-in-first-out ring buffers: ValueQueue of plain values and AutoPtrQueue of counted objects,
// the work queues of the background threads. The ring's storage is a ValueArray whose count always
// equals its capacity; it grows by doubling and never shrinks.
#include "foundation/Holder.h"
#include "foundation/ValueArray.h"

template <class T>
class ValueQueue {
public:
  ValueQueue() = default;
  ValueQueue(const ValueQueue&) = delete;
  ValueQueue& operator=(const ValueQueue&) = delete;
  virtual ~ValueQueue() { Clear(); }

  // The i-th oldest queued value; 0 is the next to be dequeued.
  virtual T& operator[](int i) {
    if (i < 0 || i >= _count) ArrayStorage::ThrowOutOfRange(L"ValueQueue: operator[]");
    int n = _array.Count_Get();
    int slot = _head + i;
    if (slot >= n) slot -= n;
    return *_array[slot];
  }

  int Count_Get() const { return _count; }

  void Enqueue(const T& value) {
    int n = _array.Count_Get();
    if (_tail == _head && _count > 0) {
      // Full: double the ring and move the older block, from head to the old end, to the new end.
      _array.Count_Set(2 * n);
      for (int k = n - 1; k >= _head; --k) *_array[k + n] = *_array[k];
      _head += n;
    } else if (_tail == _head) {
      if (n == 0) _array.Add();
      else if (_tail == n) _tail = 0;  // the head wraps at the next Dequeue
    } else if (_tail == n) {
      if (_head == 0) {
        // Full at its end: one more slot doubles the storage; every slot is made present.
        _array.Add();
        _array.Count_Set(_array.Capacity_Get());
      } else {
        _tail = 0;
      }
    }
    *_array[_tail] = value;
    ++_tail;
    ++_count;
  }

  T Dequeue() {
    if (_count == 0) ArrayStorage::ThrowMisuse(L"ValueQueue::Dequeue() - queue is empty");
    return Take();
  }

  // Empties the queue and frees its storage.
  void Clear() {
    _head = _tail = _count = 0;
    _array.Clear();
  }

protected:
  // The oldest value, removed; the caller has checked that one is queued.
  T Take() {
    if (_head >= _array.Count_Get()) _head = 0;
    T value = *_array[_head];
    ++_head;
    --_count;
    return value;
  }

  ValueArray<T> _array;
  int _head = 0;
  int _tail = 0;
  int _count = 0;
};

// A queue of counted objects that owns one reference to each queued element.
template <class T>
class AutoPtrQueue : public ValueQueue<T*> {
public:
  ~AutoPtrQueue() override { Clear(); }

  // Queues item and takes a reference to it; the caller keeps its own.
  void Enqueue(T* item) {
    ValueQueue<T*>::Enqueue(item);
    if (item) item->AddRef();
  }

  // The oldest element; the queue's reference passes to the returned RefPtr.
  RefPtr<T> Dequeue() {
    if (this->_count == 0) ArrayStorage::ThrowMisuse(L"AutoPtrQueue::Dequeue: - queue is empty");
    T* item = this->Take();
    RefPtr<T> result(item);
    if (item) item->ReleaseRef();
    return result;
  }

  // Releases every queued element, the oldest first, and frees the storage.
  void Clear() {
    while (this->_count > 0) {
      T* item = this->Take();
      if (item) item->ReleaseRef();
    }
    ValueQueue<T*>::Clear();
  }
};
