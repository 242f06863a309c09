#include "gui/draw/GdiObject.h"

#include "foundation/CriticalSection.h"
#include "foundation/IndexTree.h"

namespace {

// Constant-initialised and never destroyed: static objects (the null brush) use the map before
// and after the ordinary static constructors and destructors run.
Immortal<CriticalSection> mapLock;
IndexTree<GdiHandleMap::Key, GdiObject*>* map = nullptr;
int mapCount = 0;

GdiHandleMap::Key KeyOf(HGDIOBJ handle) { return reinterpret_cast<GdiHandleMap::Key>(handle); }

}  // namespace

void GdiHandleMap::Create() {
  CriticalSectionLock lock(mapLock.value);
  if (!map) map = new IndexTree<Key, GdiObject*>();
}

bool GdiHandleMap::Exists() {
  CriticalSectionLock lock(mapLock.value);
  return map != nullptr;
}

void GdiHandleMap::Add(HGDIOBJ handle, GdiObject* object) {
  Create();
  CriticalSectionLock lock(mapLock.value);
  if (!map->Find(KeyOf(handle))) ++mapCount;
  map->Set(KeyOf(handle), object);
}

void GdiHandleMap::Remove(HGDIOBJ handle) {
  CriticalSectionLock lock(mapLock.value);
  if (!map || !map->Find(KeyOf(handle))) return;
  map->Remove(KeyOf(handle));
  --mapCount;
}

GdiObject* GdiHandleMap::Find(HGDIOBJ handle) {
  CriticalSectionLock lock(mapLock.value);
  return map ? map->Find(KeyOf(handle)) : nullptr;
}

int GdiHandleMap::Count_Get() {
  CriticalSectionLock lock(mapLock.value);
  return mapCount;
}

GdiObject::GdiObject(int kind) : _kind(kind) { GdiHandleMap::Create(); }

// A subclass that deletes its handles its own way releases in its own destructor; here the base's
// DeleteHandle is the one that runs.
GdiObject::~GdiObject() { Release(); }

HGDIOBJ GdiObject::GetHandle() {
  if (!_handle) {
    _borrowed = false;
    CreateHandle(_handle);
    if (_handle) GdiHandleMap::Add(_handle, this);
  }
  return _handle;
}

void GdiObject::Attach(HGDIOBJ handle) {
  if (handle == _handle && _borrowed) return;
  Release();
  _handle = handle;
  if (handle) {
    GdiHandleMap::Add(handle, this);
    _borrowed = true;
    OnHandleAttached();
  }
}

void GdiObject::SetHandle(HGDIOBJ handle) {
  if (handle == _handle) return;
  Release();
  _handle = handle;
  _borrowed = false;
  if (handle) {
    GdiHandleMap::Add(handle, this);
    OnHandleAttached();
  }
}

void GdiObject::Release() {
  if (_handle) {
    HGDIOBJ handle = _handle;
    GdiHandleMap::Remove(handle);
    _handle = nullptr;
    if (!_borrowed) DeleteHandle(handle);
  }
  _borrowed = false;
}
