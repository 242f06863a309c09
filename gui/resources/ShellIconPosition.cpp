#include "gui/resources/ShellIconPosition.h"

#include <windows.h>

#include <vector>

#include "foundation/CriticalSection.h"

namespace {

// The positions of the numbered groups, in the library's order; read once per library path.
struct Positions {
  String library;
  bool read = false;
  std::vector<int> numbered;
  int position = 0;
};

BOOL CALLBACK CountGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  Positions* positions = reinterpret_cast<Positions*>(param);
  if (IS_INTRESOURCE(name)) positions->numbered.push_back(positions->position);
  ++positions->position;
  return TRUE;
}

// Icons are extracted from the GUI thread and the icon loader's at once.
CriticalSection& Lock() {
  static CriticalSection lock;
  return lock;
}

}  // namespace

int ShellIconPosition::Of(const String& library, int index) {
  if (index < 0) return index;
  static Positions positions;
  CriticalSectionLock lock(Lock());
  if (!positions.read || !positions.library.Equals(library.Text())) {
    positions.library = library;
    positions.read = true;
    positions.numbered.clear();
    positions.position = 0;
    if (HMODULE module = LoadLibraryExW(library.Text(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
      EnumResourceNamesW(module, RT_GROUP_ICON, CountGroup, reinterpret_cast<LONG_PTR>(&positions));
      FreeLibrary(module);
    }
  }
  if (static_cast<size_t>(index) >= positions.numbered.size()) return index;
  return positions.numbered[static_cast<size_t>(index)];
}
