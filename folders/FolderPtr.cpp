/*
 * Keeps the busy, open and lock counts of directories in step with the handles that point at them
 * or their children. Assign takes a handle's share off the old item and puts it on the new one;
 * Open_Set and Lock_Set change it in place.
 */
#include "folders/FolderPtr.h"

#include "folders/FolderDirectory.h"
#include "folders/FolderTree.h"
#include "foundation/Holder.h"

// Calls made from FolderPtr's own constructors and destructor end here, not in an override, since
// the derived part does not exist at that time.
void FolderPtr::FolderChanged(FolderBase*, FolderBase*) {}

void FolderPtr::Assign(FolderBase* item) {
  if (_folder == item) return;
  RefPtr<FolderBase> old(_folder);  // survives until the hook has seen it
  // Only an open or locking handle needs its item as a directory; a tree level or a panel's rows
  // make thousands of plain handles.
  if (_folder) {
    if (_open || _lock)
      if (FolderDirectory* dir = FolderTree::AsDirectory(_folder)) {
        if (_open) dir->OpenDown();
        if (_lock) --dir->_lockCount;
      }
    if (FolderDirectory* parent = _folder->Parent_Get()) parent->BusyDown();
    FolderBase* released = _folder;
    _folder = nullptr;
    released->ReleaseRef();
  }
  _folder = item;
  if (item) {
    item->AddRef();
    if (FolderDirectory* parent = item->Parent_Get()) parent->BusyUp();
    if (_open || _lock)
      if (FolderDirectory* dir = FolderTree::AsDirectory(item)) {
        if (_open) dir->OpenUp();
        if (_lock) ++dir->_lockCount;
      }
  }
  // Called last, so an override finds the handle and the counts already moved.
  FolderChanged(old.Get(), item);
}

void FolderPtr::Open_Set(bool value) {
  if (_open == value) return;
  // The flag stays set on an empty handle too, and the next Assign opens the directory it is
  // given.
  _open = value;
  if (FolderDirectory* dir = FolderTree::AsDirectory(_folder)) {
    if (value) dir->OpenUp();
    else dir->OpenDown();
  }
}

void FolderPtr::Lock_Set(bool value) {
  if (_lock == value) return;
  _lock = value;
  // Reached only when the flag really flips, so setting Lock twice counts once.
  if (FolderDirectory* dir = FolderTree::AsDirectory(_folder)) dir->_lockCount += value ? 1 : -1;
}

void FolderPtrList::Assign(const IList<FolderBase*>& items) {
  Count_Set(0);
  int n = items.Count_Get();
  for (int i = 0; i < n; ++i) Add(items.Item_Get(i));
}

void FolderPtrList::Add(FolderBase* item) { InsertNew(HeapedBoxList<FolderPtr>::Count_Get())->value.Assign(item); }

int FolderPtrList::DirCount() const {
  int count = 0;
  int n = _items.Count_Get();
  for (int i = 0; i < n; ++i)
    if (FolderBase::IsDirectory((*this)[i].Folder_Get())) ++count;
  return count;
}
