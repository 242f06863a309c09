/*
 * Backs both the copy constructor and operator= of the record, so every copy of an operation's
 * description is made field by field here.
 */
#include "operations/OperTaskParams.h"

// A field added to the class must be added here too: left out, it would keep its default in a
// copy-constructed record, as PartCount would stay 3 whatever the source held. The check for
// self-assignment is in operator=, not here.
void OperTaskParams::Assign(const OperTaskParams& other) {
  Code = other.Code;
  Flags = other.Flags;
  AssignFolderPaths(SourcePaths, other.SourcePaths);
  Sources.Assign(other.Sources);
  TargetPath.Assign(other.TargetPath);
  Target.Assign(other.Target.Folder_Get());
  Name = other.Name;
  ToRecycleBin = other.ToRecycleBin;
  ConfirmOverwriteFiles = other.ConfirmOverwriteFiles;
  ConfirmOverwriteDelReadOnly = other.ConfirmOverwriteDelReadOnly;
  ConfirmOverwriteDelSystemHidden = other.ConfirmOverwriteDelSystemHidden;
  ConfirmDelNonEmptyDir = other.ConfirmDelNonEmptyDir;
  // Answers already remembered travel with the copy.
  ReadOnlyDeleteAll = other.ReadOnlyDeleteAll;
  ReadOnlySkipAll = other.ReadOnlySkipAll;
  SystemHiddenDeleteAll = other.SystemHiddenDeleteAll;
  SystemHiddenSkipAll = other.SystemHiddenSkipAll;
  DeleteFileSkipAll = other.DeleteFileSkipAll;
  DeleteDirSkipAll = other.DeleteDirSkipAll;
  OpenFileSkipAll = other.OpenFileSkipAll;
  CreateDirSkipAll = other.CreateDirSkipAll;
  OverwriteAll = other.OverwriteAll;
  OverwriteSkipAll = other.OverwriteSkipAll;
  CopyErrorSkipAll = other.CopyErrorSkipAll;
  OpenPath = other.OpenPath;
  RunOnCaller = other.RunOnCaller;
  PartCount = other.PartCount;
  PartSize = other.PartSize;
  NewNames.Assign(other.NewNames);
}
