#pragma once
// Hands out numbers that stay unique among those in use: returned numbers are handed out again,
// the most recently returned first, before the counter grows. Not locked: its owner guards it.
#include "foundation/ValueStack.h"

template <class T> class IdSource {
public:
  explicit IdSource(T first) : _next(first) {}

  T Take() {
    if (_returned.Count_Get() > 0) return _returned.Pop();
    return _next++;
  }
  void Return(T id) { _returned.Push(id); }

private:
  T _next;
  ValueStack<T> _returned;
};
