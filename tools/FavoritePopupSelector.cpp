/*
 * Fills a popup with a favourites tree and turns a choice in it into the return value of
 * ShowPopup. The group to select is kept as an id and applied by layout and by a call queued at
 * creation, which first forces the tree's update so that the nodes exist. ItemChosen closes the
 * popup with ResultChosen.
 */
#include "tools/FavoritePopupSelector.h"

#include "foundation/MsgrManager.h"

FavoritePopupSelector::FavoritePopupSelector() {
  _tree->Mode = FavoritesTree::ModeChooseGroup;
  _tree->ItemChosen.Bind(this, &FavoritePopupSelector::OnItemChosen);
}

FavoritePopupSelector::~FavoritePopupSelector() {
  _tree->ItemChosen.Unbind(this);
  DisposeOnce();
}

void FavoritePopupSelector::OnCreate() {
  GuiCtrl::OnCreate();
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
  // The nodes exist only after the tree's first update, which the creation has just posted.
  if (MsgrManager* manager = MsgrManager::Current())
    MsgrManager::TimerCall(manager, this, &FavoritePopupSelector::SelectGroup, EventArgs(), 0);
}

void FavoritePopupSelector::OnLayout() {
  RECT client = GetClientRect();
  _tree->SetBounds(client.left, client.top, client.right, client.bottom);
  // The favourites' root has no node of its own, so with it the tree shows no selection.
  _tree->SelectItem(ObjectIndex::Find<FavoriteItem>(_group));
  GuiCtrl::OnLayout();
}

void FavoritePopupSelector::SelectGroup(EventArgs) {
  _tree->UpdateNow(0);
  _tree->SelectItem(ObjectIndex::Find<FavoriteItem>(_group));
}

FavoriteGroup* FavoritePopupSelector::ShowPopup(FavoriteGroup* group, const RECT& rect) {
  _group.Assign(group);
  if (Handle_Get()) SelectGroup(EventArgs());
  int result = GuiCtrl::ShowPopup(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (result != ResultChosen) return nullptr;
  // Only a choice reads the focus, since a dismissed popup's tree can still have a focused group.
  return dynamic_cast<FavoriteGroup*>(_tree->SelectedItem_Get());
}

void FavoritePopupSelector::OnItemChosen(Object*&, FavoriteArgs&) { ClosePopup(ResultChosen); }
