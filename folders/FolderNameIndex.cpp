#include "folders/FolderNameIndex.h"

#include <cstring>

#include "folders/FolderBase.h"
#include "foundation/Heap.h"

namespace {

char removedMark;

}  // namespace

FolderBase* FolderNameIndex::Removed() { return reinterpret_cast<FolderBase*>(&removedMark); }

FolderNameIndex::~FolderNameIndex() { Heap::Release(_slots); }

uint32_t FolderNameIndex::Hash(const wchar_t* name, int length, uint32_t kind) {
  // FNV-1a over the UTF-16 code units, then the kind.
  uint32_t h = 2166136261u;
  for (int i = 0; i < length; ++i) {
    h ^= static_cast<uint16_t>(name[i]);
    h *= 16777619u;
  }
  h ^= kind;
  h *= 16777619u;
  return h ^ (h >> 15);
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
    const Slot& slot = _slots[i];
    if (!slot.item) return -1;
    if (slot.item != Removed() && slot.hash == hash && Matches(slot.item, name, length, kind))
      return static_cast<int>(i);
  }
}

FolderBase* FolderNameIndex::Find(const wchar_t* name, uint32_t kind) const {
  int length = strdetail::Length(name);
  int i = IndexOf(name, length, kind, Hash(name, length, kind));
  return i < 0 ? nullptr : _slots[i].item;
}

void FolderNameIndex::Grow() {
  // At most half full after growing (it grows again at three quarters); removed entries go.
  uint32_t capacity = 16;
  while (capacity < (_count + 1) * 2) capacity *= 2;
  Slot* old = _slots;
  uint32_t oldCapacity = _capacity;
  _slots = static_cast<Slot*>(Heap::Allocate(capacity * sizeof(Slot)));
  std::memset(_slots, 0, capacity * sizeof(Slot));
  _capacity = capacity;
  _used = _count;
  uint32_t mask = capacity - 1;
  for (uint32_t k = 0; k < oldCapacity; ++k) {
    const Slot& slot = old[k];
    if (!slot.item || slot.item == Removed()) continue;
    uint32_t i = slot.hash & mask;
    while (_slots[i].item) i = (i + 1) & mask;
    _slots[i] = slot;
  }
  Heap::Release(old);
}

void FolderNameIndex::Add(FolderBase* child) {
  const String& name = child->Name_Get();
  int length = name.Length_Get();
  uint32_t hash = Hash(name.Ptr(), length, child->Kind_Get());
  int existing = IndexOf(name.Ptr(), length, child->Kind_Get(), hash);
  if (existing >= 0) {
    _slots[existing].item = child;
    return;
  }
  if ((_used + 1) * 4 > _capacity * 3) Grow();
  uint32_t mask = _capacity - 1;
  uint32_t i = hash & mask;
  while (_slots[i].item && _slots[i].item != Removed()) i = (i + 1) & mask;
  if (!_slots[i].item) ++_used;
  _slots[i].hash = hash;
  _slots[i].item = child;
  ++_count;
}

void FolderNameIndex::Remove(FolderBase* child) {
  const String& name = child->Name_Get();
  int length = name.Length_Get();
  int i = IndexOf(name.Ptr(), length, child->Kind_Get(), Hash(name.Ptr(), length, child->Kind_Get()));
  if (i < 0 || _slots[i].item != child) return;
  _slots[i].item = Removed();
  if (--_count == 0) {
    // An emptied table starts clean, so probes stay short after a directory was released.
    std::memset(_slots, 0, _capacity * sizeof(Slot));
    _used = 0;
  }
}
