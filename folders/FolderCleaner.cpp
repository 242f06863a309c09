#include "folders/FolderCleaner.h"

#include "folders/FolderTree.h"
#include "folders/RootFolders.h"
#include "foundation/Thread.h"

FolderCleaner::FolderCleaner() {
  _timer.Interval_Set(IntervalMs);
  _timer.Tick.Bind(this, &FolderCleaner::OnTick);
}

FolderCleaner::~FolderCleaner() { _timer.Stop(); }

void FolderCleaner::Arm() {
  FolderCleaner* cleaner = Instance();
  if (!cleaner || cleaner->_armed || !IsMainThread()) return;
  cleaner->_armed = true;
  cleaner->_timer.Start();
}

void FolderCleaner::ReleaseIdle(FolderDirectory* directory) {
  RefPtr<FolderBase> keep(directory);
  // Children before their directory: a step drops only the children of the directory it visits,
  // which the walk has left behind.
  for (FolderBase* item = FolderTree::FirstPostOrder(directory); item; item = FolderTree::NextPostOrder(directory, item))
    if (FolderDirectory* dir = FolderTree::AsDirectory(item)) dir->ReleaseChildren();
}

void FolderCleaner::OnTick(Object*&, EventArgs&) {
  _timer.Stop();
  // Directories destroyed during the walk do not re-arm the cleaner: it is still armed.
  if (FolderRoot* root = RootFolders::ThreadRoot_Get()) ReleaseIdle(root);
  _armed = false;
}
