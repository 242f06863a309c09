#pragma once
// FolderBase: the root of every folder item - a local directory or file, a drive, the Desktop, a
// shell folder, an archive and its entries, an FTP site. Items form one tree per thread: each has
// at most one parent directory, which holds it in its child list, a name, a caption, kind bits and
// a change event, made when its first listener attaches (most listed items never get one). Items
// are counted objects that live as long as their last reference (the parent's
// child list, a FolderPtr); Parent is a plain back pointer kept by the child list.
//
// Items are single-thread objects: they are read and changed only on the thread whose tree holds
// them, and their events are delivered on the thread that constructed them.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "folders/FolderKind.h"
#include "foundation/AutoPtrLinkedList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/String.h"

class FolderDirectory;
class FolderFd;
class FolderList;
class FolderPath;
class FolderPathItem;
class FolderPtr;
class FileStats;

class FolderBase : public Object, public LinkedItem<FolderBase> {
public:
  FolderBase();
  FolderBase(const FolderBase&) = delete;
  FolderBase& operator=(const FolderBase&) = delete;
  ~FolderBase() override;

  // Posts Changed when anything listens; posts made while one is pending merge into it.
  void NotifyChanged() override;

  // The change event, raised on the item's own thread after a real change of its data. Made on
  // the first call (for a listener to attach), bound to the thread that constructed the item.
  MultiMessenger& Changed_Get();
  // The change event when one was made, else null: for listeners leaving, and for looks that
  // must not make one.
  MultiMessenger* PeekChanged() const { return _changed.get(); }

  // The item's file name; empty for kinds without one.
  virtual String FileName_Get();
  // The item as a FolderFd, or null. Path walks ask it of every step up: a cast through the
  // folder classes' virtual bases costs many times this call.
  virtual FolderFd* Fd_Get() { return nullptr; }
  // Whether delete, copy, move and rename may act on the item.
  virtual bool IsModifiable();
  // Whether a folder may be created in the item.
  virtual bool CanCreateDir();
  // The item's stored location: the steps from the Desktop down to the item.
  virtual void Path_Get(FolderPath& path);
  FolderPath Path_Get();
  // One step of a stored location: Name and Kind.
  virtual void PathItem_Get(FolderPathItem* item);
  // Adds the item's share to a count of files, folders and bytes.
  virtual void AddSizes(FileStats& stats);
  // Copies Name, Caption, Kind, Exists, KeepOnSweep and KeepChildren; classes add their data.
  virtual void Assign(const FolderBase& other);
  // A new, empty object of the item's own class; misuse for classes that cannot be cloned.
  virtual FolderBase* CreateInstance();
  // Local kinds test whether the item is still on disk and mark it not existing when gone.
  virtual void CheckExists();
  // Called by the child list right after Parent was set or cleared.
  virtual void ParentChanged();

  // Marks the item (and, when it vanished, its whole subtree) existing or not, and tells the
  // parent's listeners.
  void SetExists(bool value);
  // A new unparented item of the same class with the same data and no children.
  void Clone(FolderPtr& result);

  // Run-time type tests.
  static bool IsFile(const FolderBase* item);
  static bool IsArchive(const FolderBase* item);
  static bool IsArcItem(const FolderBase* item);
  static bool IsDirectory(const FolderBase* item);
  // A directory that is not an archive.
  static bool IsPlainDirectoryFolder(const FolderBase* item);
  // An item whose entry is a link (a junction or symbolic link; under Wine a Linux link to a
  // directory): work on a tree removes it as an entry of its own and never goes through it.
  static bool IsLink(const FolderBase* item);

  // Whether this item is among the ancestors of item.
  bool IsAncestorOf(const FolderBase* item) const;
  // The drive that is the item itself or its nearest ancestor, or null.
  FolderBase* Drive_Get();
  // The nearest ancestor (not the item itself) that is a drive, or null.
  FolderBase* ParentDrive_Get();
  // Whether the item or an ancestor is the network folder.
  bool IsInNetwork() const;
  // The captions from the top of the tree down to the item, joined by backslashes (empty
  // captions, such as the root's, are left out).
  static String DisplayPath_Get(FolderBase* item);

  const String& Name_Get() const { return _name; }
  // An empty or missing text empties the name. The parent's name index follows the change.
  void Name_Set(const wchar_t* name);
  const String& Caption_Get() const { return _captionIsName ? _name : _caption; }
  void Caption_Set(const wchar_t* caption);
  FolderDirectory* Parent_Get() const { return _parent; }
  bool Exists_Get() const { return _exists; }
  uint32_t Kind_Get() const { return _kind; }
  bool HasKind(uint32_t bits) const { return (_kind & bits) == bits; }
  bool Seen_Get() const { return _seen; }
  void Seen_Set(bool value) { _seen = value; }
  bool KeepOnSweep_Get() const { return _keepOnSweep; }
  void KeepOnSweep_Set(bool value) { _keepOnSweep = value; }
  bool KeepChildren_Get() const { return _keepChildren; }
  void KeepChildren_Set(bool value) { _keepChildren = value; }

  // The new name that multi-rename proposes for the item.
  String NewName;
  // When the user last visited or opened the item (DateTime ticks); 0 for never.
  int64_t LastUsedTime = 0;

protected:
  // Called before the name really changes; a class whose data follows the name keeps it.
  virtual void NameChanging() {}
  // Caption_Set with the item's own name, without comparing the texts.
  void CaptionFollowsName() {
    _caption.Clear();
    _captionIsName = true;
  }
  // Each constructor ORs its class's bit.
  void Kind_Add(uint32_t bits) { _kind |= bits; }
  void Kind_Remove(uint32_t bits) { _kind &= ~bits; }

private:
  friend class FolderList;

  // The flags stand together: every listed entry is an item, and padding between them would
  // cost each one.
  String _name;
  String _caption;
  FolderDirectory* _parent = nullptr;
  // The change event; null until a listener asks for it.
  std::unique_ptr<MultiMessenger> _changed;
  uint32_t _kind = 0;
  // The constructing thread, which owns the change event once it is made.
  DWORD _threadId;
  bool _seen = false;
  // Most items show their name: the caption then is the name itself, not a copy of it (a listing
  // of many thousand files saves the memory).
  bool _captionIsName = false;
  bool _exists = true;
  bool _keepOnSweep = false;
  bool _keepChildren = false;

public:
  // The lists' mark for their synchronisation: set and cleared by one list within one pass on the
  // GUI thread. It stands beside the flags, in what would be their padding.
  uint8_t ListMark = 0;
};
