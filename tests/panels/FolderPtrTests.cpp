// The GUI's folder handle: re-pointing and the owner's notifications.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FolderFileLocal.h"
#include "folders/GuiFolderPtr.h"

namespace {

// Receives the handle's two kinds of notice and counts them apart, so a change in a directory's
// children cannot pass for a change of the item itself.
class Owner : public IGuiFolderPtrCallback {
public:
  int items = 0;
  int children = 0;
  void OnFolderItemChanged(GuiFolderPtr*) override { ++items; }
  void OnFolderChildrenChanged(GuiFolderPtr*) override { ++children; }
};

class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

}  // namespace

TEST(GuiFolderPtr, RepointedFromDirectoryToFileFollowsOnlyTheFile) {
  auto dir = Make<MemoryDir>();
  auto file = Make<FolderFileLocal>();
  Owner owner;
  auto moves = Make<Counter>();
  RefPtr<GuiFolderPtr> handle;
  handle.Attach(new GuiFolderPtr(dir.Get(), &owner));
  EXPECT_EQ(handle->Folder_Get(), dir.Get());
  handle->Changed_Get().Bind(moves.Get(), &Counter::On);

  handle->Assign(dir.Get());
  EXPECT_EQ(moves->count, 0) << "the same folder again raises nothing";

  handle->Assign(file.Get());
  EXPECT_EQ(moves->count, 1);
  // The old directory changes after the handle has left it. A binding left on it would raise the
  // children count, which must stay 0.
  AddChild(dir.Get(), L"new.txt");
  dir->NotifyChanged();
  file->NotifyChanged();
  PumpWaiting();
  EXPECT_EQ(owner.children, 0);
  EXPECT_EQ(owner.items, 1) << "only the file's change arrives";

  // Without an owner the handle still points at the file, but the next change has nobody to tell,
  // so the count stays at 1.
  handle->Owner = nullptr;
  file->NotifyChanged();
  PumpWaiting();
  EXPECT_EQ(owner.items, 1);
}
