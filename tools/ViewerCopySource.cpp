#include "tools/ViewerCopySource.h"

#include "folders/FolderBase.h"
#include "folders/FolderFd.h"

void ViewerCopySource::From(FolderBase* entry) {
  Path = entry ? entry->Path_Get() : FolderPath();
  Caption = entry ? entry->Caption_Get() : String();
  FolderFd* fd = entry ? entry->Fd_Get() : nullptr;
  Size = fd ? fd->InfoData_Get().Size : FileSize();
  LastWriteTime = fd ? fd->InfoData_Get().LastWriteTime : DateTime();
}

bool ViewerCopySource::Unchanged(FolderBase* entry) const {
  if (!entry || IsEmpty() || !entry->Path_Get().Equals(Path)) return false;
  FolderFd* fd = entry->Fd_Get();
  if (!fd) return true;
  const FileDirInfo& info = fd->InfoData_Get();
  // A time the listing could not tell says nothing about a change: the same size alone does not
  // show that the entry is as it was copied.
  if (LastWriteTime.IsEmpty() || info.LastWriteTime.IsEmpty()) return false;
  return info.Size.Value == Size.Value && info.LastWriteTime == LastWriteTime;
}
