#pragma once
// Items of a file system that Windows reaches by a path: a local disk, a removable medium or a
// share reached as \\server\share. FolderLocal marks such an item; FolderFdLocal carries out the
// attribute and time operations of a FolderFd on the item's file-system path.
#include "folders/FolderFd.h"

class FileSystem;

class FolderLocal : public virtual FolderBase {
public:
  FolderLocal() { Kind_Add(FolderKind::Local); }
};

class FolderFdLocal : public virtual FolderFd, public virtual FolderLocal {
public:
  bool IsModifiable() override { return true; }
  bool CanCreateDir() override { return false; }
  // Counted by the concrete kinds: a file adds itself, a directory walks the disk.
  void AddSizes(FileStats&) override {}

  // Each on the item's path through the file system service, its result unchanged.
  void GetAttributes(Result& out, uint32_t* attributes) override;
  void SetAttributes(Result& out, uint32_t attributes) override;
  void ModifyAttributes(Result& out, uint32_t bitsToSet, uint32_t bitsToClear) override;
  void SetFileDirTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                       const DateTime* lastWrite) override;
};

// The file system service through which local items change the disk; without it (before
// start-up) null, and out says why.
FileSystem* LocalFileSystem(Result& out);
// Whether path names a directory now.
bool IsDirectoryOnDisk(const wchar_t* path);
// Whether path names something that is no directory now.
bool IsFileOnDisk(const wchar_t* path);

// Whether a name that came from outside (a listing, a stored path, an archive entry, a name the
// user typed) may stand for an entry of a folder: a plain name that no path parsing can turn into
// another place - no separators, no drive or stream part, not "." or "..", no trailing dot or blank
// (Windows drops them, which turns "..." and ". ." into ".."), no wildcard or control character,
// and no device name (CON, NUL, COM1, ... with or without an extension).
bool IsPlainEntryName(const wchar_t* name);
// The error of a name refused by IsPlainEntryName.
void SetBadNameResult(Result& out, const wchar_t* name);
