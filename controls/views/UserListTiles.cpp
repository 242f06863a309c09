/*
 * Sizes and draws the cells of the Tiles mode and hands the other modes to UserListIcons.
 */
#include "controls/views/UserListTiles.h"

SIZE UserListTiles::GetCellSize() { return ViewType == ListViewTiles ? TileSize : UserListIcons::GetCellSize(); }

void UserListTiles::DrawCell(DC& dc, int left, int top, int right, int bottom, int index) {
  if (ViewType != ListViewTiles) return UserListIcons::DrawCell(dc, left, top, right, bottom, index);
  RECT cell{left, top, right, bottom};
  FillListBackground(*this, dc, cell, cell);
  // Centred vertically: (57 - 32) / 2 = 12 pixels from the top by default. The label starts at 4 +
  // 32 + 4 = 40.
  RECT box{left + TileImageLeft, top + (bottom - top - LargeIconSize.cy) / 2, 0, 0};
  box.right = box.left + LargeIconSize.cx;
  box.bottom = box.top + LargeIconSize.cy;
  DrawItemImage(dc, box, index, false);
  DrawLabel(GetAt(index), dc, 1, box.right + TileTextGap, top, right, bottom);
}
