#pragma once
// FolderDirectory: the container of the folder model. A directory keeps its children as objects
// that outlive a single listing: a refresh re-reads the medium, updates the children it finds in
// place, adds new ones and marks vanished ones as not existing (mark and sweep), so handles held
// by panels and operations stay valid and keep their identity across refreshes. Vanished children
// stay in the list until the folder cleaner drops the children of a directory nothing holds.
//
// A directory re-reads its medium at most once per step of its thread's message-cycle counter
// (or, for policy 2, of its drain counter) unless forced, so many panels asking for the same folder
// while one event is handled cost one listing.
#include <cstdint>

#include "folders/FolderBase.h"
#include "folders/FolderNameIndex.h"
#include "folders/FolderPtr.h"
#include "foundation/AutoPtrLinkedList.h"
#include "foundation/Holder.h"
#include "foundation/Result.h"

class FolderArchive;
class FolderFileFd;

// The children of a directory, in the order they were added, with an index by name and kind.
// The list holds one reference per child.
class FolderList : public AutoPtrLinkedList<FolderBase> {
public:
  explicit FolderList(FolderDirectory* owner) : _owner(owner) {}
  ~FolderList() override;

  // Appends a child that has no parent (a parented child is misuse and throws), sets its
  // parent, indexes it and posts the owner's ChildrenChanged.
  void Add(FolderBase* child);
  // Detaches a child; when it existed, posts ChildrenChanged and invalidates the owner.
  void Remove(FolderBase* child);
  // Removes every child, from the first.
  void RemoveAll();
  // Remove, except that the list's reference passes to the caller, who releases it.
  FolderBase* Detach(FolderBase* child);

  // The child of exactly this name (case-sensitive) and kind, or null.
  FolderBase* Find(const wchar_t* name, uint32_t kind) const { return _index.Find(name, kind); }
  // The first child whose Caption equals the text exactly; directories only when allowed.
  FolderBase* FindByCaption(const wchar_t* caption, bool allowDirectories) const;
  // The file child of exactly that name; else, unless asked case-sensitive, the first one whose
  // name differs in letter case alone. Beside a case twin the very name is the one meant.
  FolderFileFd* FindFile(bool caseSensitive, const wchar_t* name) const;
  // The directory child of exactly that name, else the first whose name differs in letter case
  // alone.
  FolderDirectory* FindDir(const wchar_t* name) const;

  FolderDirectory* Owner_Get() const { return _owner; }

private:
  friend class FolderBase;
  // Keeps the index in step when a child's name changes.
  void Index(FolderBase* child) { _index.Add(child); }
  void Unindex(FolderBase* child) { _index.Remove(child); }

  FolderDirectory* _owner;
  FolderNameIndex _index;
};

class FolderDirectory : public virtual FolderBase {
public:
  // Refresh policies.
  static const int32_t RefreshPerCall = 1;   // once per step of the thread's call counter
  static const int32_t RefreshPerDrain = 2;  // once per step of its drain counter
  static const int32_t RefreshAlways = 0;    // any other value: on every request

  // Modes of FindPath.
  static const int FindExact = 1;         // every step must be found
  static const int FindPlaceholders = 2;  // missing steps are created, not existing
  static const int FindNearest = 3;       // the directory reached so far

  FolderDirectory();
  ~FolderDirectory() override;

  // The item of path's steps from index on, below this directory; an empty handle by default.
  virtual void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode);
  // Deletion of a child by name; the base kinds do not support it (the plain failed result).
  virtual void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly);
  virtual void DeleteDir(Result& out, const wchar_t* name);
  // The first open handle arrived / the last one left.
  virtual void OnOpen();
  virtual void OnClose();
  // Re-reads the children (mark and sweep); called only by Refresh.
  virtual void DoRefresh(bool force);
  // Drops cached listings; the base tells every ancestor (ListingInvalidated).
  virtual void Invalidate();
  // Passes the record to every child in list order; a child directory that CountsChildren is
  // walked into instead of being called.
  void AddSizes(FileStats& stats) override;
  // The archive whose entries the children are (the archive itself, or the archive a directory
  // inside one belongs to), null elsewhere: each entry added finds its archive here, without a
  // cast per entry.
  virtual FolderArchive* ArchiveOfChildren_Get();

  // Re-reads the children when the refresh policy allows it (always when forced).
  void Refresh(bool force = false);
  // Whether a refresh now would be skipped by the policy.
  bool IsFresh() const;
  // Counts the directory as fresh for the thread's current cycle again: a listing that dispatched
  // messages while it waited has moved the counters on, but its result is as fresh as can be.
  void Restamp();
  // The mark of every DoRefresh: every child counts as unseen until the listing meets it.
  void ClearSeen();
  // The sweep of every DoRefresh: children not seen (and not KeepOnSweep) become not existing.
  void RemoveUnseen();
  // The cleaner's step: drops all children unless something below is held, the directory is
  // locked, modified or being refreshed, or it keeps its children.
  void ReleaseChildren();
  // One more / one less handle on an item strictly below this directory and its ancestors.
  void BusyUp();
  void BusyDown();

  // Posts ChildrenChanged, noting the listing count when a burst of posts begins.
  void PostChildrenChanged();
  // Listings (DoRefresh runs through Refresh) that have ended.
  uint64_t ListingCount_Get() const { return _listingCount; }
  // Whether a listing has ended since the pending (or the delivering) ChildrenChanged was first
  // posted: a listener that would re-read the directory for it may skip that.
  bool ListedSinceChildrenPosted() const { return _listingCount != _childrenPostedAt; }

  int32_t BusyCount_Get() const { return _busyCount; }
  int32_t OpenCount_Get() const { return _openCount; }
  int32_t LockCount_Get() const { return _lockCount; }
  bool ListedOnce_Get() const { return _listedOnce; }
  bool ListingOk_Get() const { return _listingOk; }
  void ListingOk_Set(bool value) { _listingOk = value; }
  // Why the last listing failed: the caller of Refresh gets no result, so a walk that must not
  // take a partial listing for the whole folder reads it here. A listing that read some entries
  // but not all (an FTP line that cannot be read) keeps ListingOk, so the folder shows what it
  // read, and answers an error here. A kind that keeps no reasons answers the plain error when
  // its listing failed, success otherwise.
  virtual const Result& ListingResult_Get() const;
  int32_t RefreshPolicy_Get() const { return _refreshPolicy; }
  void RefreshPolicy_Set(int32_t value) { _refreshPolicy = value; }

  FolderList Children;
  // Raised on the directory's thread when children were added, removed or changed existence.
  MultiMessenger ChildrenChanged;

protected:
  // A descendant's listing changed: a kind that caches its listing drops it.
  virtual void ListingInvalidated();
  // Whether the directory's AddSizes adds nothing but what its children add (a kind that counts
  // itself in another way says no).
  virtual bool CountsChildren() const;

private:
  friend class FolderPtr;

  // One more / one less handle with Open set: the first opens the directory, the last closes it.
  void OpenUp();
  void OpenDown();

  int32_t _busyCount = 0;
  int32_t _openCount = 0;
  int32_t _lockCount = 0;
  uint64_t _callStamp = 0;
  uint64_t _drainStamp = 0;
  uint64_t _listingCount = 0;
  uint64_t _childrenPostedAt = 0;
  bool _listedOnce = false;
  bool _listingOk = true;
  int32_t _refreshPolicy = RefreshPerCall;
  bool _refreshing = false;
};
