/*
 * Turns a stored path into a handle only when the lookup's result exists, has as many steps and
 * bears the same last name in any letter case; a four-step path that ends two steps deep gives an
 * empty handle.
 */
#include "folders/FolderExactLookup.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"

namespace {

// Whether a lookup found the stored item itself.
bool IsExactly(FolderBase* found, const FolderPath& path) {
  if (!found || !found->Exists_Get()) return false;
  FolderPath foundPath = found->Path_Get();
  int count = path.Count_Get();
  if (foundPath.Count_Get() != count) return false;
  // count is at least 1 here, because FindFolderExactly turns empty paths away first.
  return _wcsicmp(foundPath[count - 1]->Name.Ptr(), path[count - 1]->Name.Ptr()) == 0;
}

}  // namespace

FolderPtr FindFolderExactly(FolderDesktop* desktop, const FolderPath& path) {
  FolderPtr found;
  if (!desktop || path.Count_Get() == 0) return found;
  found = desktop->FolderFromPath(path, FolderDirectory::FindExact);
  if (!IsExactly(found.Folder_Get(), path)) found.Assign(nullptr);
  return found;
}
