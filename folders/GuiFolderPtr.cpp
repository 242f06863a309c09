#include "folders/GuiFolderPtr.h"

#include "folders/FolderDirectory.h"

GuiFolderPtr::GuiFolderPtr(IGuiFolderPtrCallback* owner) : Changed(this), Owner(owner) {}

GuiFolderPtr::GuiFolderPtr(FolderBase* folder, IGuiFolderPtrCallback* owner) : Changed(this), Owner(owner) {
  Assign(folder);
}

GuiFolderPtr::~GuiFolderPtr() { Assign(nullptr); }

void GuiFolderPtr::FolderChanged(FolderBase* oldItem, FolderBase* newItem) {
  if (oldItem) {
    oldItem->Changed.Listeners.Unbind(this);
    if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(oldItem)) dir->ChildrenChanged.Listeners.Unbind(this);
  }
  if (newItem) {
    newItem->Changed.Listeners.Bind(this, &GuiFolderPtr::OnItemChanged);
    if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(newItem))
      dir->ChildrenChanged.Listeners.Bind(this, &GuiFolderPtr::OnItemChildrenChanged);
  }
  Changed.Invoke();
}

void GuiFolderPtr::OnItemChanged(Object*&, EventArgs&) {
  if (Owner) Owner->OnFolderItemChanged(this);
}

void GuiFolderPtr::OnItemChildrenChanged(Object*&, EventArgs&) {
  if (Owner) Owner->OnFolderChildrenChanged(this);
}
