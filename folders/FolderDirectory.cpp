#include "folders/FolderDirectory.h"

#include <vector>

#include "folders/FileStats.h"
#include "folders/FolderArchive.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderFile.h"
#include "folders/FolderTree.h"
#include "foundation/Exception.h"
#include "foundation/MsgrManager.h"

FolderList::~FolderList() {}

void FolderList::Add(FolderBase* child) {
  if (child->_parent) throw Exception(L"FolderList::Add(FolderBase* obj): obj->Parent != NULL");
  child->_parent = _owner;
  child->ParentChanged();
  AddLast(child);  // refuses an item that is in another list
  Index(child);
  _owner->PostChildrenChanged();
}

void FolderList::Remove(FolderBase* child) {
  // An item of another list is refused before anything of it changes.
  if (child->ParentLinkedList_Get() != this) AutoPtrLinkedList<FolderBase>::Remove(child);
  RefPtr<FolderBase> keep(child);  // the child may die only when this is done with it
  bool existed = child->Exists_Get();
  if (child->_parent) {
    child->_parent = nullptr;
    child->ParentChanged();
  }
  Unindex(child);
  AutoPtrLinkedList<FolderBase>::Remove(child);
  if (existed) {
    _owner->PostChildrenChanged();
    _owner->Invalidate();
  }
}

FolderBase* FolderList::Detach(FolderBase* child) {
  child->AddRef();
  Remove(child);
  return child;
}

void FolderList::RemoveAll() {
  while (FolderBase* child = First_Get()) Remove(child);
}

FolderBase* FolderList::FindByCaption(const wchar_t* caption, bool allowDirectories) const {
  for (FolderBase* child = First_Get(); child; child = child->Next_Get()) {
    if (!allowDirectories && FolderBase::IsDirectory(child)) continue;
    if (child->Caption_Get().Equals(caption)) return child;
  }
  return nullptr;
}

namespace {

// The child of exactly that name that as takes (as gives null for a child of another class);
// else, unless caseSensitive, the first one whose name differs in letter case alone. The name is
// compared before the class is asked: a cast through the folder classes' virtual bases costs many
// times a comparison of names, and a copy looks up every file it writes in a target folder that
// fills up as it goes.
template <class T, class As> T* FindExactlyOrOtherCase(FolderBase* first, const wchar_t* name, bool caseSensitive, As as) {
  T* otherCase = nullptr;
  for (FolderBase* child = first; child; child = child->Next_Get()) {
    if (!child->Name_Get().EqualsNoCase(name)) continue;
    bool exact = child->Name_Get().Equals(name);
    if (!exact && (caseSensitive || otherCase)) continue;
    T* found = as(child);
    if (!found) continue;
    if (exact) return found;
    otherCase = found;
  }
  return otherCase;
}

}  // namespace

FolderFileFd* FolderList::FindFile(bool caseSensitive, const wchar_t* name) const {
  return FindExactlyOrOtherCase<FolderFileFd>(First_Get(), name, caseSensitive,
                                              [](FolderBase* child) { return dynamic_cast<FolderFileFd*>(child); });
}

FolderDirectory* FolderList::FindDir(const wchar_t* name) const {
  return FindExactlyOrOtherCase<FolderDirectory>(First_Get(), name, false,
                                                 [](FolderBase* child) { return FolderTree::AsDirectory(child); });
}

FolderDirectory::FolderDirectory() : Children(this), ChildrenChanged(this) {
  Kind_Add(FolderKind::Directory);
  FolderCleaner::Arm();
}

namespace {

// The children that dying directories of this thread let go of. The outermost dying directory
// releases them one after the other; a directory dying inside that loop only adds its own, so a
// chain of directories as deep as an archive's entry paths never nests one destructor per level.
thread_local std::vector<FolderBase*>* t_orphans = nullptr;

}  // namespace

FolderDirectory::~FolderDirectory() {
  std::vector<FolderBase*> orphans;
  bool outermost = t_orphans == nullptr;
  if (outermost) t_orphans = &orphans;
  while (FolderBase* child = Children.First_Get()) t_orphans->push_back(Children.Detach(child));
  if (outermost) {
    // The list grows while it is released: each directory that dies here adds its children.
    for (size_t i = 0; i < orphans.size(); ++i) orphans[i]->ReleaseRef();
    t_orphans = nullptr;
  }
  FolderCleaner::Arm();
}

void FolderDirectory::FindPath(FolderPtr& result, const FolderPath&, int, int) { result.Assign(nullptr); }

void FolderDirectory::DeleteFile(Result& out, const wchar_t*, bool, bool) { out = Result::Error(); }

void FolderDirectory::DeleteDir(Result& out, const wchar_t*) { out = Result::Error(); }

void FolderDirectory::OnOpen() {}

void FolderDirectory::OnClose() {}

void FolderDirectory::DoRefresh(bool) {}

void FolderDirectory::Invalidate() {
  // A loop up the ancestors: the tree may be as deep as an archive's entry paths.
  for (FolderDirectory* dir = Parent_Get(); dir; dir = dir->Parent_Get()) dir->ListingInvalidated();
}

void FolderDirectory::ListingInvalidated() {}

FolderArchive* FolderDirectory::ArchiveOfChildren_Get() { return nullptr; }

bool FolderDirectory::CountsChildren() const { return true; }

void FolderDirectory::AddSizes(FileStats& stats) {
  // Directories that count nothing but their children are walked into here rather than called.
  for (FolderBase* item = Children.First_Get(); item && !stats.IsCancelled();) {
    FolderDirectory* dir = FolderTree::AsDirectory(item);
    bool enter = dir && dir->CountsChildren();
    if (!enter) item->AddSizes(stats);
    item = FolderTree::Next(this, item, enter);
  }
}

namespace {

// Clears the re-entry guard however the refresh ends.
struct RefreshGuard {
  explicit RefreshGuard(bool& flag) : flag(flag) { flag = true; }
  ~RefreshGuard() { flag = false; }
  bool& flag;
};

}  // namespace

void FolderDirectory::Refresh(bool force) {
  if (_refreshing) return;  // a refresh of this directory already runs further up the stack
  if (IsFresh() && !force) return;
  // A listing may dispatch messages while it waits for its medium (an FTP listing on the GUI
  // thread), and the folder cleaner's tick among them: the handle keeps this directory in its
  // parent, the guard keeps its children (ReleaseChildren), so code that holds children or
  // ancestors raw across the listing never meets a freed one.
  FolderPtr keep(this);
  RefreshGuard guard(_refreshing);
  // A directory that lists on every request is never counted as listed.
  bool counted = _refreshPolicy == RefreshPerCall || _refreshPolicy == RefreshPerDrain;
  Restamp();
  DoRefresh(force);
  ++_listingCount;
  if (counted) _listedOnce = true;
}

void FolderDirectory::PostChildrenChanged() {
  // The first post of a burst decides: a listing that ends after it has seen every change of it.
  if (!ChildrenChanged.IsPending()) _childrenPostedAt = _listingCount;
  ChildrenChanged.Post();
}

const Result& FolderDirectory::ListingResult_Get() const {
  return _listingOk ? Result::Success() : Result::Error();
}

bool FolderDirectory::IsFresh() const {
  if (_refreshPolicy == RefreshPerCall) return _callStamp == *MsgrManager::CurrentDispatchCycle();
  if (_refreshPolicy == RefreshPerDrain) return _drainStamp == *MsgrManager::CurrentHookCycle();
  return false;
}

void FolderDirectory::Restamp() {
  if (_refreshPolicy == RefreshPerCall) _callStamp = *MsgrManager::CurrentDispatchCycle();
  else if (_refreshPolicy == RefreshPerDrain) _drainStamp = *MsgrManager::CurrentHookCycle();
}

void FolderDirectory::ClearSeen() {
  for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get()) child->Seen_Set(false);
}

void FolderDirectory::RemoveUnseen() {
  for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get())
    if (!child->Seen_Get() && !child->KeepOnSweep_Get()) child->SetExists(false);
}

void FolderDirectory::ReleaseChildren() {
  if (FolderArchive* archive = dynamic_cast<FolderArchive*>(this))
    if (archive->Modifying_Get()) return;
  if (_busyCount != 0 || _lockCount != 0 || !Children.First_Get() || KeepChildren_Get() || _refreshing) return;
  Children.RemoveAll();
}

void FolderDirectory::OpenUp() {
  if (_openCount == 0) OnOpen();
  ++_openCount;
}

void FolderDirectory::OpenDown() {
  if (_openCount > 0 && --_openCount == 0) OnClose();
}

void FolderDirectory::BusyUp() {
  for (FolderDirectory* dir = this; dir; dir = dir->Parent_Get()) ++dir->_busyCount;
}

void FolderDirectory::BusyDown() {
  for (FolderDirectory* dir = this; dir; dir = dir->Parent_Get()) --dir->_busyCount;
}
