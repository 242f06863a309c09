#pragma once
// The GUI's folder handle: a FolderPtr that follows its folder's events for its owner. Whenever
// the handle moves to another folder (also to none, when the handle goes) it re-binds itself to the
// new folder's Changed and ChildrenChanged and raises its own Changed.
#include "folders/FolderPtr.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"

class GuiFolderPtr;

class IGuiFolderPtrCallback {
public:
  // The icon the handle asked for has arrived.
  virtual void OnFolderImage(GuiFolderPtr* handle) = 0;
  // The folder's Changed event arrived.
  virtual void OnFolderChanged(GuiFolderPtr* handle) = 0;
  // The folder's ChildrenChanged event arrived.
  virtual void OnFolderChildrenChanged(GuiFolderPtr* handle) = 0;

protected:
  ~IGuiFolderPtrCallback() = default;
};

class GuiFolderPtr : public FolderPtr, public Object {
public:
  explicit GuiFolderPtr(IGuiFolderPtrCallback* callback = nullptr);
  GuiFolderPtr(const GuiFolderPtr&) = delete;
  GuiFolderPtr& operator=(const GuiFolderPtr&) = delete;
  // Moves to no folder first, so the owner hears of it.
  ~GuiFolderPtr() override;

  void FolderChanged(FolderBase* oldItem, FolderBase* newItem) override;

  void OnItemChanged(Object*& sender, EventArgs& args);
  void OnItemChildrenChanged(Object*& sender, EventArgs& args);

  IGuiFolderPtrCallback* Callback = nullptr;
  // Raised after the handle moved to another folder.
  MultiDelegate<EventArgs> Changed;
};
