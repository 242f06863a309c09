#pragma once
// Text indexes on an AutoIndexTree keyed by the CRC-16 of the text's UTF-16 bytes: StrIndex maps a
// text to an object, StrValueIndex a text and a number. Texts with the same CRC share one bucket,
// a small array of records compared exactly (case-sensitive). The objects are not owned.
#include <cstdint>

#include "foundation/Crc.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/String.h"
#include "foundation/StructArray.h"

namespace strindex {

// The CRC-16 of the text's UTF-16 code units, low byte first, not yet complemented.
inline uint16_t TextCrc(const wchar_t* text, int length) {
  uint16_t crc = Crc16Start();
  for (int i = 0; i < length; ++i) {
    unsigned char bytes[2] = {static_cast<unsigned char>(text[i] & 0xFF),
                              static_cast<unsigned char>((text[i] >> 8) & 0xFF)};
    crc = Crc16Update(crc, bytes, 2);
  }
  return crc;
}

inline bool SameText(const StringT<wchar_t>& stored, const wchar_t* text, int length) {
  return stored.Length_Get() == length && CompareText(stored.Ptr(), text) == 0;
}

}  // namespace strindex

template <class T>
class StrIndex {
public:
  struct Data {
    StringT<wchar_t> text;
    T* object = nullptr;
  };
  class DataList : public HeapedObject {
  public:
    StructArray<Data> items;
  };

  // Maps text to object; a text already present gets the new object.
  void Add(const wchar_t* text, T* object) {
    int length = strdetail::Length(text);
    unsigned short key = Key(text, length);
    DataList* bucket = _tree.Find(key);
    if (!bucket) {
      bucket = new DataList();
      _tree.Set(key, bucket);
      bucket->ReleaseRef();  // the tree holds its only reference
    }
    int n = bucket->items.Count_Get();
    for (int i = 0; i < n; ++i) {
      Data* d = bucket->items[i];
      if (strindex::SameText(d->text, text, length)) {
        d->object = object;
        return;
      }
    }
    Data* d = bucket->items.Add();
    d->text.Assign(length, text);
    d->object = object;
  }

  // The object of text, or null.
  T* Find(const wchar_t* text) const {
    int length = strdetail::Length(text);
    DataList* bucket = _tree.Find(Key(text, length));
    if (!bucket) return nullptr;
    int n = bucket->items.Count_Get();
    for (int i = 0; i < n; ++i) {
      const Data* d = bucket->items[i];
      if (strindex::SameText(d->text, text, length)) return d->object;
    }
    return nullptr;
  }

private:
  static unsigned short Key(const wchar_t* text, int length) {
    return Crc16Finish(strindex::TextCrc(text, length));
  }

  AutoIndexTree<unsigned short, DataList*> _tree;
};

template <class T, class V>
class StrValueIndex {
public:
  struct Data {
    StringT<wchar_t> text;
    V value = V();
    T* object = nullptr;
  };
  class DataList : public HeapedObject {
  public:
    StructArray<Data> items;
  };

  // Maps text and value to object; a pair already present gets the new object.
  void Add(const wchar_t* text, V value, T* object) {
    int length = strdetail::Length(text);
    unsigned short key = Key(text, length, value);
    DataList* bucket = _tree.Find(key);
    if (!bucket) {
      bucket = new DataList();
      _tree.Set(key, bucket);
      bucket->ReleaseRef();  // the tree holds its only reference
    }
    int i = IndexIn(bucket, text, length, value);
    if (i >= 0) {
      bucket->items[i]->object = object;
      return;
    }
    Data* d = bucket->items.Add();
    d->text.Assign(length, text);
    d->value = value;
    d->object = object;
  }

  // The object of text and value, or null.
  T* Find(const wchar_t* text, V value) const {
    int length = strdetail::Length(text);
    DataList* bucket = _tree.Find(Key(text, length, value));
    if (!bucket) return nullptr;
    int i = IndexIn(bucket, text, length, value);
    return i >= 0 ? bucket->items[i]->object : nullptr;
  }

  // Removes the record of text and value; an emptied bucket leaves the tree.
  void Remove(const wchar_t* text, V value) {
    int length = strdetail::Length(text);
    unsigned short key = Key(text, length, value);
    DataList* bucket = _tree.Find(key);
    if (!bucket) return;
    int i = IndexIn(bucket, text, length, value);
    if (i < 0) return;
    bucket->items.RemoveAt(i);
    if (bucket->items.Count_Get() == 0) _tree.Remove(key);
  }

private:
  static int IndexIn(DataList* bucket, const wchar_t* text, int length, V value) {
    int n = bucket->items.Count_Get();
    for (int i = 0; i < n; ++i) {
      const Data* d = bucket->items[i];
      if (d->value == value && strindex::SameText(d->text, text, length)) return i;
    }
    return -1;
  }

  // The text's CRC continued over the value's bytes, lowest first, then complemented.
  static unsigned short Key(const wchar_t* text, int length, V value) {
    uint16_t crc = strindex::TextCrc(text, length);
    uint64_t v = static_cast<uint64_t>(value);
    unsigned char bytes[sizeof(V)];
    for (size_t k = 0; k < sizeof(V); ++k) bytes[k] = static_cast<unsigned char>(v >> (8 * k));
    return Crc16Finish(Crc16Update(crc, bytes, sizeof(V)));
  }

  AutoIndexTree<unsigned short, DataList*> _tree;
};
