/*
 * Copies, adopts and releases item ID lists through the shell's allocator, so that one Free suits
 * every way a list is obtained.
 */
#include "foundation/ItemIdList.h"

#include <cstring>

#include "foundation/ShellOrdinals.h"

ItemIdList::ItemIdList(int csidl) { FromSpecialFolder(csidl); }

void ItemIdList::Assign(const ItemIdList& other) {
  if (&other == this) return;
  AssignCopy(other._list);
}

void ItemIdList::AssignCopy(LPCITEMIDLIST list) {
  // Given the held pointer itself, Free below would release the very list that is about to be
  // copied.
  if (list == _list) return;
  Free();
  if (!list) return;
  UINT size = ShellOrdinals::ILGetSize(list);
  void* copy = ShellOrdinals::SHAlloc(size);
  if (!copy) return;
  std::memcpy(copy, list, size);
  _list = static_cast<LPITEMIDLIST>(copy);
}

void ItemIdList::Attach(LPITEMIDLIST list) {
  // Attaching the held list again must not free it.
  if (list == _list) return;
  Free();
  _list = list;
}

LPITEMIDLIST ItemIdList::Detach() {
  LPITEMIDLIST list = _list;
  _list = nullptr;
  return list;
}

void ItemIdList::Free() {
  LPITEMIDLIST old = _list;
  // Cleared before the release, so the member does not point to freed memory.
  _list = nullptr;
  ShellOrdinals::SHFree(old);
}

bool ItemIdList::FromSpecialFolder(int csidl) {
  Free();
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) {
    if (list) ShellOrdinals::SHFree(list);
    return false;
  }
  _list = list;
  return _list != nullptr;
}

UINT ItemIdList::Size_Get() const { return ShellOrdinals::ILGetSize(_list); }
