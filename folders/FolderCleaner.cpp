#include "folders/FolderCleaner.h"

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
  for (FolderBase* child = directory->Children.First_Get(); child;) {
    // The next sibling is taken first: nothing below removes children of this directory, but a
    // child's own subtree may shrink.
    FolderBase* next = child->Next_Get();
    if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(child)) ReleaseIdle(dir);
    child = next;
  }
  directory->ReleaseChildren();
}

void FolderCleaner::OnTick(Object*&, EventArgs&) {
  _timer.Stop();
  // Directories destroyed during the walk do not re-arm the cleaner: it is still armed.
  if (FolderRoot* root = RootFolders::ThreadRoot_Get()) ReleaseIdle(root);
  _armed = false;
}
