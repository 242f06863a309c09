#include "foundation/HeapedObject.h"

#include "foundation/Exception.h"

int HeapedObjectBase::AddRef() {
  if (_refCount <= 0) throw ExceptionNative(L"HeapedObjectBase.AddRef(): _refCount <= 0");
  return ++_refCount;
}

int HeapedObjectBase::ReleaseRef() {
  if (_refCount == 0) throw ExceptionNative(L"HeapedObjectBase.ReleaseRef(): _refCount == 0");
  if (_refCount < 0) throw ExceptionNative(L"HeapedObjectBase.ReleaseRef(): _refCount < 0");
  // Stored before the destructor runs, so the destructor sees a count of 0.
  int count = --_refCount;
  if (count == 0) delete this;
  return count;
}
