#pragma once
// Key and value pairs kept in insertion order, each pair a counted object owned by the list.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"

template <class K, class V>
class KeyValuePair : public HeapedObject {
public:
  KeyValuePair() : key(), value() {}
  KeyValuePair(const K& k, const V& v) : key(k), value(v) {}

  K key;
  V value;
};

template <class K, class V>
class KeyValueList : public AutoPtrList<KeyValuePair<K, V>> {
public:
  typedef KeyValuePair<K, V> Pair;

  // Appends a new pair; the list holds its only reference.
  Pair* Add(const K& key, const V& value) {
    Pair* pair = new Pair(key, value);
    this->InsertAt(this->Count_Get(), pair);
    pair->ReleaseRef();
    return pair;
  }
  using AutoPtrList<Pair>::Add;
};
