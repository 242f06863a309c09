#pragma once
// A list of object pointers that does not own them: adding takes no reference and removing
// releases none. The list sorts through the elements' IComparable order.
#include <type_traits>
#include <utility>

#include "foundation/IList.h"
#include "foundation/ISortable.h"
#include "foundation/ValueArray.h"

// Element i compared with element j through element i's IComparable order; 0 when element i is
// no IComparable or element j is null.
template <class T>
inline int CompareListElements(T* a, T* b) {
  if constexpr (std::is_polymorphic<T>::value) {
    IComparable* ca = dynamic_cast<IComparable*>(a);
    if (!ca || !b) return 0;
    return ca->CompareTo(dynamic_cast<IComparable*>(b));
  } else {
    (void)a;
    (void)b;
    return 0;
  }
}

template <class T>
class ArrayList : public IList<T*>, public ISortable, public IComparator {
public:
  typedef ValueArray<T*> PointerData;

  ArrayList() = default;
  ArrayList(const ArrayList&) = delete;
  ArrayList& operator=(const ArrayList&) = delete;
  ~ArrayList() override = default;

  int Count_Get() const override { return _items.Count_Get(); }
  T* Item_Get(int index) const override { return *_items[index]; }
  T* operator[](int index) const { return *_items[index]; }

  void Add(T* item) { *_items.Add() = item; }
  void InsertAt(int index, T* item) { *_items.InsertAt(index) = item; }
  void RemoveAt(int index) { _items.RemoveAt(index); }
  void Clear() { _items.Clear(); }
  void Reserve(int n) { _items.Reserve(n); }

  // The last index holding item (searched from the back), -1 when absent.
  int IndexOf(const T* item) const {
    for (int i = _items.Count_Get() - 1; i >= 0; --i)
      if (*_items[i] == item) return i;
    return -1;
  }

  // Removes every occurrence of item, scanning from the back.
  void Remove(const T* item) {
    for (int i = _items.Count_Get() - 1; i >= 0; --i)
      if (*_items[i] == item) _items.RemoveAt(i);
  }

  // Appends every element of another list, in order.
  void AddRange(const IList<T*>& list) {
    int n = list.Count_Get();
    for (int i = 0; i < n; ++i) Add(list.Item_Get(i));
  }

  void Swap(int i, int j) override {
    if (i != j) std::swap(*_items[i], *_items[j]);
  }

  int Compare(int i, int j) override { return CompareListElements<T>(*_items[i], *_items[j]); }

protected:
  PointerData _items;
};
