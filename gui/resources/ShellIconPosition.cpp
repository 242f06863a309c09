#include "gui/resources/ShellIconPosition.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "foundation/CriticalSection.h"

namespace {

// The positions of the numbered groups, in the library's order; read once per library path.
struct Positions {
  String library;
  bool read = false;
  std::vector<int> numbered;
  std::vector<int> ids;  // of the numbered groups, in the same order
  int position = 0;
};

BOOL CALLBACK CountGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  Positions* positions = reinterpret_cast<Positions*>(param);
  if (IS_INTRESOURCE(name)) {
    positions->numbered.push_back(positions->position);
    positions->ids.push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
  }
  ++positions->position;
  return TRUE;
}

// The id of the group at index in Windows' shell library, where it is known; else 0. Its groups 1
// to 54 follow each other without a gap, and My Documents, My Pictures, My Music and My Videos are
// 235 to 238. Group 1 is left to the count below: -1 asks ExtractIconEx how many icons there are.
int WindowsGroupId(int index) {
  if (index >= 1 && index < 54) return index + 1;
  if (index >= 126 && index <= 129) return index + 109;
  return 0;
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
    positions.ids.clear();
    positions.position = 0;
    if (HMODULE module = LoadLibraryExW(library.Text(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
      EnumResourceNamesW(module, RT_GROUP_ICON, CountGroup, reinterpret_cast<LONG_PTR>(&positions));
      FreeLibrary(module);
    }
  }
  int id = WindowsGroupId(index);
  if (id != 0 && std::find(positions.ids.begin(), positions.ids.end(), id) != positions.ids.end()) return -id;
  if (static_cast<size_t>(index) >= positions.numbered.size()) return index;
  return positions.numbered[static_cast<size_t>(index)];
}
