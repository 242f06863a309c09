#include "folders/FolderNameIndex.h"

#include <cstring>

#include "folders/FolderBase.h"
#include "foundation/Heap.h"

FolderNameIndex::~FolderNameIndex() { Heap::Release(_items); }

uint32_t FolderNameIndex::Hash(const wchar_t* name, int length, uint32_t kind) {
  // Eight bytes of the name a step, each mixed in by a 64-bit multiply, then one final mix for the
  // low bits that pick the slot: a listing hashes every name twice (looked up, then entered), so
  // the hash is kept to a few steps per name.
  const uint64_t m = 0xff51afd7ed558ccdull;
  uint64_t h = 0x9e3779b97f4a7c15ull ^ (static_cast<uint64_t>(kind) << 32) ^ static_cast<uint32_t>(length);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
  size_t bytes = static_cast<size_t>(length) * sizeof(wchar_t);
  for (; bytes >= 8; p += 8, bytes -= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * m;
    h ^= h >> 29;
  }
  if (bytes > 0) {
    uint64_t v = 0;
    std::memcpy(&v, p, bytes);
    h = (h ^ v) * m;
    h ^= h >> 29;
  }
  h ^= h >> 32;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 29;
  uint32_t hash = static_cast<uint32_t>(h);
  return hash < LiveHash ? hash + LiveHash : hash;
}

bool FolderNameIndex::Matches(const FolderBase* item, const wchar_t* name, int length, uint32_t kind) {
  const String& own = item->Name_Get();
  return item->Kind_Get() == kind && own.Length_Get() == length &&
         (length == 0 || std::memcmp(own.Ptr(), name, static_cast<size_t>(length) * sizeof(wchar_t)) == 0);
}

int FolderNameIndex::IndexOf(const wchar_t* name, int length, uint32_t kind, uint32_t hash) const {
  if (!_capacity) return -1;
  uint32_t mask = _capacity - 1;
  for (uint32_t i = hash & mask;; i = (i + 1) & mask) {
    uint32_t h = _hashes[i];
    if (h == EmptyHash) return -1;
    if (h == hash && Matches(_items[i], name, length, kind)) return static_cast<int>(i);
  }
}

FolderBase* FolderNameIndex::Find(const wchar_t* name, uint32_t kind) const {
  int length = strdetail::Length(name);
  uint32_t hash = Hash(name, length, kind);
  int i = IndexOf(name, length, kind, hash);
  if (i >= 0) return _items[i];
  _missName.Assign(length, name);
  _missKind = kind;
  _missHash = hash;
  _missValid = true;
  return nullptr;
}

void FolderNameIndex::Grow() {
  // At most half full after growing; removed entries go.
  uint32_t capacity = 16;
  while (capacity < (_count + 1) * 2) capacity *= 2;
  FolderBase** oldItems = _items;
  const uint32_t* oldHashes = _hashes;
  uint32_t oldCapacity = _capacity;
  size_t bytes = capacity * (sizeof(FolderBase*) + sizeof(uint32_t));
  _items = static_cast<FolderBase**>(Heap::Allocate(bytes));
  std::memset(_items, 0, bytes);
  _hashes = reinterpret_cast<uint32_t*>(_items + capacity);
  _capacity = capacity;
  _used = _count;
  uint32_t mask = capacity - 1;
  for (uint32_t k = 0; k < oldCapacity; ++k) {
    if (oldHashes[k] < LiveHash) continue;
    uint32_t i = oldHashes[k] & mask;
    while (_hashes[i] != EmptyHash) i = (i + 1) & mask;
    _items[i] = oldItems[k];
    _hashes[i] = oldHashes[k];
  }
  Heap::Release(oldItems);
}

void FolderNameIndex::Add(FolderBase* child) {
  const String& name = child->Name_Get();
  int length = name.Length_Get();
  uint32_t kind = child->Kind_Get();
  bool absent = _missValid && kind == _missKind && length == _missName.Length_Get() &&
                (length == 0 || std::memcmp(name.Ptr(), _missName.Ptr(), static_cast<size_t>(length) * sizeof(wchar_t)) == 0);
  _missValid = false;
  uint32_t hash = absent ? _missHash : Hash(name.Ptr(), length, kind);
  int existing = absent ? -1 : IndexOf(name.Ptr(), length, kind, hash);
  if (existing >= 0) {
    _items[existing] = child;
    return;
  }
  // Grown at thirteen sixteenths: every table a listing outgrows is fresh memory that the system
  // pages in one page at a time, and the slots keep their hash, so longer probes stay cheap.
  if ((_used + 1) * 16 > _capacity * 13) Grow();
  uint32_t mask = _capacity - 1;
  uint32_t i = hash & mask;
  while (_hashes[i] >= LiveHash) i = (i + 1) & mask;
  if (_hashes[i] == EmptyHash) ++_used;
  _hashes[i] = hash;
  _items[i] = child;
  ++_count;
}

void FolderNameIndex::Remove(FolderBase* child) {
  const String& name = child->Name_Get();
  int length = name.Length_Get();
  int i = IndexOf(name.Ptr(), length, child->Kind_Get(), Hash(name.Ptr(), length, child->Kind_Get()));
  if (i < 0 || _items[i] != child) return;
  _items[i] = nullptr;
  _hashes[i] = RemovedHash;
  if (--_count == 0) {
    // An emptied table starts clean, so probes stay short after a directory was released.
    std::memset(_items, 0, _capacity * (sizeof(FolderBase*) + sizeof(uint32_t)));
    _used = 0;
  }
}
