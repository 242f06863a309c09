#pragma once
// A growable buffer of B elements whose size and capacity are of a chosen integer type S (64-bit
// for memory streams, so their size never truncates on a 32-bit build). The owner reserves, writes
// into Data_Get() and then sets the size.
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "foundation/ArrayStorage.h"
#include "foundation/Heap.h"

template <class B, class S>
class ValueBuffer {
public:
  ValueBuffer() = default;
  ValueBuffer(const ValueBuffer&) = delete;
  ValueBuffer& operator=(const ValueBuffer&) = delete;
  virtual ~ValueBuffer() {
    Heap::Release(_data);
    _data = nullptr;
    _size = 0;
    _capacity = 0;
  }

  virtual S Size_Get() const { return _size; }
  virtual S Capacity_Get() const { return _capacity; }
  B* Data_Get() const { return _data; }

  // Grows the capacity to at least n: the largest of n, twice the old capacity and 8.
  void Reserve(S n) {
    if (_capacity >= n) return;
    uint64_t grown = static_cast<uint64_t>(n);
    uint64_t twice = 2 * static_cast<uint64_t>(_capacity);
    if (twice > grown) grown = twice;
    if (grown < 8) grown = 8;
    uint64_t limit = MaxElements();
    if (static_cast<uint64_t>(std::numeric_limits<S>::max()) < limit) limit = static_cast<uint64_t>(std::numeric_limits<S>::max());
    if (grown > limit) grown = static_cast<uint64_t>(n);  // doubling would not fit: just what was asked
    if (grown > limit) ArrayStorage::ThrowOutOfMemory();
    B* fresh = static_cast<B*>(Heap::Allocate(static_cast<size_t>(grown) * sizeof(B)));
    if (_size > 0) std::memcpy(fresh, _data, static_cast<size_t>(_size) * sizeof(B));
    Heap::Release(_data);
    _data = fresh;
    _capacity = static_cast<S>(grown);
  }

  // Sets the number of elements in use; reserve first. A size outside 0 to the capacity is misuse.
  void Size_Set(S n) {
    bool negative = false;
    if constexpr (std::is_signed<S>::value) negative = n < 0;
    if (negative || n > _capacity) ArrayStorage::ThrowOutOfRange(L"ValueBuffer::Size_Set");
    _size = n;
  }

private:
  // No block can take half the address space, and the heap adds its header on top.
  static uint64_t MaxElements() { return static_cast<uint64_t>(SIZE_MAX / 2 / sizeof(B)); }

  B* _data = nullptr;
  S _size = 0;
  S _capacity = 0;
};
