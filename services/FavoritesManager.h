#pragma once
// The favourites: a tree of named groups and folder entries that the user builds, each entry on
// one folder object of the folder model. FavoritesManager owns the tree, keeps it in the
// "Favorites" section of the configuration file and tells the views of changes, once per burst.
#include <cstdint>

#include "folders/FolderPtr.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"
#include "foundation/Localizable.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"

class FavoriteGroup;
class FavoritesManager;

class FavoriteItem : public Object, public IComparable {
public:
  enum Type { TypeGroup = 0, TypeFileDir = 1 };
  static const wchar_t* const TypeNames;

  int32_t Type_Get() const { return _type; }
  const String& Name_Get() const { return _name; }
  // Nothing for the same text; else a change the manager reports.
  void Name_Set(const wchar_t* name);
  bool Removed_Get() const { return _removed; }
  // A group marks its whole subtree first.
  virtual void Removed_Set(bool removed);
  FavoriteGroup* Parent_Get() const { return _parent; }
  FavoritesManager* Owner_Get() const { return _owner; }
  // The names from the root's down to this one's, joined by backslashes; empty names add nothing.
  String Path_Get() const;
  // Groups before folder entries, then the names ordinally (case counts).
  int CompareTo(IComparable* other) override;
  // The same order between two items, without the cast from the interface (sorts of big groups).
  int CompareWith(const FavoriteItem& other) const;

protected:
  explicit FavoriteItem(int32_t type) : _type(type) {}
  // Counts the change and has the manager report it.
  void Changed();

private:
  friend class FavoriteGroup;
  friend class FavoritesManager;
  int32_t _type;
  String _name;
  bool _removed = false;
  FavoriteGroup* _parent = nullptr;
  FavoritesManager* _owner = nullptr;
};

class FavoriteFolder : public FavoriteItem {
public:
  FavoriteFolder() : FavoriteItem(TypeFileDir) {}
  FolderBase* Folder_Get() const { return _folder.Folder_Get(); }
  void Folder_Set(FolderBase* folder);

private:
  FolderPtr _folder;
};

class FavoriteGroup : public FavoriteItem {
public:
  // The child groups only, in child order.
  class GroupItemList : public IList<FavoriteGroup*> {
  public:
    explicit GroupItemList(FavoriteGroup* group) : _group(group) {}
    int Count_Get() const override;
    FavoriteGroup* Item_Get(int index) const override;

  private:
    FavoriteGroup* _group;
  };

  FavoriteGroup() : FavoriteItem(TypeGroup), Groups(this) {}

  int Count_Get() const { return _children.Count_Get(); }
  FavoriteItem* Item_Get(int index) const { return _children[index]; }
  int IndexOf(const FavoriteItem* item) const;

  // A new child at index (0 to Count_Get), named name.
  FavoriteGroup* AddGroup(const wchar_t* name, int index);
  FavoriteFolder* AddFolder(const wchar_t* name, int index);
  // item must be a child of this group: another is misuse and throws.
  void RemoveItem(FavoriteItem* item);
  // Removes the children from the last to the first.
  void Clear();
  void Removed_Set(bool removed) override;

  GroupItemList Groups;

private:
  void Insert(FavoriteItem* item, const wchar_t* name, int index);

  AutoPtrList<FavoriteItem> _children;
};

class FavoritesManager : public ObjectSingleton<FavoritesManager>, public IXmlSerializeable, public Localizable {
public:
  // The root "Favorites" with the empty groups "My Documents", "My Music" and "My Video".
  FavoritesManager();
  ~FavoritesManager() override;

  FavoriteGroup* RootGroup_Get() const { return _root.Get(); }
  // Posts Changed: one event on the GUI thread for any number of changes before it.
  void NotifyChanged() override;
  // The item named by the components of path after the first (the root's); a component that no
  // child carries is passed over. Null for an empty path or when the last component matches none.
  FavoriteItem* FindByPath(const wchar_t* path) const;
  // The first folder entry on exactly this folder object, depth first in child order from start
  // (the root when null); null for a null folder.
  FavoriteFolder* FindFolder(FolderBase* folder, FavoriteGroup* start = nullptr) const;

  void WriteXml(XmlNode* element) override;
  // Replaces the tree by the section's. An "Item" without "Name" or "Type", with an empty "Name",
  // or of another element name, is skipped with all it holds. A folder entry whose path no longer
  // leads anywhere in the folder model is skipped. Groups nested deeper than
  // ConfigStorage::MaxGroupDepth are left out with all they hold, and a box says how many.
  void ReadXml(XmlNode* element) override;
  // The box's text in the text tables, and the built-in one: the depth, the groups and the
  // folders left out.
  static const int LeftOutTextId = 4197;
  static constexpr const wchar_t* LeftOutText =
      L"The saved favourites nest deeper than %s groups: %s groups and %s folders below that depth were left out.";
  void ApplyTexts() override;

  MultiMessenger Changed;

private:
  static void WriteGroup(FavoriteGroup* group, XmlNode* element);
  struct LeftOut {
    int groups = 0;
    int folders = 0;
  };
  static void ReadGroup(FavoriteGroup* group, XmlNode* element, int depth, LeftOut& leftOut);

  Holder<FavoriteGroup> _root;
};
