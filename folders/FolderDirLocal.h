#pragma once
// FolderDirLocal: the folder object of one directory that Windows reaches by a path. It lists its
// children with FileEnumerator and keeps them in step with the disk by mark and sweep, watches the
// directory while a panel has it open, and deletes, creates and renames entries. Drive roots and
// the Desktop reuse it.
//
// Names of entries are data: a name that is not a plain file name (separators, "..", a drive or a
// device name) never becomes a child and is refused by every operation, so no name can make a path
// leave the directory.
#include "folders/DirectoryWatcher.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderLocal.h"
#include "foundation/FileIdentity.h"
#include "foundation/Holder.h"

class FolderDirLocal : public virtual FolderDirFd, public virtual FolderFdLocal {
public:
  // The change notifications a panel's directory follows: names of files and folders,
  // attributes, size, last write and security.
  static const uint32_t WatchFilter = 0x11F;

  FolderDirLocal();
  ~FolderDirLocal() override;

  bool CanCreateDir() override { return true; }
  // One item and one directory for itself, then every entry below it on disk; links are counted
  // as items of their own and never followed.
  void AddSizes(FileStats& stats) override;
  FolderBase* CreateInstance() override;
  // Marks the directory (and its subtree) not existing when its path no longer names a directory.
  void CheckExists() override;

  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) override;
  // Clears a read-only bit first; the directory must be empty. A link loses only itself.
  void DeleteDir(Result& out, const wchar_t* name) override;
  // Start and drop the directory watcher.
  void OnOpen() override;
  void OnClose() override;
  void DoRefresh(bool force) override;

  void CreateFile(Result& out, const FileDirInfo& info) override;
  void ForceDir(Result& out, const FileDirInfo& info) override;
  // One CreateFileW that creates the file and opens it for reading and writing.
  void CreateAndOpenFile(Result& out, const FileDirInfo& info, RefPtr<FolderFileStream>& stream) override;
  // Renaming changes no child: the next refresh finds the new name as a new child.
  void RenameFile(Result& out, const String& oldName, const String& newName) override;
  void RenameDir(Result& out, const String& oldName, const String& newName) override;

  // The watcher's signal: a refresh under the refresh policy.
  void OnWatcherChanged(Object*& sender, EventArgs& args);

  DirectoryWatcher* Watcher_Get() const { return _watcher.Peek(); }

  // The folder on the disk (its volume and file index, links followed) as its last listing found
  // it: for a folder a panel shows, the folder the user saw. Work that removes entries by path
  // compares the folder at the path with it first.
  const FileIdentity& Identity_Get() const { return _identity; }
  // Reads the identity from the disk now (one open); every listing does.
  void ReadIdentity();

protected:
  // The sizes come from the disk, not from the children.
  bool CountsChildren() const override { return false; }

private:
  // The full path of a child entry, or false (and the error) for a name that is not plain.
  bool ChildPath(Result& out, const wchar_t* name, String& path);

  AutoHolder<DirectoryWatcher> _watcher;
  FileIdentity _identity;
};
