/*
 * Mirrors an item list with indentation into a plain combo box and paints each row itself. Insert
 * and RemoveAt change both lists at the same index, so the itemID that arrives with a draw request
 * finds its entry in Items. PlaceOver records how far the list may reach and sets the control's
 * bounds; OnLayout hands that height to the combo box, then fits the control to the selection
 * field. Selection changes of the combo box are passed on through SelectionChanged.
 */
#include "controls/ComboBoxEx.h"

#include "foundation/Exception.h"
#include "gui/draw/DC.h"

void ComboBoxExItem::Select() {
  if (Index < 0 || !Owner || !Owner->IsShown()) return;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the system announces nothing for a selection made
  // here.
  Owner->Combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(Index), 0);
}

ComboBoxExItem* ComboBoxExItemList::Insert(int index, const wchar_t* text, int indent) {
  if (index < 0 || index > _items.Count_Get()) throw ExceptionInvalidArg(L"ComboBoxExItemList::Insert: index");
  ComboBoxExItem* item = new ComboBoxExItem();
  item->Owner = _owner;
  item->Text.Assign(text ? text : L"");
  item->Indent = indent;
  _items.InsertAt(index, item);
  // The list keeps a reference of its own, so the one from creation is given up here and the item
  // stays alive for the lines below.
  item->ReleaseRef();
  Renumber();
  _owner->Combo->Items.Insert(index, item->Text.Text());
  return item;
}

void ComboBoxExItemList::RemoveAt(int index) {
  _items.RemoveAt(index);
  Renumber();
  ComboBoxItemList& comboItems = _owner->Combo->Items;
  if (index < comboItems.Count_Get()) {
    comboItems.RemoveAt(index);
    // The RemoveAt above comes from AutoPtrList and changes the item list only, so the window's
    // row needs its own message.
    _owner->Combo->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  }
}

void ComboBoxExItemList::Clear() {
  for (int i = _items.Count_Get() - 1; i >= 0; --i) RemoveAt(i);
}

void ComboBoxExItemList::Renumber() {
  for (int i = 0; i < _items.Count_Get(); ++i) _items[i]->Index = i;
}

ComboBoxEx::ComboBoxEx() : Items(this), DrawItemImage(this), DrawEdit(this), SelectionChanged(this) {
  Combo->SetStyle(Combo->Style_Get() | CBS_OWNERDRAWFIXED);
  Combo->SelectedIndexChanged.Bind(this, &ComboBoxEx::OnComboSelection);
}

ComboBoxEx::~ComboBoxEx() { DisposeOnce(); }

void ComboBoxEx::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Combo->Parent_Set(this);
  Combo->SetVisible(true);
}

void ComboBoxEx::PlaceOver(int left, int top, int right, int listBottom) {
  // The selection field keeps its height wherever the combo box stands: placed at it, the control
  // stands in one move, where a placing at the list's height moved it twice, down to the list's
  // bottom and back up to the field's.
  RECT field = Combo->Handle_Get() ? Combo->GetBounds() : RECT{0, 0, 0, 0};
  int height = field.bottom - field.top;
  int listHeight = height > 0 ? listBottom - top : 0;
  // With a field 24 high, top 10 and listBottom 210, the control spans 10 to 34 and the list
  // height is 200.
  RECT want{left, top, right, height > 0 ? top + height : listBottom};
  // Placed as it stands, the combo box is left alone: each of its moves repaints it.
  RECT now = GetBounds();
  if (listHeight > 0 && listHeight == _listHeight && EqualRect(&want, &now)) return;
  _listHeight = listHeight;
  SetBoundsAndLayout(want);
}

void ComboBoxEx::OnLayout() {
  RECT c = GetClientRect();
  Combo->SetBounds(c.left, c.top, c.right, _listHeight > 0 ? c.top + _listHeight : c.bottom);
  // The system sizes the combo box to its selection field: the control follows its height.
  RECT b = Combo->GetBounds();
  SetClientRect(b.left, b.top, b.right, b.bottom);
  Control::OnLayout();
}

void ComboBoxEx::OnComboSelection(Object*&, EventArgs&) { SelectionChanged.Invoke(); }

void ComboBoxEx::OnDrawItem(WPARAM, LPARAM drawItem) {
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(drawItem);
  // An empty combo box sends itemID as -1; nothing is painted then.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  int index = static_cast<int>(item->itemID);
  DC dc(item->hDC);
  RECT rc = item->rcItem;
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  bool edit = (item->itemState & ODS_COMBOBOXEDIT) != 0;
  int back = selected ? COLOR_ACTIVECAPTION : (FaceEdit && edit ? COLOR_BTNFACE : COLOR_WINDOW);
  dc.FillSolidRect(rc, GetSysColor(back));
  int x = rc.left + LeftMargin;
  ComboBoxExItem* entry = index < Items.Count_Get() ? Items[index] : nullptr;
  // With the default widths, Indent 2 starts the content 2 + 2 * 8 = 18 pixels from the row's
  // left, and the text at 36 when images are shown.
  if (!edit && entry) x += entry->Indent * IndentWidth;
  ObjectId self = ObjectId_Get();
  if (ShowImages) {
    ComboDrawArgs args;
    args.Index = index;
    args.Rect = RECT{x, rc.top, x + 16, rc.bottom};
    args.Dc = &dc;
    args.State = item->itemState;
    x += 16 + ImageGap;
    if (DrawItemImage.HasHandlers()) DrawItemImage.Invoke(args);
    // A handler may have destroyed the control, and the code below reads its members.
    if (!ObjectIndex::Find(self)) return;
  }
  if (edit && DrawEdit.HasHandlers()) {
    ComboDrawArgs args;
    args.Index = index;
    args.Rect = RECT{x, rc.top, rc.right, rc.bottom};
    args.Dc = &dc;
    args.State = item->itemState;
    args.Cursor = Combo->GetClientCursorPos();
    DrawEdit.Invoke(args);
    return;
  }
  if (!entry) return;
  RECT text{x, rc.top, rc.right, rc.bottom};
  COLORREF color = GetSysColor(selected ? COLOR_WINDOW : COLOR_WINDOWTEXT);
  dc.DrawText(entry->Text.Text(), -1, text, color, DT_SINGLELINE | DT_VCENTER, 0, &GetFont());
}
