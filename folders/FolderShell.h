#pragma once
// Items of the shell's namespace that are not plain directories: My Computer, the network,
// control panels, printers, the recycle bin, namespace extensions. FolderShell holds an item's
// shell identity (its item ID list relative to the parent shell folder, its own IShellFolder and
// its parsing name); FolderShellDir lists a shell folder by mark and sweep and maps what it finds
// onto the other kinds (drives, local items, My Computer, the network, computers);
// FolderShellFile is a shell item that is no folder and can only be run.
#include "folders/FolderDirectory.h"
#include "folders/FolderFile.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/Holder.h"
#include "foundation/InShellFolder.h"

class FolderShell : public virtual FolderBase {
public:
  FolderShell() { Kind_Add(FolderKind::Shell); }

  String FileName_Get() override { return _parsingName; }
  bool IsModifiable() override { return false; }
  bool CanCreateDir() override { return false; }
  // ParsingName and Kind.
  void PathItem_Get(FolderPathItem* item) override;
  void AddSizes(FileStats&) override {}
  // ParsingName, the item list and the item's own folder interface of another shell item, then
  // the base's data.
  void Assign(const FolderBase& other) override;

  // Shell initialisation of a new item below parentFolder: the item's list is copied; its own
  // folder is bound from the parent's (or, when sharesFolder, is the parent's folder itself, as
  // for the Desktop); ParsingName, Name and Caption come from the shell.
  void Init(InShellFolder& parentFolder, const ItemIdList& item, bool sharesFolder);
  // Sets ParsingName and Name to the same text.
  void ParsingName_Set(const wchar_t* text);

  const String& ParsingName_Get() const { return _parsingName; }
  const ::ItemIdList& ItemIdList_Get() const { return _itemIdList; }
  InShellFolder& ShellFolder_Get() { return _shellFolder; }
  // The item's list from the desktop down: the lists of its shell ancestors below the Desktop,
  // then its own. Empty when the item has none.
  void AbsoluteItemIdList_Get(::ItemIdList& list);

protected:
  ::ItemIdList _itemIdList;
  InShellFolder _shellFolder;
  String _parsingName;
};

class FolderShellDir : public virtual FolderShell, public virtual FolderDirectory {
public:
  void AddSizes(FileStats& stats) override { FolderDirectory::AddSizes(stats); }
  FolderBase* CreateInstance() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  // Watch the folder through the shell while a handle has it open.
  void OnOpen() override;
  void OnClose() override;
  void DoRefresh(bool force) override;

  // The child for one item of this folder's enumeration, found or made (never refreshed); null
  // when the item's parsing name cannot be read.
  FolderBase* ChildFromPidl(const ItemIdList& item);
  // The first shell child whose parsing name equals the text exactly.
  FolderShell* FindChildByParsingName(const String& name) const;

  void OnWatcherChanged(Object*& sender, EventArgs& args);
  DirShellWatcher* ShellWatcher_Get() const { return _watcher.Peek(); }

protected:
  AutoHolder<DirShellWatcher> _watcher;
};

class FolderShellFile : public virtual FolderShell, public virtual FolderFile {
public:
  FolderBase* CreateInstance() override;
  // Hands the item to the shell by its absolute item ID list, with its default verb.
  void Run(Result& out) override;
};

// Whether a parsing name is a drive root: "C:" or "C:\".
bool IsDriveRootName(const String& name);
