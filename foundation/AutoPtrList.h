#pragma once
// A list of counted objects that owns one reference to each element it holds. A removed element
// leaves the list before its reference is dropped, so a destructor running inside that release
// sees a list that no longer holds it; the list releases its elements from the last to the first.
#include <utility>

#include "foundation/ArrayList.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"
#include "foundation/ValueArray.h"

template <class T>
class AutoPtrList : public IList<T*>, public ISortable, public IComparator {
public:
  typedef ValueArray<T*> PointerData;

  AutoPtrList() = default;
  AutoPtrList(const AutoPtrList&) = delete;
  AutoPtrList& operator=(const AutoPtrList&) = delete;
  ~AutoPtrList() override { Clear(); }

  int Count_Get() const override { return _items.Count_Get(); }
  T* Item_Get(int index) const override { return *_items[index]; }
  T* operator[](int index) const { return *_items[index]; }

  // Appends item and takes a reference to it; the caller keeps its own.
  void Add(T* item) {
    *_items.Add() = item;
    if (item) item->AddRef();
  }
  // Inserts item at index (0 to count) and takes a reference to it.
  void InsertAt(int index, T* item) {
    *_items.InsertAt(index) = item;
    if (item) item->AddRef();
  }
  // A new default T at index, owned by the list through its creation reference.
  T* InsertNew(int index) {
    if (index < 0 || index > _items.Count_Get()) ArrayStorage::ThrowOutOfRange(L"Array.Insert");
    T* item = new T();
    *_items.InsertAt(index) = item;
    return item;
  }

  void RemoveAt(int index) {
    if (index < 0 || index >= _items.Count_Get()) ArrayStorage::ThrowOutOfRange(L"AutoPtrList.RemoveAt");
    T* item = *_items[index];
    _items.RemoveAt(index);
    if (item) item->ReleaseRef();
  }

  // Removes and releases every element, the last first.
  void Clear() {
    while (_items.Count_Get() > 0) RemoveAt(_items.Count_Get() - 1);
    _items.Clear();
  }

  // Grows by new default elements at the end or shrinks by removing from the end.
  void Count_Set(int n) {
    if (n < 0) ArrayStorage::ThrowInvalidArg(L"AutoPtrList<Class>::Count_Set: value must be >= 0");
    while (_items.Count_Get() < n) InsertNew(_items.Count_Get());
    while (_items.Count_Get() > n) RemoveAt(_items.Count_Get() - 1);
  }

  void Reserve(int n) { _items.Reserve(n); }

  // The first index holding item (searched from the front), -1 when absent.
  int IndexOf(const T* item) const {
    int n = _items.Count_Get();
    for (int i = 0; i < n; ++i)
      if (*_items[i] == item) return i;
    return -1;
  }

  // Moves the element at from to index to; nothing when either index is outside the list or they
  // are equal. The element keeps its reference throughout.
  void Move(int to, int from) {
    int n = _items.Count_Get();
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    T* item = *_items[from];
    _items.RemoveAt(from);
    *_items.InsertAt(to) = item;
  }

  void Swap(int i, int j) override {
    if (i != j) std::swap(*_items[i], *_items[j]);
  }

  int Compare(int i, int j) override { return CompareListElements<T>(*_items[i], *_items[j]); }

protected:
  PointerData _items;
};
