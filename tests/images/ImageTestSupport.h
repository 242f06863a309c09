#pragma once
// Fixtures of the icon and thumbnail tests: the pictures the setup script made, a local directory
// over them, control handles that count their icon calls, and an event counter.
#include <gtest/gtest.h>

#include <string>

#include "FolderServices.h"
#include "folders/FolderDirLocal.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/Holder.h"
#include "support/Sandbox.h"

namespace imagetest {

// S:\images-fixtures, made by setup-images.sh.
inline std::wstring FixtureDir() { return testsupport::SandboxRoot() + L"\\images-fixtures"; }

// A local directory item over path, read from the disk.
inline RefPtr<FolderDirLocal> OpenDir(const std::wstring& path) {
  RefPtr<FolderDirLocal> dir;
  dir.Attach(new FolderDirLocal());
  dir->PathName_Set(path.c_str());
  dir->Refresh(true);
  return dir;
}

// The child of dir named name (any kind), or null.
inline FolderBase* Child(FolderDirectory* dir, const wchar_t* name) {
  for (FolderBase* c = dir->Children.First_Get(); c; c = c->Next_Get())
    if (c->Name_Get().Equals(name)) return c;
  return nullptr;
}

// A control's folder handle that counts the icons announced to it.
class Requester : public IGuiFolderPtrCallback {
public:
  explicit Requester(FolderBase* item = nullptr) {
    handle.Attach(new GuiFolderPtr(this));
    if (item) handle->Assign(item);
  }
  ~Requester() { handle.Release(); }
  void OnFolderImageReady(GuiFolderPtr*) override { ++images; }
  void OnFolderItemChanged(GuiFolderPtr*) override {}
  void OnFolderChildrenChanged(GuiFolderPtr*) override {}
  // Lets go of the handle, as a control that goes does.
  void Drop() { handle.Release(); }

  RefPtr<GuiFolderPtr> handle;
  int images = 0;
};

}  // namespace imagetest
