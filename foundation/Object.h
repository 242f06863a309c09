#pragma once
// Object ids and the common object base. Every IndexedObject owns a process-wide id for its whole
// life; an ObjectId (id and serial) is the system's weak reference: it can be stored, posted and
// copied across threads, and resolves to the live object or to null once the object is gone, even
// after its id has been handed to a new object.
#include <cstdint>

#include "foundation/HeapedObject.h"

struct alignas(8) ObjectId {
  uint32_t id = 0;
  uint32_t serial = 0;

  ObjectId() = default;
  ObjectId(uint32_t i, uint32_t s) : id(i), serial(s) {}

  // Empty ids never resolve: serials start at 1.
  bool IsEmpty() const { return id == 0 && serial == 0; }
  // As a key: one 64-bit value with id in the low half and serial in the high half.
  uint64_t Key() const { return static_cast<uint64_t>(id) | (static_cast<uint64_t>(serial) << 32); }
  bool operator==(const ObjectId& o) const { return id == o.id && serial == o.serial; }
  bool operator!=(const ObjectId& o) const { return !(*this == o); }

  // The weak-pointer assignment: nothing when this id already resolves to obj; otherwise the id of
  // obj, or the empty id for null.
  void Assign(const class IndexedObject* obj);
};
static_assert(sizeof(ObjectId) == 8, "ObjectId is two 32-bit values");

class IndexedObject {
public:
  IndexedObject();
  // A copy is a new object and takes an id of its own.
  IndexedObject(const IndexedObject&);
  IndexedObject& operator=(const IndexedObject&) { return *this; }
  virtual ~IndexedObject();

  const ObjectId& ObjectId_Get() const { return _objectId; }

private:
  friend class ObjectIndex;
  ObjectId _objectId;
};

// Hands out ids and resolves them. One per process, created on first use, never destroyed; every
// operation runs under its own lock, which is the only lock taken while it is held.
class ObjectIndex {
public:
  static const uint32_t BlockSize = 4096;

  static void Add(IndexedObject* obj);
  static void Remove(IndexedObject* obj);
  // The live object of oid, or null. No reference is added: use the object on the thread that
  // owns it.
  static IndexedObject* Find(const ObjectId& oid);
  // Find, cast down to T; null also when the object is no T.
  template <class T> static T* Find(const ObjectId& oid) { return dynamic_cast<T*>(Find(oid)); }

  // Read-only views for checks and tests.
  static uint32_t BlockCount_Get();
  static uint32_t NextId_Get();
};

class Object : public HeapedObject, public virtual IndexedObject {
public:
  Object() = default;
  ~Object() override;

  // Releases what the object holds outside itself (window, registrations, thread, handles).
  virtual void Dispose() {}
  // Tells listeners that the object's state changed.
  virtual void NotifyChanged() {}

  bool Disposing_Get() const { return _disposing; }
  bool Disposed_Get() const { return _disposed; }
  // The object's version: 1 at construction, one more for every real change of a versioned value.
  uint64_t ChangeCount_Get() const { return _changeCount; }

protected:
  // The first statement of the destructor of every class that overrides Dispose: runs the
  // override of the class being destroyed once, so base destructors don't dispose again.
  void DisposeOnce() {
    if (!_disposed && !_disposing) {
      _disposing = true;
      Dispose();
      _disposing = false;
    }
    _disposed = true;
  }
  void ChangeCount_Increment() { ++_changeCount; }

private:
  bool _disposing = false;
  bool _disposed = false;
  uint64_t _changeCount = 1;
};
