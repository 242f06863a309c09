#pragma once
// An archive file on a local disk: at the same time a local file (name, attributes, times, size,
// stream, run, existence check) and the archive folder T whose children are its entries. The file
// side answers what file operations ask of a file, the folder side what panels ask of a folder.
#include "folders/FolderArchive.h"
#include "folders/FolderFileLocal.h"

template <class T> class FolderArchiveLocal : public virtual T, public virtual FolderFileLocal {
public:
  // The local file's: one file of the archive file's size.
  void AddSizes(FileStats& stats) override { FolderFileLocal::AddSizes(stats); }
  FolderBase* CreateInstance() override { return new FolderArchiveLocal<T>(); }
};
