/*
 * Wraps the system combo box, keeping a list of item objects in step with the strings held by the
 * window. Reflected notifications become events for selection, closing and text. Text changes are
 * found by a posted check that compares the window's text with the last one seen, so several
 * notifications can end in one event. Calls that can run handlers are followed by a lookup of the
 * control's id before it is used again.
 */
#include "controls/ComboBox.h"

#include "foundation/Exception.h"

// Wine refuses the 32-bit size on x64: the structure's size is always sizeof.
static_assert(sizeof(void*) != 4 || sizeof(COMBOBOXINFO) == 52, "COMBOBOXINFO of i686");

ComboBoxItem::~ComboBoxItem() { Data_Set(nullptr); }

void ComboBoxItem::Data_Set(HeapedObjectBase* data) {
  // The new object is referenced before the old one is released, so setting the same object again
  // can't destroy it in between.
  if (data) data->AddRef();
  HeapedObjectBase* old = _data;
  _data = data;
  if (old) old->ReleaseRef();
}

ComboBoxItem* ComboBoxItemList::Insert(int index, const wchar_t* text) {
  if (index < 0 || index > Count_Get()) throw ExceptionInvalidArg(L"ComboBoxItemList::Insert: index");
  ComboBoxItem* item = new ComboBoxItem();
  item->Text.Assign(text ? text : L"");
  item->Owner = _owner;
  InsertAt(index, item);
  item->ReleaseRef();
  // The string goes in at the same index as the object; the two lists must match, since RedrawItem
  // uses one index for both.
  _owner->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item->Text.Text()));
  return item;
}

void ComboBoxItemList::Move(int from, int to) {
  if (from == to) return;
  ComboBoxItem* item = (*this)[from];
  _owner->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(from), 0);
  // The target is the final position, counted after the removal: moving 1 to 3 deletes string 1
  // and inserts it at 3. The object list takes its arguments the other way round, target first.
  _owner->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(item->Text.Text()));
  AutoPtrList<ComboBoxItem>::Move(to, from);
}

void ComboBoxItemList::Clear() {
  // Runs from the end so that the remaining indexes stay valid in both lists.
  for (int i = Count_Get() - 1; i >= 0; --i) {
    RemoveAt(i);
    _owner->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(i), 0);
  }
}

ComboBox::ComboBox()
    : Items(this), SelectedIndexChanged(this), CloseUp(this), TextChanged(this), TextCheck(this) {
  SetClassName(L"ComboBox");
  SetStyle(Style_Get() | WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST);
  // The window shows the text: read it from there.
  TextCached = false;
  TextCheck.Bind(this, &ComboBox::CheckText);
}

ComboBox::~ComboBox() {
  DisposeOnce();
  // Calls still posted are withdrawn, so none reaches a destroyed control.
  TextCheck.CancelPost();
  TextChanged.CancelPost();
}

void ComboBox::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self) || !Handle_Get()) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!::SendMessageW(Handle_Get(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) return;
  // A drop-down list has no edit field; the system then names the combo box itself.
  if (!info.hwndItem || info.hwndItem == Handle_Get() || info.hwndItem == EditBox->Handle_Get()) return;
  // The edit box gives up its own window before it takes over the combo box's edit field.
  EditBox->DestroyHandle();
  EditBox->AttachOnly = true;
  EditBox->AdoptHandle(info.hwndItem);
}

void ComboBox::OnSelectedIndexChanged() {
  ObjectId self = ObjectId_Get();
  SelectedIndexChanged.Invoke();
  if (ObjectIndex::Find(self)) RequestTextCheck();
}

void ComboBox::OnCommandReflect(UINT code) {
  ObjectId self = ObjectId_Get();
  switch (code) {
    case CBN_SELCHANGE:
      OnSelectedIndexChanged();
      break;
    case CBN_EDITCHANGE:
      OnEditChange();
      if (ObjectIndex::Find(self)) RequestTextCheck();
      break;
    case CBN_EDITUPDATE:
      RequestTextCheck();
      break;
    case CBN_DROPDOWN:
      // Each opening starts afresh. Escape pressed while the list is open sets the flag in
      // OnKeyDown, and the close notification passes it on as Cancel.
      EscapePressed = false;
      break;
    case CBN_CLOSEUP: {
      CancelEventArgs args;
      args.Cancel = EscapePressed;
      CloseUp.Invoke(args);
      if (ObjectIndex::Find(self)) RequestTextCheck();
      break;
    }
    default:
      break;
  }
}

void ComboBox::OnKeyDown(KeyArgs& args) {
  if (args.Key == VK_ESCAPE && IsDroppedDown()) EscapePressed = true;
  Control::OnKeyDown(args);
}

void ComboBox::OnTextChanged() { RequestTextCheck(); }

void ComboBox::RequestTextCheck() {
  // One waiting check is enough, as it reads the text when it runs. Posting matters for a
  // selection change, when the window may still hold the old text.
  if (TextCheck.IsPending() || !TextChanged.HasListeners()) return;
  TextCheck.Post();
}

void ComboBox::CheckText(Object*&, EventArgs&) {
  String text = GetText();
  // Typing one letter sends both an update and a change notification; the second check finds the
  // same text and raises nothing.
  if (text.Equals(LastText.Text())) return;
  LastText = text;
  TextChanged.Post();
}

int ComboBox::SelectedIndex() { return static_cast<int>(SendMessage(CB_GETCURSEL, 0, 0)); }
bool ComboBox::IsDroppedDown() { return Handle_Get() && SendMessage(CB_GETDROPPEDSTATE, 0, 0) != 0; }
int ComboBox::TopIndex() { return static_cast<int>(SendMessage(CB_GETTOPINDEX, 0, 0)); }

RECT ComboBox::GetDroppedRect() {
  // Judged by the rectangle, not the answer: Wine fills it and answers CB_OKAY, which is 0.
  RECT r{0, 0, 0, 0};
  SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

void ComboBox::RedrawItem(int index) {
  if (index < 0 || index >= Items.Count_Get() || !IsShown()) return;
  // The selected item also shows in the control's own field, so the control is repainted instead
  // of a list row.
  if (index == SelectedIndex()) {
    Invalidate();
    return;
  }
  int top = TopIndex();
  // A closed list has no row to repaint, and a row above the top one is scrolled out of view.
  if (!IsDroppedDown() || top > index) return;
  int rowHeight = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0, 0));
  if (rowHeight <= 0) return;
  RECT dropped = GetDroppedRect();
  if (!IsRectNotEmpty(dropped)) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!SendMessage(CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) || !info.hwndList) return;
  // The list's rows start at its client top; the row lies (index - top) rows down.
  int width = dropped.right - dropped.left;
  // With rows 16 high and row 3 at the top, row 5 covers 32 to 48.
  RECT row{0, (index - top) * rowHeight, width, (index - top + 1) * rowHeight};
  ::InvalidateRect(info.hwndList, &row, FALSE);
}
