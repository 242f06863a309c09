#pragma once
// The system list box with its items as objects; a change of the selected item is posted once
// per real change, whether the user or the program made it.
#include "foundation/AutoPtrList.h"
#include "gui/Control.h"

class ListBox : public Control {
public:
  class Item : public Object {
  public:
    ListBox* Owner = nullptr;
    String Text;
    int Index = -1;
  };

  ListBox();
  ~ListBox() override;

  void OnCommandReflect(UINT code) override;

  // Null while the window does not exist: items can only be inserted after creation.
  Item* InsertItem(int index, const wchar_t* text);
  int SelectedIndex();
  // Clamped to -1..Count - 1; nothing without a window or items.
  void SelectedIndex_Set(int index);
  // Posts SelectedItemChanged when the selected item is not the one last reported.
  void CheckSelection();

  AutoPtrList<Item> Items;
  Messenger SelectedItemChanged;
  ObjectId SelectedItemId;

private:
  void Renumber();
};
