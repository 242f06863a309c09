#pragma once
// Drives: the roots of the local file systems, children of My Computer. A FolderDrive is at once a
// local directory (listing, watching, file operations on its root) and a shell item (its item ID
// list, parsing name and display name). DriveInfo holds a drive's letter, root text and type, and
// answers whether the drive is a floppy drive without touching the medium.
#include "folders/FolderDirLocal.h"
#include "folders/FolderShell.h"
#include "foundation/FileSize.h"

class DriveInfo {
public:
  virtual ~DriveInfo() = default;

  // Stores the letter upper-cased (a to z only); nothing when the letter is the stored one.
  void Letter_Set(wchar_t letter);
  // Type 2 (removable) and a 3.5-inch or 5.25-inch floppy device.
  bool IsFloppy() const;
  // GetDriveTypeW of the root; 0 until a letter is set. Asked on the first call, not when the
  // letter is set: under Wine each answer costs the mount manager's round trips and a wait, and a
  // listing of My Computer sets the letter of every drive while only the shown ones are asked.
  UINT Type_Get() const;

  wchar_t Letter = 0;   // upper case once set
  String Root;          // the letter and a colon: "C:"

private:
  mutable UINT _type = 0;
  mutable bool _typeRead = false;
};

// Whether the drive's device is a 3.5-inch or 5.25-inch floppy drive; asks the device for its
// media types without accessing the medium.
bool IsFloppyDrive(wchar_t letter);

class FolderDrive : public virtual FolderDirLocal, public virtual FolderShellDir {
public:
  FolderDrive();

  String FileName_Get() override { return _parsingName; }
  bool IsModifiable() override { return false; }
  bool CanCreateDir() override { return true; }
  void PathItem_Get(FolderPathItem* item) override { FolderShell::PathItem_Get(item); }
  void AddSizes(FileStats& stats) override { FolderDirLocal::AddSizes(stats); }
  // The drive's data, then the local and the shell data of another drive.
  void Assign(const FolderBase& other) override;
  FolderBase* CreateInstance() override;
  // A drive exists while its root (with the backslash) is a directory.
  void CheckExists() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override {
    FolderDirLocal::FindPath(result, path, index, mode);
  }
  void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) override {
    FolderDirLocal::DeleteFile(out, name, toRecycleBin, clearReadOnly);
  }
  void DeleteDir(Result& out, const wchar_t* name) override { FolderDirLocal::DeleteDir(out, name); }
  // The directory watch of the root; a drive has no shell watch.
  void OnOpen() override { FolderDirLocal::OnOpen(); }
  void OnClose() override { FolderDirLocal::OnClose(); }
  void DoRefresh(bool force) override { FolderDirLocal::DoRefresh(force); }
  void Invalidate() override { FolderDirectory::Invalidate(); }

  // Sets the letter; the first time also the name, caption and path segment ("C:").
  void Letter_Set(wchar_t letter);
  // The free bytes of the whole volume and its size; zeros and the system's error on failure.
  // Either output may be null.
  void DiskFreeSpace_Get(Result& out, FileSize* freeBytes, FileSize* volumeSize);

  const DriveInfo& Info_Get() const { return _driveInfo; }

private:
  DriveInfo _driveInfo;
};
