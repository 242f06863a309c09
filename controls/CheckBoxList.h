#pragma once
// A scrollable list of rows with a check box, a small image and a text, a focused row moved by
// the mouse, the keys and the wheel, and rename in place after a second slow click on the focused
// row's text. The toolbar editor lists a toolbar's items in it.
#include "controls/views/ScrollableCtrl.h"
#include "foundation/AutoPtrList.h"
#include "gui/ItemEventArgs.h"
#include "gui/resources/SharedImage.h"

class CheckBoxList : public ScrollableCtrl {
public:
  class Item : public HeapedObject, public IndexedObject {
  public:
    CheckBoxList* Owner = nullptr;
    String Text;
    SharedImage Image;
    int TextWidth = 0;
    bool Checked = false;
    int Index = -1;
    RECT TextRect{0, 0, 0, 0};
    // What the row shows, held by the row: its owner matches rows to objects through it.
    RefPtr<Object> Tag;

    void Text_Set(const wchar_t* text);
    void Image_Set(const SharedImage& image);
    void Checked_Set(bool on);
    RECT GetRect();
  };

  // The rows; every change renumbers them, so Index is always the position.
  class ItemList {
  public:
    explicit ItemList(CheckBoxList* owner) : Owner(owner) {}
    int Count_Get() const { return Items.Count_Get(); }
    Item* operator[](int index) const { return Items[index]; }
    void RemoveAt(int index);
    void Move(int from, int to);
    void Clear();
    void Renumber(int from = 0);

    CheckBoxList* Owner;
    AutoPtrList<Item> Items;
  };

  CheckBoxList();
  ~CheckBoxList() override;

  ItemList Items;
  MultiMessenger FocusedItemChanged;
  MultiDelegate<ItemEventArgs> CheckedChanged;
  MultiDelegate<ItemEventArgs> ItemRenamed;
  bool ShowCheckBoxes = true;
  bool ShowImages = false;
  int RowHeight = 18;
  int CheckBoxWidth = 13;
  int CheckBoxHeight = 13;
  int ImageWidth = 16;
  int ImageHeight = 16;
  int TopRow = 0;
  int VisibleRows = 0;
  int HorzOffset = 0;
  int ContentWidth = 0;
  bool TextWidthsDirty = false;
  ObjectId FocusedItemId;
  // The focused row last reported, by id: a new row at a freed row's address is another row.
  ObjectId LastFocusedItem;
  ObjectId PendingRenameId;
  ObjectId EditedItemId;
  ObjectId ClickFocusedId;
  bool Editable = false;

  static constexpr int RenameDelay = 500;

  void OnUpdate(uint32_t flags) override;
  void Paint(DC& dc, const RECT& update) override;
  void OnLayout() override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnHScroll(uint32_t flags) override;
  void OnVScroll(uint32_t flags) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnMouseWheel(MouseArgs& args) override;
  int OnLabelEditEnded(const String& text, bool cancelled) override;

  Item* InsertItem(int index);
  void FocusedItem_Set(Item* item);
  Item* FocusedItem();
  int FocusedIndex();
  void FocusedIndex_Set(int index);
  void CheckFocusChange();
  void EnsureVisible(int index);
  int RowFromPoint(int x, int y);
  int CheckBoxFromPoint(int x, int y);
  int TextFromPoint(int x, int y);
  void SetTopRow(int row);
  void SetHorzOffset(int offset);
  void RenameTimer(EventArgs args);
  // The row by its id while it is one of this list's rows, else null.
  Item* Find(const ObjectId& id);
  void RowsChanged();

protected:
  void Dispose() override;

private:
  void HandlePress(int x, int y);
  void MeasureTexts();
  int TextLeft() const;
};
