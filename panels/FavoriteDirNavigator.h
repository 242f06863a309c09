#pragma once
// The favourites beside a panel's file list: a favourite folder focused in it sends the panel
// there, and a panel that goes to a favourite's folder gets that favourite selected. The tree
// itself belongs to the tools above the panels; they install its maker at start, and the
// navigator reaches it through IFavoritesTree.
#include "controls/GuiCtrl.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"

class FolderBase;
class FolderDirectory;
class FavoriteItem;
class FavoriteFolder;

class IFavoritesTree {
public:
  virtual ~IFavoritesTree() = default;
  virtual FavoriteItem* SelectedItem_Get() const = 0;
  virtual void SelectItem(FavoriteItem* item) = 0;
  virtual FavoriteFolder* FindFolderItem(FolderBase* folder) const = 0;
  // Posted when the focused item changed.
  virtual MultiMessenger& CurrentItemChanged_Get() = 0;
};

class FavoriteDirNavigator : public GuiCtrl {
public:
  // The favourites tree in its folders-only mode, with one reference for the caller; null while
  // the tools have not installed it.
  static inline GuiCtrl* (*MakeTree)() = nullptr;

  FavoriteDirNavigator();
  ~FavoriteDirNavigator() override;

  void OnCreate() override;
  void OnLayout() override;

  // The directory of the focused favourite folder, or null (a group, a file, nothing).
  FolderDirectory* CurrentFolder_Get() const;
  // After each navigation of the panel: selects the favourite of the folder soon (the last
  // folder asked for wins).
  void FollowFolder(FolderBase* folder);
  void SelectFavoriteOf(const ObjectId& id);

  IFavoritesTree* Tree_Get() const { return dynamic_cast<IFavoritesTree*>(_tree.Get()); }
  GuiCtrl* TreeCtrl_Get() const { return _tree.Get(); }

  // Posted when the focused favourite's folder changed; the panel goes there.
  MultiMessenger Changed;

private:
  void OnTreeSelectionChanged(Object*& sender, EventArgs& args);
  void OnFollow(Object*& sender, EventArgs& args);

  RefPtr<GuiCtrl> _tree;
  // Kept by id: a folder freed since leaves no pointer behind.
  ObjectId _current;
  ObjectId _pending;
  Messenger _follow;
};
