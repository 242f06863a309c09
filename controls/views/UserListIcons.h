#pragma once
// The grid of equal cells of Icons, Tiles and Thumbs: items flow left to right in rows, scrolled by
// whole rows. The cell's size and drawing are virtual; Icons implements them here.
#include "controls/views/UserList.h"

class UserListIcons : public UserList {
public:
  UserListIcons();
  ~UserListIcons() override;

  int LabelMarginLeft = 2;
  int LabelMarginRight = 2;
  int LabelMarginTop = 2;
  int LabelMarginBottom = 2;
  int Columns = 1;
  int RowCount = 0;
  int VisibleRows = 1;
  int FirstRow = 0;
  int HorzOffset = 0;
  SIZE CellSize{76, 76};
  int ImageTop = 4;
  int ImageTextGap = 4;

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnHScroll(uint32_t flags) override;
  void OnVScroll(uint32_t flags) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnMouseWheel(MouseArgs& args) override;
  RECT GetItemRect(int index) override;
  int ItemFromPoint(int x, int y) override;
  void EnsureVisible(int index) override;

  // 126-127.
  virtual SIZE GetCellSize();
  virtual void DrawCell(DC& dc, int left, int top, int right, int bottom, int index);

  // The label under (or beside) an image: align 2 centres it horizontally, align 1 vertically.
  void DrawLabel(Item* item, DC& dc, int align, int left, int top, int right, int bottom);
  void ScrollToItem(int top);
  void ScrollToX(int x);

protected:
  // The plain background over the cell and the image centred in it, imageTop below its top; the
  // image's box.
  RECT DrawCellImage(DC& dc, const RECT& cell, SIZE image, int imageTop, int index);
  bool IsGrid() const { return ViewType == ListViewIcons || ViewType == ListViewTiles || ViewType == ListViewThumbs; }
};
