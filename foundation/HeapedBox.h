#pragma once
// Plain values boxed as counted objects, so that a path, a folder handle, a text or a result can
// live in an owning list.
#include <utility>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"

template <class T>
class HeapedBox : public HeapedObject {
public:
  HeapedBox() : value() {}
  explicit HeapedBox(const T& v) : value(v) {}

  T value;
};

// A list of values, each in its own box owned by the list.
template <class T>
class HeapedBoxList {
public:
  HeapedBoxList() = default;
  HeapedBoxList(const HeapedBoxList&) = delete;
  HeapedBoxList& operator=(const HeapedBoxList&) = delete;
  virtual ~HeapedBoxList() = default;

  virtual int Count_Get() const { return _items.Count_Get(); }

  // The boxed value at index.
  T& operator[](int index) const { return _items[index]->value; }
  HeapedBox<T>* Box_Get(int index) const { return _items[index]; }

  // A new box holding a default T at index, owned by the list.
  HeapedBox<T>* InsertNew(int index) { return _items.InsertNew(index); }

  // Grows by new default boxes at the end or shrinks by removing boxes from the end.
  void Count_Set(int n) {
    if (n < 0) ArrayStorage::ThrowInvalidArg(L"HeapedBoxList<ValueClass>::Count_Set: value must be >= 0");
    _items.Count_Set(n);
  }

  AutoPtrList<HeapedBox<T>>& Items() { return _items; }
  const AutoPtrList<HeapedBox<T>>& Items() const { return _items; }

protected:
  AutoPtrList<HeapedBox<T>> _items;
};
