#pragma once
// A docked bar of windowless items in a row or a column: it measures and lays them out, paints
// its grip and border through the skin, shows tips, turns clicks into events and marks where
// dragged files would land.
#include "controls/commands/ToolItem.h"
#include "controls/docking/FrameDockedCtrl.h"
#include "foundation/AutoPtrList.h"

#include <optional>

class DragDropArgs;

class ToolBarArgs : public EventArgs {
public:
  bool Cancel = false;
  ToolItem* Item = nullptr;
  String Text;
};

class Toolbar : public FrameDockedCtrl {
public:
  Toolbar();
  ~Toolbar() override;

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnRightMouseUp(MouseArgs& args) override;
  void OnDragDrop(DragDropArgs& args) override;

  SIZE Measure(int orientation, int limit) override;
  // The height a horizontal bar of Wrap needs at the given width, margins included: its items
  // wrapped onto as many rows as they take.
  int WrappedHeight(int width);
  virtual void OnButtonClick(ToolItem* item);
  virtual void ShowDropDown(ToolButton* button);
  virtual void ShowContextMenu();
  virtual void OnItemDrop(DragDropArgs& args, ToolItem* item, int marker);

  ToolButton* InsertButton(int index);
  ToolSeparator* InsertSeparator(int index);
  // Takes the item at index out of the bar (released with the list's reference).
  void RemoveItemAt(int index);
  // Moves an item to another position.
  void MoveItem(int from, int to);
  int Count_Get() const { return _items.Count_Get(); }
  ToolItem* Item_Get(int index) const { return _items[index]; }
  // The tip of a button as ToolTipNeeded's listeners leave it; empty for no tip.
  String TipFor(ToolItem* item);
  // Shows the tip of an item at the cursor, when it has one.
  void ShowItemTip(ToolItem* item);
  ToolItem* DropMarkedItem_Get();

  void ShowText_Set(bool showText);
  // Flat buttons show a frame only under the cursor or pressed; others stand raised at rest. A
  // change repaints the buttons.
  void Flat_Set(bool flat);
  bool Flat_Get() const { return _flat; }
  bool ShowText_Get() const { return _showText; }
  // While the bar paints: whether the cursor stands inside this rectangle of the bar's client
  // area, from one reading of the cursor for the whole paint. Outside a paint: nullopt.
  std::optional<bool> CursorInsideInPaint(const RECT& rect) const;

  // A horizontal bar lays its items out in rows: an item that would run past the right edge starts
  // the next row (an item wider than the bar stands alone on its row).
  bool Wrap = false;

  MultiDelegate<ToolBarArgs> ButtonClick;
  MultiDelegate<ToolBarArgs> ToolTipNeeded;

protected:
  // Renumbers, requests a layout unless minimised, repaints.
  void ItemsChanged();

private:
  void Insert(int index, ToolItem* item);
  void UpdateDropMarker(ToolItem* under, int x, int y);
  // Walks the items in rows inside content, placing them when place is set; the height the rows
  // take.
  int PlaceRows(const RECT& content, bool place);

  AutoPtrList<ToolItem> _items;
  bool _showText = false;
  bool _flat = true;
  ObjectId _dropMarkedItem;
  std::optional<POINT> _paintCursor;
};
