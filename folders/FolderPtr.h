#pragma once
// FolderPtr: the handle through which code outside the folder model keeps a folder item. It holds
// a reference to the item and keeps the counts that tell the model which directories are in use:
// every handle makes the directories above its item busy (the cleaner leaves them alone), a handle
// with Open set keeps its directory open (watched for changes) and one with Lock set keeps the
// directory's children from being dropped. Handles are used on the thread that owns the item.
#include "foundation/HeapedBox.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"

class FolderBase;

class FolderPtr {
public:
  FolderPtr() = default;
  explicit FolderPtr(FolderBase* item) { Assign(item); }
  // Takes the other handle's item; Open and Lock are never copied.
  FolderPtr(const FolderPtr& other) { Assign(other._folder); }
  FolderPtr& operator=(const FolderPtr& other) {
    Assign(other._folder);
    return *this;
  }
  virtual ~FolderPtr() { Assign(nullptr); }

  // Called after the handle moved from one item to another.
  virtual void FolderChanged(FolderBase* oldItem, FolderBase* newItem);

  // Points the handle at another item (or none), moving the counts along.
  void Assign(FolderBase* item);
  void Open_Set(bool value);
  void Lock_Set(bool value);
  bool Open_Get() const { return _open; }
  bool Lock_Get() const { return _lock; }

  FolderBase* Folder_Get() const { return _folder; }
  FolderBase* operator->() const { return _folder; }
  bool IsEmpty() const { return _folder == nullptr; }
  // The item as a T, or null.
  template <class T> T* As() const;

private:
  FolderBase* _folder = nullptr;
  bool _open = false;
  bool _lock = false;
};

template <class T> T* FolderPtr::As() const { return dynamic_cast<T*>(_folder); }

// An owning list of handles; also a list of the items themselves.
class FolderPtrList : public HeapedBoxList<FolderPtr>, public IList<FolderBase*>, public ISortable {
public:
  int Count_Get() const override { return _items.Count_Get(); }
  FolderBase* Item_Get(int index) const override { return (*this)[index].Folder_Get(); }
  void Swap(int i, int j) override { _items.Swap(i, j); }

  // Clears the list and appends one handle per item, in order.
  void Assign(const IList<FolderBase*>& items);
  // Appends a handle on item.
  void Add(FolderBase* item);
  // The number of items that are directories (archives included).
  int DirCount() const;
};
