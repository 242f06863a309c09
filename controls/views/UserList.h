#pragma once
// The List level: items flow top to bottom in columns of equal width, scrolled by whole columns.
// The widest text is measured once per view change, in a posted call.
#include "controls/views/UserReport.h"

class UserList : public UserReport {
public:
  UserList();
  ~UserList() override;

  int ItemHeight = 18;
  int ColumnWidth = 100;
  int TextWidth = 100;
  int ColumnCount = 0;
  int FirstColumn = 0;
  int RowsPerColumn = 1;
  int VisibleColumns = 1;
  Messenger MeasureMessenger;

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnHScroll(uint32_t flags) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnMouseWheel(MouseArgs& args) override;
  RECT GetItemRect(int index) override;
  int ItemFromPoint(int x, int y) override;
  void EnsureVisible(int index) override;
  RECT GetSubItemRect(int index, int column) override;
  void OnViewChanged() override;

  void MeasureTexts();
  void ScrollToColumn(int top);

protected:
  void Dispose() override;
  // The icon box of Details and List rows, with its margin and the gap to the label.
  int IconBoxWidth() const { return IconMargin + SmallIconSize.cx + IconTextGap; }

private:
  int FitColumns();
  void DrawListItem(DC& dc, int index, const RECT& rect);
  void OnMeasure(Object*& sender, EventArgs& args);
};
