#pragma once
// A list of folder objects with a change messenger, and the folders a command acts on. The lists
// of folders implement the second; the selection registries forward it to the active list.
#include "foundation/IList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"

class FolderBase;

class IFolderListBase : public IList<FolderBase*>, public virtual IndexedObject {
public:
  // Posted by the owner whenever the list's content changes.
  MultiMessenger Changed;
};

// Every operation answers nothing until an implementation says otherwise.
class ISelectedFolders : public IFolderListBase {
public:
  int Count_Get() const override { return 0; }
  FolderBase* Item_Get(int /*index*/) const override { return nullptr; }
  virtual void Clear() {}
  virtual void Select(FolderBase* /*folder*/) {}
  virtual void Unselect(FolderBase* /*folder*/) {}
  virtual bool IsSelected(FolderBase* /*folder*/) const { return false; }
};
