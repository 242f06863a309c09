#pragma once
// Archives as folders: the archive file is a FolderArchive, at the same time a file (copied, run
// and sized like any file) and a directory whose children are the archive's entries; every entry
// is a FolderArcItem. The formats fill in the listing, the entries' streams and modification; the
// operations an archive kind does not support answer "Not implemented".
#include <cstdint>

#include "folders/FolderDirFd.h"
#include "folders/FolderFile.h"
#include "foundation/DateTime.h"

class FolderArchive;

class FolderArcItem : public virtual FolderFd {
public:
  FolderArcItem() { Kind_Add(FolderKind::ArchiveItem); }

  // Finds the archive again: the parent itself when it is an archive, else the parent's archive.
  void ParentChanged() override;

  // The item's path inside its archive: the names from below the archive down to the item, joined
  // by single backslashes (dir\sub\file.txt).
  static String InArchivePath_Get(FolderBase* item);

  FolderArchive* Archive_Get() const { return _archive; }
  // The MS-DOS attributes an entry was created with during a modification; 0 for listed entries.
  uint32_t Attributes = 0;
  // The entry's path as the archive stores it, kept when the item shows a part of it under another
  // name (neutralised, or counted because another entry of the folder has that name); empty when
  // the path was taken as it stands.
  String OriginalPath;

protected:
  FolderArchive* _archive = nullptr;  // a plain link, kept right by ParentChanged
};

class FolderArcItemDir : public virtual FolderArcItem, public virtual FolderDirFd {
public:
  // The entries of a directory inside an archive cannot be listed on their own: the cleaner
  // never drops them.
  FolderArcItemDir() { KeepChildren_Set(true); }

  // The child of the path's step at index, then on down; never creates anything.
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  // Re-reads the whole archive this entry belongs to.
  void DoRefresh(bool force) override;
  // The archive this entry belongs to.
  FolderArchive* ArchiveOfChildren_Get() override { return _archive; }

  void CreateFile(Result& out, const FileDirInfo& info) override;
  void ForceDir(Result& out, const FileDirInfo& info) override;
  void RenameFile(Result& out, const String& oldName, const String& newName) override;
  void RenameDir(Result& out, const String& oldName, const String& newName) override;
};

class FolderArcItemFile : public virtual FolderArcItem, public virtual FolderFileFd {
public:
  // An entry of a kind without streams has no data to give.
  void GetStream(Result& out, RefPtr<FolderFileStream>& stream) override;
};

class FolderArchive : public virtual FolderFileFd, public virtual FolderArcItemDir {
public:
  // The archive's own children can be dropped and listed again.
  FolderArchive() {
    Kind_Add(FolderKind::Archive);
    KeepChildren_Set(false);
  }

  // One file of the archive file's size; the entries are not counted.
  void AddSizes(FileStats& stats) override { FolderFileFd::AddSizes(stats); }
  // FileTime and ListingMarker of another archive, then the file data.
  void Assign(const FolderBase& other) override;
  // An archive is cloned only as the archive on a local disk it is.
  FolderBase* CreateInstance() override;
  // Lists the archive (unless its listing is fresh), then finds the path among the entries.
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  // Makes the next listing read the archive again.
  void Invalidate() override;
  FolderArchive* ArchiveOfChildren_Get() override { return this; }

  virtual void BeginModify(Result& out, uint32_t mode);
  virtual void EndModify(Result& out);
  virtual void CancelModify(Result& out);

  bool Modifying_Get() const { return _modifying; }
  DateTime FileTime_Get() const { return _fileTime; }
  uint64_t ListingMarker_Get() const { return _listingMarker; }
  // Why the last listing failed (success when it did not): the caller of Refresh gets no result,
  // so whoever shows the folder reads it here.
  const Result& ListingResult_Get() const override { return _listingResult; }

protected:
  // An entry below changed: the next listing reads the archive again.
  void ListingInvalidated() override { _listingMarker = 0; }
  // The archive counts as one file.
  bool CountsChildren() const override { return false; }
  // Takes this listing's marker and tells whether the archive, whose file now has the given
  // last-write time, is unchanged since its last listing, so that a refresh that is not forced
  // keeps the tree as it stands. The marker is the folder manager's change counter (1 without a
  // manager): a Refresh since the last listing, or an Invalidate, makes the file be read again,
  // since a file rewritten within the time's resolution keeps its time.
  bool ListingIsFresh(DateTime time, bool force);

  DateTime _fileTime;           // the archive file's last-write time at the last listing
  uint64_t _listingMarker = 0;  // cleared by Invalidate
  bool _modifying = false;      // the cleaner leaves the children of an archive being modified
  Result _listingResult;
};
