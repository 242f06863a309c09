#pragma once
// FolderFd: an item that carries file-system style data - attributes, size, the three times and
// the name as the medium reports it (FileDirInfo), and PathName, its segment of the file-system
// path (for drives and the Desktop the whole root path). Local files and directories, archive
// entries and FTP items are FolderFds.
#include <cstdint>

#include "folders/FolderBase.h"
#include "foundation/DateTime.h"
#include "foundation/FileDirInfo.h"
#include "foundation/Result.h"

class FolderFd : public virtual FolderBase {
public:
  FolderFd();

  // The file-name part of the file-system path; the whole path when the parent is no FolderFd
  // (a drive under My Computer answers its root).
  String FileName_Get() override;
  FolderFd* Fd_Get() override { return this; }
  // PathName and Kind.
  void PathItem_Get(FolderPathItem* item) override;
  // Info and PathName of the other item, then the base's data.
  void Assign(const FolderBase& other) override;

  // The base kinds support none of these.
  // Sets *attributes to 0xFFFFFFFF on failure.
  virtual void GetAttributes(Result& out, uint32_t* attributes);
  virtual void SetAttributes(Result& out, uint32_t attributes);
  // Writes (attributes OR set) AND NOT clear.
  virtual void ModifyAttributes(Result& out, uint32_t bitsToSet, uint32_t bitsToClear);
  // Each time may be null: that time is left alone.
  virtual void SetFileDirTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                               const DateTime* lastWrite);

  // Takes the entry's data when it really differs (attributes, size, creation and last-write
  // times, name; the last-access time alone is no change): the item's version goes up by one and
  // Changed is posted once.
  void Update(const FileDirInfo& info);

  // The item's file-system path: the PathNames from the item up to (not including) the Desktop,
  // joined by single backslashes; the walk stops at the first ancestor that is no FolderFd. Empty
  // for an item that is no FolderFd.
  static String FilePath_Get(FolderBase* item);
  String FilePath_Get() { return FilePath_Get(this); }

  const String& PathName_Get() const { return _pathName.IsEmpty() && _pathNameIsName ? Name_Get() : _pathName; }
  void PathName_Set(const wchar_t* pathName);
  // The entry's data. Its Name is the item's name as the last Update gave it.
  const FileDirInfo& Info_Get() const;
  // The entry's attributes, size and times, without its name, which may be empty here: the lists
  // read a field of every row, and Info_Get would give each row's record a copy of the name.
  const FileDirInfo& InfoData_Get() const { return _info; }

protected:
  void NameChanging() override;

  // For most items the path segment is the name: it then follows the name (while _pathName is
  // empty) instead of being a copy of it.
  String _pathName;
  // The record's name is, for most items, the item's name: it is then copied into the record
  // only when the whole record is asked for, not for each item a listing makes.
  const String& InfoName_Get() const { return _infoNameIsName && _info.Name.IsEmpty() ? Name_Get() : _info.Name; }
  mutable FileDirInfo _info;
  bool _pathNameIsName = false;
  bool _infoNameIsName = false;
};
