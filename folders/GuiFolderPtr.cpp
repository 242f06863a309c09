/*
 * Keeps a handle bound to the events of the folder it points at and passes them on to the owner,
 * if there is one. A move unbinds the old folder, binds the new one and only then raises the
 * handle's own event.
 */
#include "folders/GuiFolderPtr.h"

#include "folders/FolderDirectory.h"
#include "folders/FolderTree.h"

GuiFolderPtr::GuiFolderPtr(IGuiFolderPtrCallback* owner) : Owner(owner) {}

GuiFolderPtr::GuiFolderPtr(FolderBase* folder, IGuiFolderPtrCallback* owner) : Owner(owner) {
  Assign(folder);
}

// Done in this class because a virtual call made from the base destructor would no longer reach
// this FolderChanged.
GuiFolderPtr::~GuiFolderPtr() { Assign(nullptr); }

void GuiFolderPtr::FolderChanged(FolderBase* oldItem, FolderBase* newItem) {
  if (oldItem) {
    if (MultiMessenger* changed = oldItem->PeekChanged()) changed->Listeners.Unbind(this);
    if (FolderDirectory* dir = FolderTree::AsDirectory(oldItem)) dir->ChildrenChanged.Listeners.Unbind(this);
  }
  if (newItem) {
    newItem->Changed_Get().Listeners.Bind(this, &GuiFolderPtr::OnItemChanged);
    if (FolderDirectory* dir = FolderTree::AsDirectory(newItem))
      dir->ChildrenChanged.Listeners.Bind(this, &GuiFolderPtr::OnItemChildrenChanged);
  }
  if (_changed) _changed->Invoke();
}

MultiDelegate<EventArgs>& GuiFolderPtr::Changed_Get() {
  if (!_changed) _changed.reset(new MultiDelegate<EventArgs>(this));
  return *_changed;
}

void GuiFolderPtr::OnItemChanged(Object*&, EventArgs&) {
  if (Owner) Owner->OnFolderItemChanged(this);
}

void GuiFolderPtr::OnItemChildrenChanged(Object*&, EventArgs&) {
  if (Owner) Owner->OnFolderChildrenChanged(this);
}
