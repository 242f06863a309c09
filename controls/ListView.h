/*
 * Declares a list view whose rows and cells are owned by lists, with plain pointers leading back
 * to the control and the row. Code outside changes content through Columns, Items and the cells'
 * Text_Set, since a message sent straight to the window would leave the objects behind. Selection
 * is the exception: it lives in the window and SelItems queries it on each use.
 */
#pragma once
// The system list view for the editors' small tables: columns, rows and cells as objects kept in
// step with the window, the selection read from the window, and cells edited in place with the
// toolkit's own editor rather than the system's.
#include "controls/views/SystemCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Messenger.h"
#include "gui/ItemEventArgs.h"

class SharedImage;

class ListView : public SystemCtrl {
public:
  class Item;

  class Column : public HeapedObject {
  public:
    // Position in Columns, and the column number sent to the window; -1 until Add sets it.
    int Index = -1;
    ListView* Owner = nullptr;
    const String& Text_Get() const { return _text; }
    void Text_Set(const wchar_t* text);

  private:
    String _text;
  };

  class SubItem : public HeapedObject {
  public:
    int Index = -1;
    ListView* Owner = nullptr;
    // The row that owns this cell; its Index supplies the row number for messages, so the cell
    // needs no renumbering when rows move.
    Item* Row = nullptr;
    const String& Text_Get() const { return _text; }
    void Text_Set(const wchar_t* text);
    RECT GetRect();

  private:
    String _text;
  };

  class Item : public HeapedObject {
  public:
    AutoPtrList<SubItem> SubItems;
    ListView* Owner = nullptr;
    // A counted reference for the list's user; the control itself does not read it.
    RefPtr<HeapedObjectBase> Data;
    int Index = -1;
    void Image_Set(const SharedImage* image);
    void Selected_Set(bool on);
    bool Selected_Get();
    RECT GetRect();
  };

  class ColumnList : public AutoPtrList<Column> {
  public:
    explicit ColumnList(ListView* owner) : Owner(owner) {}
    Column* Add(const wchar_t* text, int width);
    ListView* Owner;
  };

  // Insert, RemoveAt, Move and Clear also update the window, so use them and not the base list's
  // versions, which change the objects alone.
  class ItemList : public AutoPtrList<Item> {
  public:
    explicit ItemList(ListView* owner) : Owner(owner) {}
    Item* Insert(int index);
    void RemoveAt(int index);
    void Move(int from, int to);
    void Clear();
    ListView* Owner;

  private:
    void Renumber();
  };

  // A view without storage: an index is valid just until the selection changes.
  class SelItemList {
  public:
    explicit SelItemList(ListView* owner) : Owner(owner) {}
    int Count_Get();
    Item* operator[](int index);
    ListView* Owner;
  };

  ListView();
  ~ListView() override;

  ColumnList Columns;
  ItemList Items;
  SelItemList SelItems;
  // Index is the row, Data the column and Text the starting text; all three may be changed by a
  // handler.
  MultiDelegate<ItemEventArgs> BeforeLabelEdit;
  MultiDelegate<ItemEventArgs> AfterLabelEdit;
  MultiDelegate<EventArgs> SelectionChanged;
  MultiDelegate<ItemEventArgs> ItemCheckChanged;
  MultiDelegate<ItemEventArgs> ItemDoubleClick;
  // Stands between the window's notifications and SelectionChanged, to delay the event.
  Messenger SelectionMessenger;
  // The cell of the latest edit. It is not reset when the edit ends, so it does not tell whether
  // an editor is open.
  int EditItem = -1;
  int EditColumn = -1;
  int ClickX = 0;
  int ClickY = 0;

  void OnMouseDown(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code) override;
  int OnLabelEditEnded(const String& text, bool cancelled) override;

  int SelectedIndex();
  Item* SelectedItem();
  void SelectedIndex_Set(int index);
  void ClearSelection();
  void EnsureVisible(int index);
  void GridLines_Set();
  void FullRowSelect_Set();
  void SubItemImages_Set();
  void LabelTip_Set();
  Item* ItemFromPoint(int x, int y);
  int ColumnFromX(int x);
  void BeginEdit(int row, int column);

protected:
  void Dispose() override;

private:
  void AddExtendedStyle(DWORD style);
  // Refuses the system's editor and opens the toolkit's on the clicked cell.
  void StartCellEdit();
  void OnSelectionMessenger(Object*& sender, EventArgs& args);
};
