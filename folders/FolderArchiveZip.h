#pragma once
// A ZIP archive as a folder, before its format is read: the class with the archive's base answers.
#include "folders/FolderArchive.h"

class FolderArchiveZip : public virtual FolderArchive {
public:
  FolderArchiveZip() { Kind_Add(FolderKind::ArchiveZip); }
};
