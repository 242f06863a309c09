#include "folders/archive/ArchiveListing.h"

#include "folders/FolderTree.h"

bool ClearSeenTree(FolderDirectory* dir) {
  for (FolderBase* item = dir->Children.First_Get(); item; item = FolderTree::Next(dir, item)) item->Seen_Set(false);
  return dir->Children.First_Get() != nullptr;
}

void SweepUnseenTree(FolderDirectory* dir) {
  dir->RemoveUnseen();
  // Each directory is swept before its children are visited, so only those that still exist
  // are walked into.
  for (FolderBase* item = dir->Children.First_Get(); item;) {
    FolderDirectory* sub = item->Exists_Get() ? FolderTree::AsDirectory(item) : nullptr;
    if (sub) sub->RemoveUnseen();
    item = FolderTree::Next(dir, item, sub != nullptr);
  }
}
