#pragma once
// The drop-down of the favourites selector: the groups of the favourites as a tree, the shown group
// selected; a double click or Enter on a group closes it with that group.
#include "controls/GuiCtrl.h"
#include "foundation/Holder.h"
#include "tools/FavoritesTree.h"

class FavoritePopupSelector : public GuiCtrl {
public:
  enum { ResultChosen = 1, ResultDismissed = 2 };

  FavoritePopupSelector();
  ~FavoritePopupSelector() override;

  void OnCreate() override;
  void OnLayout() override;

  // Shows the popup over the screen rectangle with group selected and waits for it: the group
  // chosen, or null when the popup was dismissed or a folder entry was focused.
  FavoriteGroup* ShowPopup(FavoriteGroup* group, const RECT& rect);

  FavoritesTree& Tree_Get() { return *_tree; }

private:
  void SelectGroup(EventArgs args);
  void OnItemChosen(Object*& sender, FavoriteArgs& args);

  Holder<FavoritesTree> _tree;
  ObjectId _group;
};
