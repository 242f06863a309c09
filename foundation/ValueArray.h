#pragma once
// Growable arrays of plain values. Elements are moved with memory copies and a new element is not
// initialised: the caller writes it. A bad index throws ExceptionOutOfRange with the operation's
// name.
#include <type_traits>

#include "foundation/ArrayStorage.h"

template <class T>
class IArray {
public:
  virtual ~IArray() = default;
  virtual int Count_Get() const = 0;
  // Pointer to the element at index.
  virtual T* operator[](int index) = 0;
  // Pointer to a new last element.
  virtual T* Add() = 0;
  virtual void Clear() = 0;
};

template <class T>
class ValueArray : public IArray<T> {
  static_assert(std::is_trivially_copyable<T>::value,
                "ValueArray moves its elements with memory copies; use StructArray");

public:
  ValueArray() = default;
  ValueArray(const ValueArray&) = delete;
  ValueArray& operator=(const ValueArray&) = delete;
  ~ValueArray() override { ArrayStorage::Free(_vdata, _count, _capacity); }

  int Count_Get() const override { return _count; }
  virtual int Capacity_Get() const { return _capacity; }

  T* operator[](int index) override {
    if (index < 0 || index >= _count) ArrayStorage::ThrowOutOfRange(L"Array<Class>::operator[]");
    return Data() + index;
  }
  const T* operator[](int index) const { return const_cast<ValueArray*>(this)->operator[](index); }

  T* Add() override { return InsertAt(_count); }

  // Opens a slot at index (0 to count) and returns it, not initialised.
  T* InsertAt(int index) {
    if (index < 0 || index > _count) ArrayStorage::ThrowOutOfRange(L"Array.Insert");
    return static_cast<T*>(ArrayStorage::InsertSlot(_vdata, _count, _capacity, sizeof(T), index));
  }

  void RemoveAt(int index) {
    if (index < 0 || index >= _count) ArrayStorage::ThrowOutOfRange(L"TArray<Class>::RemoveAt");
    ArrayStorage::RemoveSlot(_vdata, _count, _capacity, sizeof(T), index);
  }

  void Clear() override { ArrayStorage::Free(_vdata, _count, _capacity); }

  // Grows by Add (new elements not initialised) or shrinks by RemoveAt from the end.
  void Count_Set(int n) {
    while (_count < n) Add();
    while (_count > n) RemoveAt(_count - 1);
  }

  void Reserve(int n) { ArrayStorage::Reserve(_vdata, _count, _capacity, sizeof(T), n); }

protected:
  T* Data() const { return static_cast<T*>(_vdata); }

  void* _vdata = nullptr;
  int _count = 0;
  int _capacity = 0;
};
