/*
 * Every operation holds one lock while it works on a single tree and its count; the lock covers
 * the look-up only, not the lifetime of the window Find returns.
 */
#include "gui/WindowMap.h"

#include "foundation/CriticalSection.h"
#include "foundation/IndexTree.h"

namespace {

// Immortal: windows of other threads may still be unmapped while static destructors run.
Immortal<CriticalSection> mapLock;

struct Map {
  IndexTree<uintptr_t, Window*> tree;
  int count = 0;
};

Map& TheMap() {
  // Made on first use under the caller's lock and never deleted, so late removals still find it.
  static Map* map = new Map();
  return *map;
}

uintptr_t Key(HWND handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

void WindowMap::Add(HWND handle, Window* window) {
  if (!handle) return;
  CriticalSectionLock lock(mapLock.value);
  Map& map = TheMap();
  // Only a new handle counts: adding the same one twice leaves count at 1.
  if (!map.tree.Find(Key(handle))) ++map.count;
  map.tree.Set(Key(handle), window);
}

void WindowMap::Remove(HWND handle) {
  if (!handle) return;
  CriticalSectionLock lock(mapLock.value);
  Map& map = TheMap();
  // An unknown or already removed handle must not lower the count.
  if (!map.tree.Find(Key(handle))) return;
  map.tree.Remove(Key(handle));
  --map.count;
}

Window* WindowMap::Find(HWND handle) {
  if (!handle) return nullptr;
  CriticalSectionLock lock(mapLock.value);
  return TheMap().tree.Find(Key(handle));
}

int WindowMap::Count_Get() {
  CriticalSectionLock lock(mapLock.value);
  return TheMap().count;
}
