#pragma once
// The GUI's folder handle: a FolderPtr that follows its folder's events for its owner. Whenever
// the handle moves to another folder (also to none, when the handle goes) it re-binds itself to the
// new folder's Changed and ChildrenChanged and raises its own Changed. The bindings' target is the
// handle itself, so an owner that dies without clearing its handle is never called.
#include <windows.h>

#include <memory>

#include "folders/FolderPtr.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"

class DC;
class GuiFolderPtr;
class PictureRepeats;

class IGuiFolderPtrCallback {
public:
  // The icon the handle asked for has arrived.
  virtual void OnFolderImageReady(GuiFolderPtr* handle) { (void)handle; }
  // The pointed directory's ChildrenChanged event arrived.
  virtual void OnFolderChildrenChanged(GuiFolderPtr* handle) { (void)handle; }
  // The pointed item's Changed event arrived.
  virtual void OnFolderItemChanged(GuiFolderPtr* handle) { (void)handle; }

protected:
  ~IGuiFolderPtrCallback() = default;
};

class GuiFolderPtr : public FolderPtr, public Object {
public:
  explicit GuiFolderPtr(IGuiFolderPtrCallback* owner = nullptr);
  GuiFolderPtr(FolderBase* folder, IGuiFolderPtrCallback* owner);
  GuiFolderPtr(const GuiFolderPtr&) = delete;
  GuiFolderPtr& operator=(const GuiFolderPtr&) = delete;
  // Moves to no folder first, so the owner hears of it.
  ~GuiFolderPtr() override;

  void FolderChanged(FolderBase* oldItem, FolderBase* newItem) override;

  // Draws the item's icon through the image service (the icon library defines it, above the
  // drawing toolkit); an icon still loading arrives later through OnFolderImageReady. With
  // repeats, the same pictures drawn earlier in the paint are copied.
  void DrawIcon(DC& dc, const RECT& rect, bool small, bool open, PictureRepeats* repeats = nullptr);

  void OnItemChanged(Object*& sender, EventArgs& args);
  void OnItemChildrenChanged(Object*& sender, EventArgs& args);

  // Raised after the handle moved to another folder; made on the first call (a list's rows, one
  // handle each, never move and have no listener).
  MultiDelegate<EventArgs>& Changed_Get();

  IGuiFolderPtrCallback* Owner = nullptr;

private:
  std::unique_ptr<MultiDelegate<EventArgs>> _changed;
};
