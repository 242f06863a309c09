// The site book's entries and their setters, lookups and merge.
#include "folders/ftp/FtpItem.h"

#include <objbase.h>

// Builds and edits a tree of entries in which groups own their children through a
// reference-holding list, while each child points back to its group without owning it. The list
// sets those back pointers on adding and clears them on removal, then reports the change to its
// group and itself. Ids tie entries together across copies: a rename draws a new id, so every
// Assign copies the name before the id, and the group merge matches children by id.
FtpItem::FtpItem() : FtpItem(false) {}

FtpItem::FtpItem(bool isGroup) : _isGroup(isGroup) { NewId(); }

void FtpItem::NewId() {
  // A failed call leaves an all-zero id instead of undefined bytes.
  if (FAILED(CoCreateGuid(&_id))) ZeroMemory(&_id, sizeof(_id));
}

int FtpItem::CompareTo(IComparable* other) {
  FtpItem* item = dynamic_cast<FtpItem*>(other);
  if (!item) return -1;
  return CompareText(_name.Ptr(), item->_name.Ptr());
}

void FtpItem::Name_Set(const String& name) {
  if (_name.Length_Get() == name.Length_Get() && CompareText(_name.Ptr(), name.Ptr()) == 0) return;
  _name = name;
  NewId();
  Changed_Commit();
}

void FtpItem::Assign(const FtpItem& other) {
  Name_Set(other._name);
  if (!IsEqualGUID(_id, other._id)) {
    // Must follow Name_Set, which would replace the copied id whenever the names differ.
    _id = other._id;
    Changed_Commit();
  }
}

FtpSite::FtpSite() { _userName.Assign(L"anonymous"); }

void FtpSite::Assign(const FtpItem& other) {
  if (const FtpSite* site = dynamic_cast<const FtpSite*>(&other)) {
    Host_Set(site->_host);
    UserName_Set(site->_userName);
    // A differing password also drops this site's saved form; the other site's saved form is not
    // copied.
    Password_Set(site->_password);
    InitialFolder_Set(site->_initialFolder);
    Port_Set(site->_port);
    Anonymous_Set(site->_anonymous);
    SavePassword_Set(site->_savePassword);
  }
  FtpItem::Assign(other);
}

FtpItemList::FtpItemList(FtpGroup* owner) : VersionObjectBase(owner), _owner(owner) {}

FtpItemList::~FtpItemList() {
  // An item referenced elsewhere outlives the list, so its back pointers are cleared here.
  for (int i = 0; i < _items.Count_Get(); ++i) {
    _items[i]->_parentGroup = nullptr;
    _items[i]->Parent_Set(nullptr);
    _items[i]->List_Set(nullptr);
  }
}

void FtpItemList::Changed() {
  if (_owner) _owner->Notify();
  Notify();
}

void FtpItemList::Add(FtpItem* item) {
  _items.Add(item);
  item->_parentGroup = _owner;
  item->Parent_Set(_owner);
  item->List_Set(this);
  Changed();
}

void FtpItemList::RemoveAt(int index) {
  // Read first, so a bad index throws before anything changes; the pointers are cleared while the
  // list's reference still holds the item.
  FtpItem* item = _items.Item_Get(index);  // an index outside the list throws
  item->_parentGroup = nullptr;
  item->Parent_Set(nullptr);
  item->List_Set(nullptr);
  _items.RemoveAt(index);
  Changed();
}

void FtpItemList::Move(int from, int to) {
  // Equal indexes return before the range check and report nothing.
  if (from == to) return;
  if (from < 0 || to < 0 || from >= _items.Count_Get() || to >= _items.Count_Get())
    throw ExceptionOutOfRange(L"FtpItemList::Move");
  _items.Move(to, from);
  Changed();
}

FtpGroup::FtpGroup() : FtpItem(true), Items(this) {}

FtpGroup::~FtpGroup() {}

FtpGroup* FtpGroup::AddGroup(const String& name) {
  RefPtr<FtpGroup> item;
  item.Attach(new FtpGroup());
  // The list's own reference keeps the item alive once the local one is released on return.
  Items.Add(item.Get());
  item->Name_Set(name);
  return item.Get();
}

FtpSite* FtpGroup::AddSite(const String& name) {
  RefPtr<FtpSite> item;
  item.Attach(new FtpSite());
  Items.Add(item.Get());
  item->Name_Set(name);
  return item.Get();
}

FtpItem* FtpGroup::FindByName(const wchar_t* name, const FtpItem* skip) const {
  for (int i = 0; i < Items.Count_Get(); ++i) {
    FtpItem* item = Items[i];
    if (item != skip && item->Name_Get().Equals(name)) return item;
  }
  return nullptr;
}

FtpItem* FtpGroup::FindChildById(const GUID& id) const {
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (IsEqualGUID(Items[i]->Id_Get(), id)) return Items[i];
  return nullptr;
}

// Searches depth first, testing this group before its children.
FtpItem* FtpGroup::FindById(const GUID& id) {
  if (IsEqualGUID(Id_Get(), id)) return this;
  for (int i = 0; i < Items.Count_Get(); ++i) {
    FtpItem* item = Items[i];
    if (IsEqualGUID(item->Id_Get(), id)) return item;
    if (FtpGroup* group = dynamic_cast<FtpGroup*>(item))
      if (FtpItem* found = group->FindById(id)) return found;
  }
  return nullptr;
}

FtpItem* FtpGroup::FindByPath(const wchar_t* path, int sort) {
  if (!path || !*path) return this;
  FtpGroup* group = this;
  const wchar_t* piece = path;
  for (;;) {
    const wchar_t* end = piece;
    while (*end && *end != L'\\') ++end;
    String name;
    name.Assign(static_cast<int>(end - piece), piece);
    bool last = !*end;
    // Pieces on the way must be groups, which makes the downcast below valid. For "Work\Home" with
    // SiteSort, "Work" matches only a group and "Home" only a site.
    int want = last ? sort : GroupSort;
    FtpItem* found = nullptr;
    for (int i = 0; i < group->Items.Count_Get() && !found; ++i) {
      FtpItem* item = group->Items[i];
      if (!item->Name_Get().Equals(name.Ptr())) continue;
      if (want == AnySort || (want == GroupSort) == item->IsGroup_Get()) found = item;
    }
    if (!found) return nullptr;
    if (last) return found;
    group = static_cast<FtpGroup*>(found);
    piece = end + 1;
  }
}

String FtpGroup::UniqueName_Get(const wchar_t* baseName) const {
  String candidate(baseName);
  for (int n = 1;; ++n) {
    bool taken = false;
    for (int i = 0; i < Items.Count_Get() && !taken; ++i) taken = Items[i]->Name_Get().EqualsNoCase(candidate.Ptr());
    if (!taken) return candidate;
    // Restarts from the base name so numbers don't pile up: with "new" and "New1" present, "New"
    // yields "New2".
    candidate.Assign(baseName);
    candidate.Append(IntToString(n));
  }
}

void FtpGroup::Assign(const FtpItem& other) {
  FtpItem::Assign(other);
  const FtpGroup* group = dynamic_cast<const FtpGroup*>(&other);
  if (!group) return;
  for (int i = 0; i < group->Items.Count_Get(); ++i) {
    FtpItem* source = group->Items[i];
    FtpItem* target = FindChildById(source->Id_Get());
    // An id match of the other kind is not reused, since an object cannot change between site and
    // group.
    if (!target || target->IsGroup_Get() != source->IsGroup_Get())
      target = source->IsGroup_Get() ? static_cast<FtpItem*>(AddGroup(source->Name_Get())) : AddSite(source->Name_Get());
    int at = Items.IndexOf(target);
    // Positions before i are already settled, so leftovers drift to the end and are trimmed there.
    // Merging [B, C] into [A, B] gives [B, A], then [B, C, A], then [B, C].
    if (at != i) Items.Move(at, i);
    // Gives a new child its source's id and recurses into groups.
    target->Assign(*source);
  }
  while (Items.Count_Get() > group->Items.Count_Get()) Items.RemoveAt(Items.Count_Get() - 1);
}
