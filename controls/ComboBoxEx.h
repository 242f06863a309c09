#pragma once
// A drop-down list drawn by the program: each item with an indentation level (in the list, not
// in the selection field) and room for an image that the owner draws.
#include "controls/ComboBox.h"

class ComboBoxEx;
class DC;

class ComboBoxExItem : public HeapedObject {
public:
  // Selects the combo box's item at this one's position, while the control is shown.
  void Select();

  int32_t Index = -1;
  ComboBoxEx* Owner = nullptr;
  String Text;
  int32_t Indent = 0;
};

class ComboBoxExItemList {
public:
  explicit ComboBoxExItemList(ComboBoxEx* owner) : _owner(owner) {}

  // index 0 to Count; misuse throws ExceptionInvalidArg.
  ComboBoxExItem* Insert(int index, const wchar_t* text, int indent);
  void RemoveAt(int index);
  void Clear();
  void Renumber();
  int Count_Get() const { return _items.Count_Get(); }
  ComboBoxExItem* operator[](int index) const { return _items[index]; }

private:
  ComboBoxEx* _owner;
  AutoPtrList<ComboBoxExItem> _items;
};

// What the owner draws: an item's image, or the whole selection field.
class ComboDrawArgs : public EventArgs {
public:
  int Index = -1;
  RECT Rect{0, 0, 0, 0};
  DC* Dc = nullptr;
  UINT State = 0;
  // The cursor in the combo box's client coordinates (selection field only).
  POINT Cursor{0, 0};
};

class ComboBoxEx : public Control {
public:
  ComboBoxEx();
  ~ComboBoxEx() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnDrawItem(WPARAM controlId, LPARAM drawItem) override;
  // Places the control at the height of its selection field, its drop-down list free to reach
  // down to listBottom (in the parent's coordinates); at the whole height while the combo box has
  // no window yet, as a plain placing does.
  void PlaceOver(int left, int top, int right, int listBottom);

  Holder<ComboBox> Combo;
  int32_t LeftMargin = 2;
  int32_t IndentWidth = 8;
  bool ShowImages = false;
  int32_t ImageGap = 2;
  bool FaceEdit = false;
  ComboBoxExItemList Items;
  MultiDelegate<ComboDrawArgs> DrawItemImage;
  MultiDelegate<ComboDrawArgs> DrawEdit;
  MultiDelegate<EventArgs> SelectionChanged;

private:
  void OnComboSelection(Object*& sender, EventArgs& args);

  // How far below the control's top its drop-down list reaches; 0: to the control's bottom.
  int _listHeight = 0;
};
