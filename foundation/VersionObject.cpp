#include "foundation/VersionObject.h"

VersionObject::VersionObject() : VersionObjectBase(this), Changed(this), OwnChangeMessenger(this) {}

void VersionObject::NotifyChanged() {
  // A handler may destroy this very record; what follows the event then must not touch it.
  ObjectId self = ObjectId_Get();
  const IndexedObject* indexed = this;
  if (Changed.HasHandlers()) {
    EventArgs args;
    Changed.Invoke(args);
    if (ObjectIndex::Find(self) != indexed) return;
  }
  OwnChangeMessenger.Post();
  Notify();
}

void VersionObject::Notify() {
  if (_parent) _parent->Notify();
  if (_list) _list->Notify();
  ChangeMessenger.Post();
}
