#pragma once
// The process-wide state of the menus: every live entry with its id, the source of ids and the map
// from Win32 menu handles to their SubMenus. Entries and ids share one lock, the handle map has
// its own; both are made on first use.
#include <windows.h>

#include <cstdint>

#include "foundation/ArrayList.h"
#include "foundation/CriticalSection.h"
#include "foundation/IdSource.h"
#include "foundation/IndexTree.h"

class MenuItem;
class SubMenu;

namespace menuregistry {

struct Entries {
  CriticalSection lock;
  ArrayList<MenuItem> all;
  IndexTree<unsigned, MenuItem*> byId;
  IdSource<unsigned> ids{10000};
};

struct Handles {
  CriticalSection lock;
  IndexTree<uintptr_t, SubMenu*> byHandle;
};

Entries& GetEntries();
Handles& GetHandles();

}  // namespace menuregistry
