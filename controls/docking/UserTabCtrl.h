#pragma once
// The owner-drawn tab strip. It stands on any edge of its owner with the tabs hanging from that
// edge: top tabs are drawn straight through the theme, bottom tabs upside down and left and right
// tabs turned a quarter through the shared memory DCs. Tabs that do not fit scroll with two arrow
// buttons, or, on a multi-line strip, wrap onto further rows that make the strip deeper. The strip reports selection, clicks on the selected tab, right clicks, tab drags and the
// OLE drags over its tabs, with a 500 ms hover over one tab.
#include <vector>

#include "controls/docking/UserTabButton.h"
#include "controls/docking/UserTabItem.h"
#include "foundation/AutoPtrList.h"
#include "foundation/DateTime.h"
#include "foundation/Messenger.h"
#include "gui/Control.h"
#include "gui/DragDropArgs.h"
#include "gui/ItemEventArgs.h"
#include "gui/draw/RectSides.h"

class UserTabCtrl : public Control {
public:
  static constexpr int TabHeight = 20;
  static constexpr int StartMargin = 3;
  static constexpr int TopMargin = 4;
  static constexpr int EndMargin = 3;
  static constexpr int BottomMargin = 4;
  static constexpr int SelectedGrowStart = 3;
  static constexpr int SelectedGrowOut = 3;
  static constexpr int SelectedGrowEnd = 3;
  static constexpr int SelectedGrowIn = 4;
  static constexpr int ImageLeadGap = 6;
  static constexpr int TextLeadGap = 6;
  static constexpr int TextTrailGap = 6;
  static constexpr int ButtonSize = 18;
  static constexpr int HoverTicks = 5000000;  // 500 ms in 100 ns ticks
  // The strip's depth with one row of tabs: margins and one tab.
  static constexpr int Thickness = BottomMargin + TopMargin + TabHeight;

  UserTabCtrl();
  ~UserTabCtrl() override;

  // Tabs. InsertItem leaves numbering and layout to the caller; the others renumber and relay out.
  UserTabItem* InsertItem(int index);
  void RemoveItemAt(int index);
  void MoveItem(int from, int to);
  void Renumber();
  UserTabItem* FindItemByData(Object* data) const;
  UserTabItem* ItemAt(int x, int y);
  int Count_Get() const { return Items.Count_Get(); }
  UserTabItem* Item_Get(int index) const { return Items[index]; }

  // Selection and scrolling.
  UserTabItem* SelItem_Get() const;
  void SelItem_Set(UserTabItem* item);
  int SelIndex_Get() const;
  void SelIndex_Set(int index);
  void NotifySelection();
  void EnsureVisible(int index);
  DockSide Side_Get() const { return _side; }
  void Side_Set(DockSide side);
  // Tabs that do not fit wrap onto further rows instead of scrolling; the row of the selected tab
  // stands next to the content, as in the system's tab control.
  bool MultiLine_Get() const { return _multiLine; }
  void MultiLine_Set(bool multiLine);
  // The rows the last layout made: 1 unless multi-line tabs wrapped.
  int Rows_Get() const { return _rows; }
  // 1 for a strip along the top or bottom, 2 along the left or right, 0 otherwise.
  int Orientation_Get() const;
  int FirstVisible_Get() const { return _firstVisible; }
  const Rect& TabsArea_Get() const { return _tabsArea; }
  const Rect& ButtonsArea_Get() const { return _buttonsArea; }
  UserTabButton* BackButton_Get() const { return _backButton.Get(); }
  UserTabButton* ForwardButton_Get() const { return _forwardButton.Get(); }
  UserTabItem* HotItem_Get() const;
  void ScrollBack();
  void ScrollForward();

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnRightMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnMouseLeave() override;
  void OnDragDrop(DragDropArgs& args) override;
  void OnCreate() override;

  // Text changed: measured at the next layout.
  void MeasurePending_Set() { _measurePending = true; }
  // A layout and a repaint, unless the strip is minimised.
  void RelayoutAndInvalidate();
  // Stands along its side of area at its own thickness and lays out; answers its bounds. One
  // move: a strip first given another thickness would set its own in a second move.
  RECT PlaceAlong(const RECT& area);
  void MeasureTexts();
  // Whether (x, y) would lie over the tab at from once it stands at to: a drag moves a tab only
  // then, so a tab resting over a wider neighbour does not swap back and forth.
  bool CursorOverMovedTab(int from, int to, int x, int y);

  AutoPtrList<UserTabItem> Items;
  MultiMessenger SelectionChangedPosted;
  MultiDelegate<EventArgs> SelectionChanged;
  MultiDelegate<ItemEventArgs> ItemRightClick;
  MultiDelegate<ItemEventArgs> SelectedItemClick;
  // A double click on a tab.
  MultiDelegate<ItemEventArgs> ItemDoubleClick;
  MultiDelegate<ItemEventArgs> ItemMoved;
  MultiDelegate<ItemEventArgs> ItemDragStart;
  MultiDelegate<DragDropArgs> ItemDragDrop;
  MultiDelegate<DragDropArgs> ItemDragHover;
  bool ItemDropEnabled = false;
  // Where the first tab starts along the strip.
  int TabOffset = StartMargin;

  // The hover clock; tests put a clock of their own here.
  static DateTime (*Now)();

private:
  UserTabItem* Resolve(const ObjectId& id) const;
  int FlowStart(const RECT& r) const { return Orientation_Get() == 2 ? r.top : r.left; }
  int FlowEnd(const RECT& r) const { return Orientation_Get() == 2 ? r.bottom : r.right; }
  int FlowLength(const RECT& r) const { return FlowEnd(r) - FlowStart(r); }
  int TabLength(const UserTabItem* item) const;
  // Each tab's row when the tabs wrap at flowLength (one row unless multi-line); the row count.
  int WrapRows(int flowLength, std::vector<int>* rowOf) const;
  static int ThicknessOf(int rows) { return BottomMargin + TopMargin + rows * TabHeight; }
  void UpdateHot();
  int BestPosition(UserTabItem* dragged, int x, int y);
  bool CursorOverWrappedTab(int from, int to, int x, int y);
  void PaintItem(DC& dc, UserTabItem* item, const RECT& updateRect, int textHeight);
  void DrawImageAndText(DC& dc, UserTabItem* item, const RECT& r, int textHeight);
  void RaiseItem(MultiDelegate<ItemEventArgs>& event, int index, int newIndex = -1);
  void OnBackClick(Object*& sender, EventArgs& args);
  void OnForwardClick(Object*& sender, EventArgs& args);

  bool _measurePending = false;
  ObjectId _selectedItem, _notifiedItem, _hotItem, _pressedItem, _prevSelected, _draggedItem;
  POINT _pressPoint{}, _pressOffset{};
  int _firstTabStart = 0;
  DockSide _side = DockSideTop;
  bool _multiLine = false;
  int _rows = 1;
  Holder<UserTabButton> _backButton;
  Holder<UserTabButton> _forwardButton;
  int _tabsExtent = 0;
  Rect _tabsArea, _buttonsArea;
  int _firstVisible = 0;
  int _appliedFirstVisible = 0;
  bool _tabDragStarted = false;
  DateTime _hoverStart;
  ObjectId _hoverItem;
  bool _hoverFired = false;
};
