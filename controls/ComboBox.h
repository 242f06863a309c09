#pragma once
// The system combo box with its items as objects. It reports a changed selection, the closing of
// the drop-down list (and whether Escape closed it) and, posted and only on a real change, its
// text; its edit field, when it has one, is reached through a TextBox that never destroys it.
#include "controls/TextBox.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CancelEventArgs.h"

class ComboBox;

class ComboBoxItem : public HeapedObject {
public:
  ComboBoxItem() = default;
  ~ComboBoxItem() override;
  // Takes a reference to data and drops the one it held.
  void Data_Set(HeapedObjectBase* data);
  HeapedObjectBase* Data_Get() const { return _data; }

  String Text;
  ComboBox* Owner = nullptr;

private:
  HeapedObjectBase* _data = nullptr;
};

class ComboBoxItemList : public AutoPtrList<ComboBoxItem> {
public:
  explicit ComboBoxItemList(ComboBox* owner) : _owner(owner) {}
  ~ComboBoxItemList() override { AutoPtrList<ComboBoxItem>::Clear(); }

  // index 0 to Count; misuse throws ExceptionInvalidArg.
  ComboBoxItem* Insert(int index, const wchar_t* text);
  void Move(int from, int to);
  // Takes the items out of the list and the window, last first.
  void Clear();

private:
  ComboBox* _owner;
};

class ComboBox : public Control {
public:
  ComboBox();
  ~ComboBox() override;

  // After Window's 96.
  virtual void OnSelectedIndexChanged();
  virtual void OnEditChange() {}

  void OnCreate() override;
  void OnKeyDown(KeyArgs& args) override;
  void OnTextChanged() override;
  void OnCommandReflect(UINT code) override;

  int SelectedIndex();
  bool IsDroppedDown();
  int TopIndex();
  // Screen coordinates; empty when the window cannot tell.
  RECT GetDroppedRect();
  // Repaints one item: the selection field when it shows it, else its row of the open list.
  void RedrawItem(int index);
  void RequestTextCheck();

  ComboBoxItemList Items;
  MultiDelegate<EventArgs> SelectedIndexChanged;
  MultiDelegate<CancelEventArgs> CloseUp;
  MultiMessenger TextChanged;
  Holder<TextBox> EditBox;
  Messenger TextCheck;
  bool EscapePressed = false;
  String LastText;

private:
  void CheckText(Object*& sender, EventArgs& args);
};
