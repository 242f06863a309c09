#pragma once
// A last-in-first-out stack of values on a ValueArray; the top is the last element. Popping keeps
// the storage for the next push.
#include "foundation/ValueArray.h"

template <class T>
class ValueStack : public ValueArray<T> {
public:
  void Push(const T& value) { *this->Add() = value; }

  T Pop() {
    if (this->_count == 0) ArrayStorage::ThrowMisuse(L"ValueStack:Pop() - stack is empty");
    --this->_count;
    return this->Data()[this->_count];
  }
};
