#pragma once
// FolderDirFd: a directory that holds file-system style items and can create, force and rename
// them - local directories, directories inside archives, FTP directories.
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"

class FolderDirFd : public virtual FolderFd, public virtual FolderDirectory {
public:
  // Creates the described file (empty) as a child, with the name, attributes and times of info.
  virtual void CreateFile(Result& out, const FileDirInfo& info) = 0;
  // Makes sure the described directory exists as a child.
  virtual void ForceDir(Result& out, const FileDirInfo& info) = 0;
  virtual void RenameFile(Result& out, const String& oldName, const String& newName) = 0;
  virtual void RenameDir(Result& out, const String& oldName, const String& newName) = 0;
};
