#pragma once
// The path of a favourites group as clickable parts (root first), and the sub-groups of a group as
// a popup menu: what the favourites selector shows and offers.
#include "controls/commands/MenuItem.h"
#include "panels/PathPainter.h"

class FavoriteItem;
class FavoriteGroup;

class FavoritePathPainter : public PathPainter {
public:
  ~FavoritePathPainter() override = default;
};

// Paints the item's path (its name and its parents', root first) with the painter.
void PaintFavoritePath(FavoritePathPainter& painter, FavoriteItem* item, DC& dc, Font* font, COLORREF color,
                       const RECT& rect, POINT mouse);
// The item of the painted part under the point: the last part is the item, each part before it
// one parent up; null for no part or when the parents end first.
FavoriteItem* FavoriteAtPoint(FavoriteItem* item, FavoritePathPainter& painter, DC& dc, Font* font, const RECT& rect,
                              POINT point);

class FavoriteSelectorMenu : public PopupMenu {
public:
  // One entry per sub-group of the group (groups only), in the favourites' own order.
  void Build(FavoriteGroup* group);
  // At the cursor, owned by owner: the chosen group, or null (at once when there are no sub-groups).
  FavoriteGroup* Track(FavoriteGroup* group, HWND owner);
  static FavoriteGroup* GroupOf(MenuItem* item);
};
