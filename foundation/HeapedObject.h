#pragma once
// Roots of the counted class tree. A counted object is born with one reference, owned by its
// creator, and destroys itself inside the ReleaseRef that drops the last one; no code deletes it
// directly. Its memory comes from the small-object heap.
#include <cstddef>
#include <cstdint>

#include "foundation/Heap.h"

class HeapedObjectBase {
public:
  HeapedObjectBase() : _refCount(1) {}
  // A copy is a new object with its own single reference.
  HeapedObjectBase(const HeapedObjectBase&) : _refCount(1) {}
  HeapedObjectBase& operator=(const HeapedObjectBase&) { return *this; }
  virtual ~HeapedObjectBase() {}

  // Adds one reference and returns the new count; a count of 0 or below throws ExceptionNative.
  int AddRef();
  // Drops one reference and returns the new count; at 0 the object is destroyed before the call
  // returns. A count that is already 0 or below throws ExceptionNative.
  int ReleaseRef();
  int RefCount_Get() const { return _refCount; }

  static void* operator new(size_t n) { return Heap::Allocate(n); }
  static void operator delete(void* p) { Heap::Release(p); }
  static void* operator new(size_t, void* where) { return where; }
  static void operator delete(void*, void*) {}

protected:
  // Plain integer: an object's references are taken and dropped on one thread at a time.
  int32_t _refCount;
};

// A common root for classes that are not counted.
class BaseObject {
public:
  virtual ~BaseObject() {}
};

// Every counted class that is not an Object derives from this.
class HeapedObject : public BaseObject, public virtual HeapedObjectBase {};
