#pragma once
// Thumbs: a tall cell with a framed thumbnail and the label under it.
#include "controls/views/UserListTiles.h"

class UserListThumbs : public UserListTiles {
public:
  ~UserListThumbs() override { DisposeOnce(); }

  SIZE ThumbCellSize{126, 140};
  SIZE ThumbSize{96, 96};
  int FrameWidth = 1;
  int SelectedFrameWidth = 3;
  int ThumbTop = 4;
  int ThumbTextGap = 4;

  SIZE GetCellSize() override;
  void DrawCell(DC& dc, int left, int top, int right, int bottom, int index) override;
};
