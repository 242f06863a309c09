/*
 * Carries out edits to the favourites tree, orders and finds its items, and saves and loads it as
 * nested XML. An edit of a name, a folder or a child list ends in FavoriteItem::Changed, which
 * raises the item's change count and tells the owning manager, and that posts its event. New items
 * enter through FavoriteGroup::Insert, which links them to parent and owner. Loading takes the
 * same way, so it reports changes too. WriteGroup and ReadGroup mirror each other and recurse once
 * per group level.
 */
#include "services/FavoritesManager.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "foundation/ConfigStorage.h"
#include "foundation/EnumExManager.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

const wchar_t* const FavoriteItem::TypeNames = L"Group = 0, FileDir = 1";

namespace {

// Resolves with placeholders for the missing parts, so a favourite of a folder that is gone for
// now stays.
const int ResolveWithPlaceholders = 2;

// A text that begins another sorts before it: "Music" and "Music2" agree over the first five
// characters, so the lengths decide and the result is -1.
int CompareOrdinal(const String& a, const String& b) {
  int n = a.Length_Get() < b.Length_Get() ? a.Length_Get() : b.Length_Get();
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return a.Length_Get() == b.Length_Get() ? 0 : (a.Length_Get() < b.Length_Get() ? -1 : 1);
}

}  // namespace

// Items.

void FavoriteItem::Changed() {
  ChangeCount_Increment();
  if (_owner) _owner->NotifyChanged();
}

void FavoriteItem::Name_Set(const wchar_t* name) {
  if (_name.Equals(name ? name : L"")) return;
  _name.Assign(name ? name : L"");
  Changed();
}

void FavoriteItem::Removed_Set(bool removed) { _removed = removed; }

String FavoriteItem::Path_Get() const {
  // Built from the item upwards: "Src" in the group "Work" under the root "Favorites" becomes
  // "Work\Src", then "Favorites\Work\Src".
  String path = _name;
  for (FavoriteGroup* up = _parent; up; up = up->_parent)
    if (up->_name.Length_Get() > 0) PrependPath(path, up->_name.Text());
  return path;
}

int FavoriteItem::CompareTo(IComparable* other) {
  auto* item = dynamic_cast<FavoriteItem*>(other);
  return item ? CompareWith(*item) : -1;
}

int FavoriteItem::CompareWith(const FavoriteItem& other) const {
  bool group = _type == TypeGroup, otherGroup = other._type == TypeGroup;
  if (group != otherGroup) return group ? -1 : 1;
  return CompareOrdinal(_name, other._name);
}

void FavoriteFolder::Folder_Set(FolderBase* folder) {
  if (_folder.Folder_Get() == folder) return;
  _folder.Assign(folder);
  Changed();
}

int FavoriteGroup::GroupItemList::Count_Get() const {
  int n = 0;
  for (int i = 0; i < _group->Count_Get(); ++i)
    if (_group->Item_Get(i)->Type_Get() == TypeGroup) ++n;
  return n;
}

// index counts down on groups only. With the children folder, group A, group B and index 1, the
// folder leaves it alone, A lowers it to 0 and B is returned. An index that is negative or too
// large gives null.
FavoriteGroup* FavoriteGroup::GroupItemList::Item_Get(int index) const {
  for (int i = 0; i < _group->Count_Get(); ++i)
    if (auto* group = dynamic_cast<FavoriteGroup*>(_group->Item_Get(i)))
      if (index-- == 0) return group;
  return nullptr;
}

int FavoriteGroup::IndexOf(const FavoriteItem* item) const {
  for (int i = 0; i < _children.Count_Get(); ++i)
    if (_children[i] == item) return i;
  return -1;
}

void FavoriteGroup::Insert(FavoriteItem* item, const wchar_t* name, int index) {
  if (index < 0 || index > _children.Count_Get()) index = _children.Count_Get();
  _children.InsertAt(index, item);  // the list keeps the birth reference
  // Parent and owner are set before the name, so that Name_Set already reaches the manager.
  item->_parent = this;
  item->_owner = Owner_Get();
  item->Name_Set(name);
  // Needed besides Name_Set, which reports nothing for an empty name and counts on the item, not
  // on this group.
  Changed();
}

FavoriteGroup* FavoriteGroup::AddGroup(const wchar_t* name, int index) {
  auto* group = new FavoriteGroup();
  Insert(group, name, index);
  return group;
}

FavoriteFolder* FavoriteGroup::AddFolder(const wchar_t* name, int index) {
  auto* folder = new FavoriteFolder();
  Insert(folder, name, index);
  return folder;
}

void FavoriteGroup::RemoveItem(FavoriteItem* item) {
  int index = IndexOf(item);
  if (index < 0) ArrayStorage::ThrowOutOfRange(L"FavoriteGroup::RemoveItem");
  // Marked first, while the list still holds the item: RemoveAt may give up the last reference.
  // Whoever keeps the item can tell from Removed_Get that it left the tree.
  item->Removed_Set(true);
  _children.RemoveAt(index);
  Changed();
}

void FavoriteGroup::Clear() {
  while (_children.Count_Get() > 0) RemoveItem(_children[_children.Count_Get() - 1]);
}

void FavoriteGroup::Removed_Set(bool removed) {
  if (Removed_Get() == removed) return;
  for (int i = 0; i < _children.Count_Get(); ++i) _children[i]->Removed_Set(removed);
  FavoriteItem::Removed_Set(removed);
}

// The manager.

FavoritesManager::FavoritesManager() : Changed(this) {
  // The owner must be in place before the first AddGroup, since Insert copies it to the children.
  _root->_owner = this;
  for (const wchar_t* name : {L"My Documents", L"My Music", L"My Video"}) _root->AddGroup(name, _root->Count_Get());
  ApplyTexts();
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"Favorites", this);
}

FavoritesManager::~FavoritesManager() {
  // Withdraws from the storage, then drops an event still waiting, so that neither calls into a
  // destroyed manager.
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"Favorites", nullptr);
  Changed.CancelPost();
  _root->_owner = nullptr;
}

void FavoritesManager::NotifyChanged() { Changed.Post(); }

void FavoritesManager::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  _root->Name_Set(texts ? texts->GuiTools.FavoritesRoot.Text_Get().Text() : L"Favorites");
}

FavoriteItem* FavoritesManager::FindByPath(const wchar_t* path) const {
  if (!path || !*path) return nullptr;
  Strings parts;
  parts.Split(path, L'\\');
  FavoriteItem* current = _root.Get();
  FavoriteItem* found = nullptr;
  // Starts at 1, so the root's name, which changes with the language, does not matter. In
  // "Favorites\Gone\Work" nothing matches "Gone", current stays at the root and "Work" is sought
  // there. A path of one component never enters the loop and gives null.
  for (int i = 1; i < parts.Count_Get(); ++i) {
    auto* group = dynamic_cast<FavoriteGroup*>(current);
    if (!group) return nullptr;
    found = nullptr;
    for (int c = 0; c < group->Count_Get() && !found; ++c)
      if (group->Item_Get(c)->Name_Get().Equals(parts[i].Text())) found = group->Item_Get(c);
    if (found) current = found;
  }
  return found;
}

FavoriteFolder* FavoritesManager::FindFolder(FolderBase* folder, FavoriteGroup* start) const {
  if (!folder) return nullptr;
  FavoriteGroup* group = start ? start : _root.Get();
  for (int i = 0; i < group->Count_Get(); ++i) {
    FavoriteItem* item = group->Item_Get(i);
    if (auto* entry = dynamic_cast<FavoriteFolder*>(item)) {
      if (entry->Folder_Get() == folder) return entry;
    } else if (auto* child = dynamic_cast<FavoriteGroup*>(item)) {
      if (FavoriteFolder* found = FindFolder(folder, child)) return found;
    }
  }
  return nullptr;
}

void FavoritesManager::WriteXml(XmlNode* element) {
  if (element) WriteGroup(_root.Get(), element);
}

void FavoritesManager::WriteGroup(FavoriteGroup* group, XmlNode* element) {
  if (group->Count_Get() == 0) return;
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  if (!items) items = XmlNode::AddNode(element->children, L"Items");
  // The container of an earlier save is used again; without the clearing, its old entries would
  // stay beside the new ones.
  XmlNode::ClearChildren(items->children);
  for (int i = 0; i < group->Count_Get(); ++i) {
    FavoriteItem* item = group->Item_Get(i);
    XmlNode* node = XmlNode::AddNode(items->children, L"Item");
    XmlNode::SetAttribute(node->attributes, L"Name", item->Name_Get().Text());
    String type(item->Type_Get() == FavoriteItem::TypeGroup ? L"Group" : L"FileDir");
    if (EnumTextHooks::ValueToText)
      EnumTextHooks::ValueToText(FavoriteItem::TypeNames, static_cast<uint32_t>(item->Type_Get()), 0, type);
    XmlNode::SetAttribute(node->attributes, L"Type", type.Text());
    if (auto* entry = dynamic_cast<FavoriteFolder*>(item)) {
      // An entry without a folder gets no Path, and ReadGroup passes such an item over.
      if (FolderBase* folder = entry->Folder_Get())
        XmlNode::SetAttribute(node->attributes, L"Path", folder->Path_Get().Text_Get().Text());
    } else if (auto* child = dynamic_cast<FavoriteGroup*>(item)) {
      // An empty child group adds nothing below its node, and ReadGroup makes an empty group of it
      // again.
      WriteGroup(child, node);
    }
  }
}

namespace {

// What ReadGroup makes of an "Item": its type, or false when it is passed over.
bool ReadableItem(const XmlNode* node, uint32_t& type) {
  if (!node->name.Equals(L"Item")) return false;
  XmlAttribute* name = XmlNode::FindItem(node->attributes, L"Name");
  XmlAttribute* typeText = XmlNode::FindItem(node->attributes, L"Type");
  if (!name || name->value.Length_Get() == 0 || !typeText) return false;
  // A type text that cannot be converted counts as 0, the group type, so the item's children are
  // still read.
  if (!EnumTextHooks::TextToValue || !EnumTextHooks::TextToValue(FavoriteItem::TypeNames, typeText->value.Text(), type))
    type = 0;
  return true;
}

}  // namespace

void FavoritesManager::ReadXml(XmlNode* element) {
  if (!element) return;
  LeftOut leftOut;
  ReadGroup(_root.Get(), element, 1, leftOut);
  // Said at start, before anything saves: the next save writes the tree without them.
  ConfigStorage::ReportGroupsLeftOut(LeftOutTextId, LeftOutText, leftOut.groups, leftOut.folders);
}

// depth is that of the group's children: 1 for the root's.
void FavoritesManager::ReadGroup(FavoriteGroup* group, XmlNode* element, int depth, LeftOut& leftOut) {
  // Comes before the search for Items, so a section without them leaves the root empty, its three
  // built-in groups gone too.
  group->Clear();
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  if (!items) return;
  for (int i = 0; i < items->children.Count_Get(); ++i) {
    XmlNode* node = items->children[i];
    // An item without a name has nothing to show in the tree: it is passed over with all it holds.
    uint32_t type = 0;
    if (!ReadableItem(node, type)) continue;
    XmlAttribute* name = XmlNode::FindItem(node->attributes, L"Name");
    if (type == FavoriteItem::TypeGroup) {
      // A damaged file may nest groups a hundred thousand deep: the walk would run out of stack.
      if (depth > ConfigStorage::MaxGroupDepth) {
        // With a limit of 2, groups at depths 1 and 2 are built and one at depth 3 is left out.
        // That one is counted here, and the walk adds what it holds.
        ++leftOut.groups;
        ConfigStorage::ForEachDescendant(node, [&leftOut](const XmlNode* inner) {
          uint32_t innerType = 0;
          // The walk also meets the Items containers, which are not to be counted.
          if (!ReadableItem(inner, innerType)) return;
          if (innerType == FavoriteItem::TypeGroup) ++leftOut.groups;
          else if (innerType == FavoriteItem::TypeFileDir) ++leftOut.folders;
        });
        continue;
      }
      // The group joins the tree before its children are read, so they inherit its owner. Adding
      // at Count_Get keeps the order of the file.
      ReadGroup(group->AddGroup(name->value.Text(), group->Count_Get()), node, depth + 1, leftOut);
    } else if (type == FavoriteItem::TypeFileDir) {
      XmlAttribute* pathText = XmlNode::FindItem(node->attributes, L"Path");
      FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
      if (!pathText || !desktop) continue;
      FolderPath path;
      path.Text_Set(pathText->value.Text());
      // The Desktop itself is accepted as the result only for a path of at most one component.
      FolderPtr folder = desktop->FolderFromPath(path, ResolveWithPlaceholders);
      // The Desktop stands in for a path the model cannot follow (a site gone from the site
      // book): that is no folder, else the next save would write the Desktop under this name.
      if (folder.IsEmpty() || (folder.Folder_Get() == desktop && path.Count_Get() > 1)) continue;
      group->AddFolder(name->value.Text(), group->Count_Get())->Folder_Set(folder.Folder_Get());
    }
  }
}
