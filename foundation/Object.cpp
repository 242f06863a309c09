// The object index: ids live in blocks of 4096 entries, so a lookup is two array steps and one
// serial comparison. Freed ids are handed out again last-freed first, each reuse with a higher
// serial, so an old ObjectId never resolves to the new object. The index's own storage comes from
// the C runtime, so no other lock of the library is taken while its lock is held.
#include "foundation/Object.h"

#include <cstdlib>

#include "foundation/CriticalSection.h"
#include "foundation/Exception.h"

namespace {

struct Entry {
  uint32_t id;
  uint32_t serial;
  IndexedObject* object;
};

struct ObjectDataBlock {
  Entry entries[ObjectIndex::BlockSize];
};

// The process-wide index: constant-initialised and never destroyed, because objects may still die
// during the C runtime's exit.
struct IndexState {
  ObjectDataBlock** blocks;
  uint32_t blockCount;
  uint32_t blockCapacity;
  uint32_t* freeIds;
  uint32_t freeCount;
  uint32_t freeCapacity;
  uint32_t nextId;
};

IndexState g_index;
Immortal<CriticalSection> g_lock;

void* GrowArray(void* data, uint32_t& capacity, size_t elementSize) {
  uint32_t wanted = capacity ? capacity * 2 : 16;
  void* grown = std::realloc(data, wanted * elementSize);
  if (!grown) throw ExceptionNative(L"Out of memory");
  capacity = wanted;
  return grown;
}

Entry& EntryOf(uint32_t id) { return g_index.blocks[id >> 12]->entries[id & 0xFFF]; }

}  // namespace

void ObjectIndex::Add(IndexedObject* obj) {
  CriticalSectionLock lock(g_lock.value);
  IndexState& s = g_index;
  uint32_t n;
  if (s.freeCount > 0) {
    n = s.freeIds[--s.freeCount];
    Entry& e = EntryOf(n);
    ++e.serial;
    e.object = obj;
  } else {
    n = s.nextId;
    if ((n >> 12) >= s.blockCount) {
      if (s.blockCount == s.blockCapacity)
        s.blocks = static_cast<ObjectDataBlock**>(GrowArray(s.blocks, s.blockCapacity, sizeof(ObjectDataBlock*)));
      ObjectDataBlock* block = static_cast<ObjectDataBlock*>(std::calloc(1, sizeof(ObjectDataBlock)));
      if (!block) throw ExceptionNative(L"Out of memory");
      s.blocks[s.blockCount++] = block;
    }
    Entry& e = EntryOf(n);
    e.id = n;
    e.serial = 1;
    e.object = obj;
    ++s.nextId;
  }
  const Entry& e = EntryOf(n);
  obj->_objectId = ObjectId(e.id, e.serial);
}

void ObjectIndex::Remove(IndexedObject* obj) {
  CriticalSectionLock lock(g_lock.value);
  IndexState& s = g_index;
  const ObjectId& oid = obj->_objectId;
  if ((oid.id >> 12) >= s.blockCount) return;
  Entry& e = EntryOf(oid.id);
  // Only the entry's current owner frees it.
  if (e.object != obj || e.serial != oid.serial) return;
  e.object = nullptr;
  // An id whose serial is exhausted is retired, so its serials never repeat.
  if (oid.serial == 0xFFFFFFFFu) return;
  if (s.freeCount == s.freeCapacity)
    s.freeIds = static_cast<uint32_t*>(GrowArray(s.freeIds, s.freeCapacity, sizeof(uint32_t)));
  s.freeIds[s.freeCount++] = oid.id;
}

IndexedObject* ObjectIndex::Find(const ObjectId& oid) {
  CriticalSectionLock lock(g_lock.value);
  if ((oid.id >> 12) >= g_index.blockCount) return nullptr;
  const Entry& e = EntryOf(oid.id);
  return e.serial == oid.serial ? e.object : nullptr;
}

uint32_t ObjectIndex::BlockCount_Get() {
  CriticalSectionLock lock(g_lock.value);
  return g_index.blockCount;
}

uint32_t ObjectIndex::NextId_Get() {
  CriticalSectionLock lock(g_lock.value);
  return g_index.nextId;
}

IndexedObject::IndexedObject() { ObjectIndex::Add(this); }

IndexedObject::IndexedObject(const IndexedObject&) { ObjectIndex::Add(this); }

IndexedObject::~IndexedObject() { ObjectIndex::Remove(this); }

void ObjectId::Assign(const IndexedObject* obj) {
  if (obj && ObjectIndex::Find(*this) == obj) return;
  *this = obj ? obj->ObjectId_Get() : ObjectId();
}

Object::~Object() {}
