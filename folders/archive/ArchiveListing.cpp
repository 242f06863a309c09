#include "folders/archive/ArchiveListing.h"

namespace {

// The directories among the children; the kind is tested first, as a cast costs far more.
FolderDirectory* SubDirectory(FolderBase* child) {
  return (child->Kind_Get() & FolderKind::Directory) ? dynamic_cast<FolderDirectory*>(child) : nullptr;
}

}  // namespace

void ClearSeenTree(FolderDirectory* dir) {
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    child->Seen_Set(false);
    if (FolderDirectory* sub = SubDirectory(child)) ClearSeenTree(sub);
  }
}

void SweepUnseenTree(FolderDirectory* dir) {
  dir->RemoveUnseen();
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get())
      if (FolderDirectory* sub = SubDirectory(child)) SweepUnseenTree(sub);
}
