/*
 * Hosts a favourites tree and passes folder changes both ways between it and its panel. A
 * selection in the tree updates _current and posts Changed; FollowFolder stores an id and posts
 * _follow, whose handler selects the matching favourite. Comparing ids with _current at each step
 * stops the two directions from triggering each other endlessly.
 */
#include "panels/FavoriteDirNavigator.h"

#include "folders/FolderDirectory.h"
#include "services/FavoritesManager.h"

FavoriteDirNavigator::FavoriteDirNavigator() : Changed(this), _follow(this) {
  Changed.Listeners.Sender_Set(this);
  // MakeTree hands over one reference, which Attach takes on without adding another.
  if (MakeTree) _tree.Attach(MakeTree());
  if (IFavoritesTree* tree = Tree_Get()) tree->CurrentItemChanged_Get().Listeners.Bind(this, &FavoriteDirNavigator::OnTreeSelectionChanged);
  _follow.Bind(this, &FavoriteDirNavigator::OnFollow);
}

FavoriteDirNavigator::~FavoriteDirNavigator() {
  // Pending posts are cancelled and the tree is unbound first, so neither can call back into a
  // navigator being torn down.
  _follow.CancelPost();
  Changed.CancelPost();
  if (IFavoritesTree* tree = Tree_Get()) tree->CurrentItemChanged_Get().Listeners.Unbind(this);
  if (_tree.Get()) _tree->Parent_Set(nullptr);
  DisposeOnce();
}

void FavoriteDirNavigator::OnCreate() {
  GuiCtrl::OnCreate();
  if (!_tree.Get()) return;
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
}

void FavoriteDirNavigator::OnLayout() {
  RECT client = GetClientRect();
  if (_tree.Get()) _tree->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiCtrl::OnLayout();
}

FolderDirectory* FavoriteDirNavigator::CurrentFolder_Get() const {
  IFavoritesTree* tree = Tree_Get();
  auto* entry = dynamic_cast<FavoriteFolder*>(tree ? tree->SelectedItem_Get() : nullptr);
  return entry ? dynamic_cast<FolderDirectory*>(entry->Folder_Get()) : nullptr;
}

void FavoriteDirNavigator::FollowFolder(FolderBase* folder) {
  if (!folder || folder->ObjectId_Get() == _current) return;
  // A later call before delivery overwrites this id, so only the last folder is selected.
  _pending = folder->ObjectId_Get();
  _follow.Post();
}

void FavoriteDirNavigator::OnFollow(Object*&, EventArgs&) { SelectFavoriteOf(_pending); }

void FavoriteDirNavigator::SelectFavoriteOf(const ObjectId& id) {
  IFavoritesTree* tree = Tree_Get();
  auto* folder = ObjectIndex::Find<FolderDirectory>(id);
  // Checked again because the selection may have changed, or the folder gone, between the post and
  // its delivery.
  if (!tree || !folder || folder->ObjectId_Get() == _current) return;
  tree->SelectItem(tree->FindFolderItem(folder));
}

void FavoriteDirNavigator::OnTreeSelectionChanged(Object*&, EventArgs&) {
  FolderDirectory* folder = CurrentFolder_Get();
  ObjectId id = folder ? folder->ObjectId_Get() : ObjectId();
  // Moving between two favourites of the same folder ends here, so Changed is not posted.
  if (id == _current) return;
  _current = id;
  Changed.Post();
}
