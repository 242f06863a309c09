#include "folders/FolderBase.h"

#include "folders/FolderArchive.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "folders/FolderPtr.h"
#include "folders/FolderTree.h"
#include "foundation/Exception.h"
#include "foundation/FileLinks.h"

FolderBase::FolderBase() : _threadId(GetCurrentThreadId()) {}

FolderBase::~FolderBase() {}

// Without an event nobody listens, and a post would do nothing: a listener that attaches later
// hears of the changes after it, as it would from an event made with the item.
void FolderBase::NotifyChanged() {
  if (_changed) _changed->Post();
}

MultiMessenger& FolderBase::Changed_Get() {
  if (!_changed) _changed.reset(new MultiMessenger(this, _threadId));
  return *_changed;
}

String FolderBase::FileName_Get() { return String(); }

bool FolderBase::IsModifiable() { return false; }

bool FolderBase::CanCreateDir() { return false; }

FolderPath FolderBase::Path_Get() {
  FolderPath path;
  Path_Get(path);
  return path;
}

void FolderBase::Path_Get(FolderPath& path) {
  path.Clear();
  if (!_parent) return;  // the root, or an item outside any tree
  // The steps from the item up to the thread's root (never a step itself), then written top first.
  std::vector<FolderBase*> chain;
  FolderTree::Chain(_parent, [](FolderBase* item) { return item->Kind_Get() == 0 || !item->Parent_Get(); }, chain);
  for (size_t k = chain.size(); k-- > 0;) chain[k]->PathItem_Get(path.AddNew());
  PathItem_Get(path.AddNew());
}

void FolderBase::PathItem_Get(FolderPathItem* item) {
  item->Name = _name;
  item->Kind = _kind;
}

void FolderBase::AddSizes(FileStats&) {}

void FolderBase::Assign(const FolderBase& other) {
  Name_Set(other._name.Ptr());
  Caption_Set(other.Caption_Get().Ptr());
  _kind = other._kind;
  _exists = other._exists;
  _keepOnSweep = other._keepOnSweep;
  _keepChildren = other._keepChildren;
}

FolderBase* FolderBase::CreateInstance() { throw ExceptionNotImplemented(L"FolderBase::CreateInstance()"); }

void FolderBase::CheckExists() {}

void FolderBase::ParentChanged() {}

void FolderBase::SetExists(bool value) {
  if (_exists == value) return;
  _exists = value;
  // A vanished item takes its whole subtree with it (a part that vanished before stays as it was);
  // coming back revives only the item itself.
  if (!value) {
    if (FolderDirectory* dir = FolderTree::AsDirectory(this)) {
      for (FolderBase* item = dir->Children.First_Get(); item;) {
        bool changed = item->_exists;
        if (changed) {
          item->_exists = false;
          item->_parent->PostChildrenChanged();
        }
        item = FolderTree::Next(dir, item, changed);
      }
    }
  }
  if (_parent) _parent->PostChildrenChanged();
}

void FolderBase::Clone(FolderPtr& result) {
  FolderBase* copy = CreateInstance();
  copy->Assign(*this);
  result.Assign(copy);
  copy->ReleaseRef();  // the handle holds it now
}

bool FolderBase::IsFile(const FolderBase* item) { return dynamic_cast<const FolderFileFd*>(item) != nullptr; }

// The directory and archive classes mark their objects with a kind bit in their constructors; the
// bit answers as the cast would, without a walk of the class graph, which sorts ask per comparison.
bool FolderBase::IsArchive(const FolderBase* item) { return item && item->HasKind(FolderKind::Archive); }

bool FolderBase::IsArcItem(const FolderBase* item) { return dynamic_cast<const FolderArcItem*>(item) != nullptr; }

bool FolderBase::IsDirectory(const FolderBase* item) { return item && item->HasKind(FolderKind::Directory); }

bool FolderBase::IsPlainDirectoryFolder(const FolderBase* item) { return IsDirectory(item) && !IsArchive(item); }

bool FolderBase::IsLink(const FolderBase* item) {
  const FolderFd* fd = item ? const_cast<FolderBase*>(item)->Fd_Get() : nullptr;
  return fd && IsLinkAttributes(fd->Info_Get().Attributes);
}

bool FolderBase::IsAncestorOf(const FolderBase* item) const {
  for (const FolderBase* p = item ? item->_parent : nullptr; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

// Drives, the Desktop and the network folder are told apart by the bit their own class adds to the
// kind, which no other class sets.
FolderBase* FolderBase::Drive_Get() {
  if (_kind & FolderKind::Drive) return this;
  return ParentDrive_Get();
}

FolderBase* FolderBase::ParentDrive_Get() {
  for (FolderBase* p = _parent; p; p = p->_parent)
    if (p->_kind & FolderKind::Drive) return p;
  return nullptr;
}

bool FolderBase::IsInNetwork() const {
  for (const FolderBase* p = this; p; p = p->_parent)
    if (p->_kind & FolderKind::Network) return true;
  return false;
}

void FolderBase::Name_Set(const wchar_t* name) {
  if (_name.Equals(name)) return;
  // The parent finds its children by name: move the index entry with the name.
  FolderList* list = _parent ? &_parent->Children : nullptr;
  if (list) list->Unindex(this);
  NameChanging();
  if (_captionIsName) {
    _caption = _name;  // the caption keeps the old name
    _captionIsName = false;
  }
  _name.Assign(name);
  if (list) list->Index(this);
}

void FolderBase::Caption_Set(const wchar_t* caption) {
  if (!_name.IsEmpty() && _name.Equals(caption)) {
    _caption.Clear();
    _captionIsName = true;
  } else {
    _caption.Assign(caption);
    _captionIsName = false;
  }
}
