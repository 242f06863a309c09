#include "operations/OperTaskCreate.h"

#include "folders/FolderDirFd.h"
#include "folders/FolderPath.h"
#include "foundation/FileDirInfo.h"
#include "foundation/Path.h"

void OperTaskCreate::Prepare() {
  // The command asked for the name; an empty one means the user wants nothing.
  if (Request.Name.IsEmpty()) {
    Finish();
    return;
  }
  if (Request.Target.IsEmpty()) {
    ShowNoDestination();
    Finish();
  }
}

void OperTaskCreate::Run() {
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!target) return;
  String path = CombinePath(GetFolderFdPath(target).Ptr(), Request.Name.Ptr());
  FileDirInfo info;
  info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  info.Name_Set(Request.Name.Ptr());
  Result created;
  // The folder model refuses names that are no single entry ("a\b", ".."): they never leave it.
  target->ForceDir(created, info);
  if (created.status != Result::StatusSuccess) AskCannotCreateDirectory(path.Ptr(), true);
}
