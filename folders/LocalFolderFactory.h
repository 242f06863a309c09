#pragma once
// The local child factory: the single place that decides which class a directory entry becomes -
// a FolderDirLocal, a FolderFileLocal, or an archive on a local disk (ZIP or RAR, by extension).
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "foundation/FileDirInfo.h"

// How a child's exists flag is set after it was found or made.
enum class LocalExistence {
  Keep,       // left as it is
  CheckDisk,  // tested on the child's path
  Listed      // the entry was just described by a listing of its folder: it exists
};

// The child of parent that stands for entry: found by name and kind and brought up to date, or
// made and added. Never null.
FolderBase* FindOrCreateLocalChild(const FileDirInfo& entry, FolderDirectory* parent, LocalExistence existence);
inline FolderBase* FindOrCreateLocalChild(const FileDirInfo& entry, FolderDirectory* parent, bool checkExistence) {
  return FindOrCreateLocalChild(entry, parent, checkExistence ? LocalExistence::CheckDisk : LocalExistence::Keep);
}

// The child of parent for a full file-system path, found or made, with its exists flag from the
// disk. A path that does not exist gives a child that is marked not existing. Never null.
FolderBase* CreateLocalItem(const wchar_t* fullPath, FolderDirectory* parent, bool isDirectory);

// A new, parentless file item for a file name: an archive folder for a known archive extension,
// else a FolderFileLocal. Returned with one reference.
FolderFd* CreateLocalFileItem(const wchar_t* name);
