#pragma once
// The favourites of one group as an owner-drawn tree: groups as expandable nodes, folder entries
// as leaves with their folder's icon. It follows the model through its change event; each update
// reuses the nodes of the items that stay, so expansion and selection survive. Its owner sets a
// mode right after construction: opening (the favourites tab), choosing a group (the drop-down
// popup) or folders only (a panel's navigator).
#include <cstdint>

#include "controls/GuiCtrl.h"
#include "controls/views/UserTreeView.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "panels/FavoriteDirNavigator.h"
#include "services/FavoritesManager.h"

class FavoriteArgs : public EventArgs {
public:
  FavoriteItem* Item = nullptr;
};

class FavoritesTree : public GuiCtrl, public Configurable, public IGuiFolderPtrCallback, public IFavoritesTree {
public:
  enum ModeFlags : uint32_t { ModeOpen = 1, ModeChooseGroup = 2, ModeDirectories = 4 };

  FavoritesTree();
  ~FavoritesTree() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  void ApplyConfig() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void OnFolderItemChanged(GuiFolderPtr* handle) override;

  FavoriteItem* SelectedItem_Get() const override;
  // One reference each, in the view's selection order.
  void SelectedItems_Get(AutoPtrList<FavoriteItem>& out) const;
  // Focuses and selects the item's node alone, its ancestors expanded; null or no node clears.
  void SelectItem(FavoriteItem* item) override;
  void EditItemName(FavoriteItem* item);
  // The nearest group from group up that is not removed becomes the shown one.
  void CurrentItem_Set(FavoriteGroup* group);
  FavoriteGroup* CurrentItem_Get() const { return _current.Get(); }
  // A folder entry on exactly this folder: the focused node's siblings first, then the model.
  FavoriteFolder* FindFolderItem(FolderBase* folder) const override;
  MultiMessenger& CurrentItemChanged_Get() override { return CurrentItemChanged; }
  // The navigator's tree: folders only, one reference for the caller.
  static GuiCtrl* MakeNavigatorTree();

  // Where a new group or dropped folder goes for a clicked item (none: the shown group's end).
  struct Place {
    FavoriteGroup* Group = nullptr;
    int Index = 0;
  };
  Place PlaceFor(FavoriteItem* clicked) const;
  // Adds a group of that name at the place, updates at once and selects it; an empty name adds
  // nothing (null).
  FavoriteGroup* AddGroupAt(const Place& place, const wchar_t* name);
  // Removes every selected item from its parent.
  void RemoveSelected();
  // Adds the folders at the place (an entry already on the folder in that group is reused),
  // updates at once and selects the last one handled; false when none is given.
  bool AddFolders(const Place& place, const IList<FolderBase*>& folders);
  // The paths a drag of the selected folder entries carries.
  void DragPaths_Get(Strings& out) const;
  // Hands the folder entry's folder to the open request of the tool that holds the tree.
  void OpenItem(FavoriteItem* item);

  static FavoriteItem* NodeItem(const UserTreeViewNode* node);
  UserTreeViewNode* NodeOf(const FavoriteItem* item) const;
  UserTreeView& Tree_Get() { return *_tree; }

  uint32_t Mode = 0;
  MultiDelegate<FavoriteArgs> ItemChosen;
  MultiMessenger CurrentItemChanged;
  MultiMessenger StateChanged;

private:
  void Sync(UserTreeViewNode* node, FavoriteGroup* group);
  bool Shows(FavoriteItem* item) const;
  void Chosen(UserTreeViewNode* node);
  void ShowMenu(FavoriteItem* clicked);

  void OnModelChanged(Object*& sender, EventArgs& args);
  void OnImageDraw(Object*& sender, UserTreeView::ImageDrawArgs& args);
  void OnDoubleClick(Object*& sender, MouseArgs& args);
  void OnNodeActivated(Object*& sender, UserTreeView::NodeArgs& args);
  void OnEditRequested(Object*& sender, UserTreeView::NodeArgs& args);
  void OnNodeRenamed(Object*& sender, UserTreeView::NodeArgs& args);
  void OnContextMenu(Object*& sender, UserTreeView::NodeArgs& args);
  void OnNodeDragDrop(Object*& sender, UserTreeView::NodeArgs& args);
  void OnDragStarting(Object*& sender, EventArgs& args);
  void OnNodeTip(Object*& sender, UserTreeView::NodeArgs& args);
  void OnNodeRemoved(Object*& sender, UserTreeView::NodeArgs& args);
  void OnFocusChanged(Object*& sender, EventArgs& args);
  void OnSelectionChanged(Object*& sender, EventArgs& args);

  Holder<UserTreeView> _tree;
  RefPtr<FavoriteGroup> _current;
};
