#pragma once
// The Details level of the list: a header on top and one row per item below it, the first column
// with a small icon and the label, further columns with texts. Every override acts in Details
// only and passes other view types down.
#include <functional>

#include "controls/HeaderCtrl.h"
#include "controls/views/UserListBase.h"

class UserReport : public UserListBase {
public:
  UserReport();
  ~UserReport() override;

  int RowHeight = 18;
  Holder<HeaderCtrl> Header;
  int HorzOffset = 0;
  static constexpr int HeaderHeight = 18;

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnHScroll(uint32_t flags) override;
  void OnVScroll(uint32_t flags) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnMouseWheel(MouseArgs& args) override;
  void OnCreate() override;
  RECT GetItemsArea() override;
  RECT GetItemRect(int index) override;
  int ItemFromPoint(int x, int y) override;
  void EnsureVisible(int index) override;
  RECT GetSubItemRect(int index, int column) override;

  // 124-125.
  virtual RECT GetRowsArea();
  virtual void OnColumnsChanged();

  void ScrollToRow(int top);
  void ScrollToX(int x);
  // Rows that fit the rows area, whole rows only.
  int RowsInView();

protected:
  void Dispose() override;
  // The keyboard's selection rule of every view: the focus moves to index, and leaves exactly the
  // focused item selected.
  void MoveFocusByKey(int index);
  // The navigation keys of every view while the list is active: End, Home, Down and Up always;
  // PageDown, PageUp and, with sideways, Left and Right without Ctrl, Shift or Alt. target gives the
  // new index from the key and the focused index (End and Home are common). False for other keys.
  // The first visible line (column or row of perLine items) that shows index, the index limited to
  // the items, moving from first as little as it can with visible lines; -1 for an empty list.
  int FirstToShow(int index, int perLine, int first, int visible);
  bool NavigateByKey(KeyArgs& args, bool sideways, const std::function<int(unsigned, int)>& target);

private:
  void DrawRow(DC& dc, int index, const RECT& row, const int* edges, int columns, const RECT& update);
  bool ColumnExtent(int index, int column, RECT& rect);
  void OnHeaderItemsChanged(Object*& sender, EventArgs& args);
  void OnHeaderMouseDown(Object*& sender, EventArgs& args);
};

// Fills rect cut to update with the plain background of list; nothing when they do not meet.
void FillListBackground(UserListBase& list, DC& dc, const RECT& rect, const RECT& update);

