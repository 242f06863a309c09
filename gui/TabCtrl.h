#pragma once
// The system tab control: tabs as objects kept in step with the window, the selected tab reported
// after the control changed it, right and double clicks on a tab, and reordering by dragging a
// tab along the strip (reported; the owner moves the tab and its page).
#include "foundation/AutoPtrList.h"
#include "foundation/Messenger.h"
#include "gui/Control.h"
#include "gui/ItemEventArgs.h"

class TabCtrl;

class TabItem : public HeapedObject, public IndexedObject {
public:
  TabCtrl* Owner = nullptr;
  int Index = -1;

  const String& Text_Get() const { return _text; }
  void Text_Set(const wchar_t* text);
  RECT GetRect();

private:
  String _text;
};

class TabCtrl : public Control {
public:
  TabCtrl();
  ~TabCtrl() override;

  AutoPtrList<TabItem> Items;
  MultiDelegate<EventArgs> SelectionChanged;
  MultiDelegate<ItemEventArgs> ItemRightClick;
  MultiDelegate<ItemEventArgs> ItemDoubleClick;
  MultiDelegate<ItemEventArgs> ItemMoved;
  ObjectId SelectedItem;
  POINT DragStart{0, 0};
  POINT DragOffset{0, 0};
  ObjectId DragItem;

  TabItem* InsertItem(int index, const wchar_t* text);
  int HitTest(int x, int y);
  RECT GetPageRect();
  // Fills the page area in colour over the control's own (themed) pane, so that a page whose
  // controls stand on their parent's colour shows one colour throughout; CLR_INVALID (the
  // default) leaves the pane as the control draws it.
  void PageColor_Set(COLORREF colour);
  void OnControlPrinted(DC& dc) override;

  LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;

protected:
  void Dispose() override;

private:
  void OnSelectionMessenger(Object*& sender, EventArgs& args);
  // The position for the dragged tab whose grab point lies nearest the mouse.
  int BestDragPosition(int from, int x, int y);

  Messenger _selectionMessenger;
  COLORREF _pageColor = CLR_INVALID;
};
