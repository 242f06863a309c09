/*
 * Shows a favourite's path as parts, maps a point on it back to a favourite, and offers a group's
 * sub-groups as a menu. Painting and hit testing both set the path on the painter before using it.
 * The menu carries each group in its item's Tag, from which GroupOf recovers the choice.
 */
#include "panels/FavoritePathPainter.h"

#include <algorithm>
#include <vector>

#include "gui/resources/GuiResourceManager.h"
#include "services/FavoritesManager.h"

namespace {
const unsigned GroupImage = 137;
}

void PaintFavoritePath(FavoritePathPainter& painter, FavoriteItem* item, DC& dc, Font* font, COLORREF color,
                       const RECT& rect, POINT mouse) {
  painter.Path_Set(item ? item->Path_Get().Text() : L"");
  painter.Draw(dc, font, color, rect, mouse);
}

FavoriteItem* FavoriteAtPoint(FavoriteItem* item, FavoritePathPainter& painter, DC& dc, Font* font, const RECT& rect,
                              POINT point) {
  painter.Path_Set(item ? item->Path_Get().Text() : L"");
  // PartAt works on the laid-out parts, so the layout must use the same font and rectangle as the
  // painting.
  painter.Layout(dc, font, rect);
  int part = painter.PartAt(point);
  if (part < 0 || !item) return nullptr;
  FavoriteItem* result = item;
  // With three parts, a hit on part 0 gives up = 2 and climbs two parents; a hit on part 2 returns
  // the item itself.
  for (int up = painter.Parts.Count_Get() - 1 - part; up > 0 && result; --up) result = result->Parent_Get();
  return result;
}

void FavoriteSelectorMenu::Build(FavoriteGroup* group) {
  Clear();
  if (!group) return;
  std::vector<FavoriteGroup*> groups;
  for (int i = 0; i < group->Groups.Count_Get(); ++i)
    if (!group->Groups.Item_Get(i)->Removed_Get()) groups.push_back(group->Groups.Item_Get(i));
  // Groups that compare equal keep their order in the list.
  std::stable_sort(groups.begin(), groups.end(), [](FavoriteGroup* a, FavoriteGroup* b) { return a->CompareTo(b) < 0; });
  for (FavoriteGroup* sub : groups) {
    MenuItem* item = AddItem(Count_Get(), sub->Name_Get());
    item->Tag = RefPtr<HeapedObjectBase>(sub);
    item->Image_Set(LoadGuiImage(GroupImage));
  }
}

FavoriteGroup* FavoriteSelectorMenu::GroupOf(MenuItem* item) {
  return item ? dynamic_cast<FavoriteGroup*>(item->Tag.Get()) : nullptr;
}

FavoriteGroup* FavoriteSelectorMenu::Track(FavoriteGroup* group, HWND owner) {
  if (!group || group->Groups.Count_Get() == 0) return nullptr;
  Build(group);
  // The list can hold only removed groups, which Build skips, so the menu may be empty even after
  // the first check.
  if (Count_Get() == 0) return nullptr;
  return GroupOf(TrackAtCursor(nullptr, owner));
}
