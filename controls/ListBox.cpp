/*
 * Keeps one object per line of a system list box and reports changes of the selected object.
 * InsertItem and the window's LBN_SELCHANGE both end in CheckSelection, which compares the
 * selected object with the remembered one and posts SelectedItemChanged when they differ.
 */
#include "controls/ListBox.h"

ListBox::ListBox() : SelectedItemChanged(this) {
  SetClassName(L"listbox");
  SetStyle(Style_Get() | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY);
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
}

ListBox::~ListBox() {
  DisposeOnce();
  SelectedItemChanged.CancelPost();
}

void ListBox::Renumber() {
  for (int i = 0; i < Items.Count_Get(); ++i) Items[i]->Index = i;
}

ListBox::Item* ListBox::InsertItem(int index, const wchar_t* text) {
  HWND handle = Handle_Get();
  // Lines exist only with a window: before that nothing is stored and the caller gets null.
  if (!handle) return nullptr;
  Item* item = new Item();
  item->Owner = this;
  item->Text.Assign(text ? text : L"");
  item->Index = index;
  Items.InsertAt(index, item);
  item->ReleaseRef();
  Renumber();
  int position = static_cast<int>(
      ::SendMessageW(handle, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item->Text.Text())));
  // A sorted list puts the text where it belongs: the object follows.
  if (position >= 0 && position != index && position < Items.Count_Get()) {
    Items.Move(position, index);
    Renumber();
  }
  CheckSelection();
  return item;
}

int ListBox::SelectedIndex() {
  if (!Handle_Get() || Items.Count_Get() == 0) return -1;
  return static_cast<int>(::SendMessageW(Handle_Get(), LB_GETCURSEL, 0, 0));
}

void ListBox::SelectedIndex_Set(int index) {
  if (!Handle_Get() || Items.Count_Get() == 0) return;
  // Among five items, 9 selects the last, index 4; anything below zero becomes -1, which clears
  // the selection.
  if (index >= Items.Count_Get()) index = Items.Count_Get() - 1;
  if (index < -1) index = -1;
  ::SendMessageW(Handle_Get(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBox::OnCommandReflect(UINT code) {
  if (code == LBN_SELCHANGE) CheckSelection();
}

void ListBox::CheckSelection() {
  int index = SelectedIndex();
  Item* current = index >= 0 && index < Items.Count_Get() ? Items[index] : nullptr;
  // Remembered by id, so an item since destroyed is found as null instead of a dangling pointer.
  // Comparing objects rather than indices means that a line inserted above the selected one posts
  // nothing.
  Item* previous = ObjectIndex::Find<Item>(SelectedItemId);
  if (current == previous) return;
  SelectedItemId = current ? current->ObjectId_Get() : ObjectId();
  SelectedItemChanged.Post();
}
