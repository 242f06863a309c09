#pragma once
// Growable arrays of records that the array constructs and destroys in place: a new element is
// default-constructed (zero-filled when it has no constructor), a removed one destroyed. The
// growth and shrink rules are those of ValueArray.
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/ValueArray.h"

template <class T>
class StructArray : public IArray<T> {
public:
  StructArray() = default;
  StructArray(const StructArray&) = delete;
  StructArray& operator=(const StructArray&) = delete;
  ~StructArray() override { Clear(); }

  int Count_Get() const override { return _count; }
  int Capacity_Get() const { return _capacity; }

  T* operator[](int index) override {
    if (index < 0 || index >= _count) ArrayStorage::ThrowOutOfRange(L"Array<Class>::operator[]");
    return Data() + index;
  }
  const T* operator[](int index) const { return const_cast<StructArray*>(this)->operator[](index); }

  T* Add() override { return InsertAt(_count); }

  // Opens a slot at index (0 to count) and default-constructs a new element there.
  T* InsertAt(int index) {
    if (index < 0 || index > _count) ArrayStorage::ThrowOutOfRange(L"Array.Insert");
    if constexpr (std::is_trivially_copyable<T>::value) {
      void* slot = ArrayStorage::InsertSlot(_vdata, _count, _capacity, sizeof(T), index);
      return new (slot) T();
    } else {
      if (_count + 1 > _capacity) Relocate(ArrayStorage::GrownCapacity(_capacity, _count + 1));
      T* d = Data();
      if (index < _count) {
        // Records may own memory or point at themselves, so they move one by one.
        new (d + _count) T(std::move(d[_count - 1]));
        for (int k = _count - 1; k > index; --k) d[k] = std::move(d[k - 1]);
        d[index].~T();
      }
      ++_count;
      return new (d + index) T();
    }
  }

  void RemoveAt(int index) {
    if (index < 0 || index >= _count) ArrayStorage::ThrowOutOfRange(L"TArray<Class>::RemoveAt");
    if constexpr (std::is_trivially_copyable<T>::value) {
      Data()[index].~T();
      ArrayStorage::RemoveSlot(_vdata, _count, _capacity, sizeof(T), index);
    } else {
      T* d = Data();
      for (int k = index; k < _count - 1; ++k) d[k] = std::move(d[k + 1]);
      d[_count - 1].~T();
      --_count;
      if (_count < _capacity / 4) Relocate(_capacity / 2);
    }
  }

  // Destroys every element and frees the storage.
  void Clear() override {
    T* d = Data();
    for (int k = 0; k < _count; ++k) d[k].~T();
    ArrayStorage::Free(_vdata, _count, _capacity);
  }

  // Grows by Add (default-constructed elements) or shrinks by RemoveAt from the end.
  void Count_Set(int n) {
    while (_count < n) Add();
    while (_count > n) RemoveAt(_count - 1);
  }

  void Reserve(int n) {
    if (n <= _capacity) return;
    if constexpr (std::is_trivially_copyable<T>::value)
      ArrayStorage::Reserve(_vdata, _count, _capacity, sizeof(T), n);
    else
      Relocate(ArrayStorage::GrownCapacity(_capacity, n));
  }

private:
  T* Data() const { return static_cast<T*>(_vdata); }

  // New storage of the given capacity, the elements moved over one by one.
  void Relocate(int capacity) {
    T* fresh = static_cast<T*>(ArrayStorage::AllocateElements(capacity, sizeof(T)));
    T* d = Data();
    for (int k = 0; k < _count; ++k) {
      new (fresh + k) T(std::move(d[k]));
      d[k].~T();
    }
    ArrayStorage::ReleaseElements(_vdata);
    _vdata = fresh;
    _capacity = capacity;
  }

  void* _vdata = nullptr;
  int _count = 0;
  int _capacity = 0;
};
