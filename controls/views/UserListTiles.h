#pragma once
// Tiles: a wide cell with the large icon on the left and the label beside it.
#include "controls/views/UserListIcons.h"

class UserListTiles : public UserListIcons {
public:
  ~UserListTiles() override { DisposeOnce(); }

  SIZE TileSize{219, 57};
  int TileImageLeft = 4;
  int TileTextGap = 4;

  SIZE GetCellSize() override;
  void DrawCell(DC& dc, int left, int top, int right, int bottom, int index) override;
};
