/*
 * Keeps a tree of column, row and cell objects in step with a system list view, which holds the
 * pixels, images and selection. Changes made through the objects update the lists here and send
 * the matching message, so a row's Index has to equal its position in both places. Notifications
 * come back through OnNotifyReflect: a selection change is posted through SelectionMessenger and
 * reaches SelectionChanged later, while a check change is reported at once. Cell editing runs from
 * a recorded click point through StartCellEdit to the toolkit's editor, and OnLabelEditEnded
 * writes the result back. Handlers may destroy the control, so the code looks its id up again
 * before touching members.
 */
#include "controls/ListView.h"

#include <commctrl.h>

#include "gui/draw/ImageList.h"
#include "gui/resources/SharedImage.h"

namespace {

bool InRange(int i, int count) { return i >= 0 && i < count; }

}  // namespace

// Null counts as empty, and an unchanged text sends nothing. Owner and Index must be set before
// the call, as ColumnList::Add does, or the text stays in the object and the window's heading is
// not updated.
void ListView::Column::Text_Set(const wchar_t* text) {
  if (!text) text = L"";
  if (_text.Equals(text)) return;
  _text.Assign(text);
  if (!Owner) return;
  Owner->EnsureHandle();
  LVCOLUMNW column{};
  // LVCF_FMT with the zeroed fmt field means left alignment, so each change of text also sets the
  // heading to the left.
  column.mask = LVCF_FMT | LVCF_TEXT;
  column.pszText = const_cast<wchar_t*>(_text.Text());
  Owner->SendMessage(LVM_SETCOLUMNW, Index, reinterpret_cast<LPARAM>(&column));
}

void ListView::SubItem::Text_Set(const wchar_t* text) {
  if (!text) text = L"";
  if (_text.Equals(text)) return;
  _text.Assign(text);
  // A cell not yet attached to a row just stores its text, as there is no row number to send.
  if (!Owner || !Row) return;
  Owner->EnsureHandle();
  LVITEMW item{};
  item.iSubItem = Index;
  item.pszText = const_cast<wchar_t*>(_text.Text());
  Owner->SendMessage(LVM_SETITEMTEXTW, Row->Index, reinterpret_cast<LPARAM>(&item));
}

RECT ListView::SubItem::GetRect() {
  RECT r{0, 0, 0, 0};
  if (!Owner || !Row || !Owner->Handle_Get()) return r;
  // LVM_GETSUBITEMRECT takes its input in the rectangle itself: the column goes in top and the
  // wanted part in left, and the reply overwrites both.
  r.top = Index;
  r.left = LVIR_BOUNDS;
  Owner->SendMessage(LVM_GETSUBITEMRECT, Row->Index, reinterpret_cast<LPARAM>(&r));
  // The system reports the whole row for column 0.
  r.right = r.left + static_cast<int>(Owner->SendMessage(LVM_GETCOLUMNWIDTH, Index, 0));
  return r;
}

// Needs the row's Index to be current. An image carries its list along, but the control has one
// small list: the first image set decides it, and later images contribute just their index, so all
// rows should draw from the same list.
void ListView::Item::Image_Set(const SharedImage* image) {
  if (!Owner) return;
  Owner->EnsureHandle();
  bool has = image && !image->IsEmpty();
  if (has && !Owner->SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL, 0))
    Owner->SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(image->List_Get()->Handle_Get()));
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = Index;
  item.iImage = has ? image->Index_Get() : -1;
  Owner->SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// The window is the one holder of the selected state; without a window no row is selected.
bool ListView::Item::Selected_Get() {
  if (!Owner || !Owner->Handle_Get()) return false;
  return (Owner->SendMessage(LVM_GETITEMSTATE, Index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void ListView::Item::Selected_Set(bool on) {
  if (!Owner) return;
  Owner->EnsureHandle();
  if (Selected_Get() == on) return;
  LVITEMW item{};
  item.mask = LVIF_STATE;
  item.iItem = Index;
  // stateMask limits the change to the selected bit, so focus and check state stay as they are.
  item.stateMask = LVIS_SELECTED;
  item.state = on ? LVIS_SELECTED : 0;
  Owner->SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

RECT ListView::Item::GetRect() {
  RECT r{0, 0, 0, 0};
  if (!Owner || !Owner->Handle_Get()) return r;
  r.left = LVIR_BOUNDS;
  Owner->SendMessage(LVM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&r));
  return r;
}

// Appends a column and then gives every existing row the cells it lacks. With two columns and a
// third added, each row holding cells 0 and 1 gets a cell with Index 2, which keeps SubItems as
// long as Columns.
ListView::Column* ListView::ColumnList::Add(const wchar_t* text, int width) {
  Column* column = InsertNew(Count_Get());
  column->Owner = Owner;
  column->Index = Count_Get() - 1;
  Owner->EnsureHandle();
  LVCOLUMNW entry{};
  entry.mask = LVCF_WIDTH;
  entry.cx = width;
  Owner->SendMessage(LVM_INSERTCOLUMNW, column->Index, reinterpret_cast<LPARAM>(&entry));
  // The insert above carries just the width; the heading follows here, once Owner and Index are in
  // place.
  column->Text_Set(text);
  ItemList& rows = Owner->Items;
  for (int r = 0; r < rows.Count_Get(); ++r) {
    Item* row = rows[r];
    while (row->SubItems.Count_Get() < Count_Get()) {
      SubItem* cell = row->SubItems.InsertNew(row->SubItems.Count_Get());
      cell->Index = row->SubItems.Count_Get() - 1;
      cell->Owner = Owner;
      cell->Row = row;
    }
  }
  return column;
}

void ListView::ItemList::Renumber() {
  for (int i = 0; i < Count_Get(); ++i) (*this)[i]->Index = i;
}

// Builds the row object with one empty cell per column, then inserts an empty row at the same
// place in the window. Rows below move down by one, which is why numbering is redone before the
// row's Index is sent.
ListView::Item* ListView::ItemList::Insert(int index) {
  Item* row = InsertNew(index);
  row->Owner = Owner;
  Renumber();
  for (int c = 0; c < Owner->Columns.Count_Get(); ++c) {
    SubItem* cell = row->SubItems.InsertNew(c);
    cell->Index = c;
    cell->Owner = Owner;
    cell->Row = row;
  }
  Owner->EnsureHandle();
  LVITEMW item{};
  item.iItem = row->Index;
  Owner->SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return row;
}

void ListView::ItemList::RemoveAt(int index) {
  if (!InRange(index, Count_Get())) ArrayStorage::ThrowOutOfRange(L"ListView::ItemList::RemoveAt(int index)");
  AutoPtrList<Item>::RemoveAt(index);
  // Rows before the removed one keep their numbers, so renumbering starts at the gap.
  for (int i = index; i < Count_Get(); ++i) (*this)[i]->Index = i;
  if (Owner->Handle_Get()) Owner->SendMessage(LVM_DELETEITEM, index, 0);
}

// Moves a row by deleting and reinserting it in the window. Move(0, 2) on A, B, C first leaves B,
// C and then inserts at 2, giving B, C, A; to is thus the final position. An index outside the
// list changes nothing.
void ListView::ItemList::Move(int from, int to) {
  if (from == to || !InRange(from, Count_Get()) || !InRange(to, Count_Get())) return;
  Owner->EnsureHandle();
  LVITEMW item{};
  // The row object does not store its image, so it must be read from the window before the delete.
  item.mask = LVIF_IMAGE;
  item.iItem = from;
  Owner->SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  Owner->SendMessage(LVM_DELETEITEM, from, 0);
  item.iItem = to;
  Owner->SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The list's own Move takes the destination first, the reverse of this method.
  AutoPtrList<Item>::Move(to, from);
  Renumber();
  Item* row = (*this)[to];
  // The reinserted row has no texts. They are sent directly from the cells, because
  // SubItem::Text_Set would find them unchanged and send nothing.
  for (int c = 0; c < row->SubItems.Count_Get(); ++c) {
    SubItem* cell = row->SubItems[c];
    LVITEMW text{};
    text.iSubItem = cell->Index;
    text.pszText = const_cast<wchar_t*>(cell->Text_Get().Text());
    Owner->SendMessage(LVM_SETITEMTEXTW, to, reinterpret_cast<LPARAM>(&text));
  }
}

void ListView::ItemList::Clear() {
  if (Count_Get() == 0) return;
  AutoPtrList<Item>::Clear();
  if (Owner->Handle_Get()) Owner->SendMessage(LVM_DELETEALLITEMS, 0, 0);
  // Posted here even without a window, so listeners learn that the selection is gone without
  // depending on a notification per row.
  Owner->SelectionMessenger.Post();
}

int ListView::SelItemList::Count_Get() {
  return Owner->Handle_Get() ? static_cast<int>(Owner->SendMessage(LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

// Walks the window's selected rows from the top, each search starting after the last hit. With
// rows 2 and 5 selected, index 1 finds 2 and then 5. The cost grows with the index, and each call
// asks the window again.
ListView::Item* ListView::SelItemList::operator[](int index) {
  if (!InRange(index, Count_Get())) ArrayStorage::ThrowOutOfRange(L"ListView::SelItemList::operator[](int index)");
  int at = -1;
  for (int i = 0; i <= index; ++i) {
    at = static_cast<int>(Owner->SendMessage(LVM_GETNEXTITEM, at, LVNI_SELECTED));
    if (at < 0) return nullptr;
  }
  // The window can briefly have more rows than the list, since RemoveAt shortens the list first.
  return at < Owner->Items.Count_Get() ? Owner->Items[at] : nullptr;
}

ListView::ListView()
    : Columns(this), Items(this), SelItems(this), BeforeLabelEdit(this), AfterLabelEdit(this), SelectionChanged(this),
      ItemCheckChanged(this), ItemDoubleClick(this), SelectionMessenger(this) {
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    InitCommonControls();
  }
  SetClassName(WC_LISTVIEWW);
  // With LVS_SHAREIMAGELISTS the window leaves its image list alone when destroyed; the lists
  // given by Image_Set belong to the shared images.
  SetStyle(Style_Get() | LVS_SHAREIMAGELISTS);
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  SelectionMessenger.Bind(this, &ListView::OnSelectionMessenger);
}

ListView::~ListView() { DisposeOnce(); }

void ListView::Dispose() {
  // A selection change still queued is dropped before the base class takes the control down, so it
  // cannot run on a disposed object.
  SelectionMessenger.CancelPost();
  SystemCtrl::Dispose();
}

void ListView::OnSelectionMessenger(Object*&, EventArgs&) { SelectionChanged.Invoke(); }

// The topmost selected row when several are selected, or -1 for no selection or no window.
int ListView::SelectedIndex() {
  if (!Handle_Get()) return -1;
  int at = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return InRange(at, Items.Count_Get()) ? at : -1;
}

ListView::Item* ListView::SelectedItem() {
  int i = SelectedIndex();
  return i >= 0 ? Items[i] : nullptr;
}

// Leaves exactly one row selected, or none for an index outside the list. If rows 1 and 3 are
// selected and 3 is asked for, the early return does not apply: both are cleared and 3 is selected
// again.
void ListView::SelectedIndex_Set(int index) {
  if (!InRange(index, Items.Count_Get())) {
    ClearSelection();
    return;
  }
  if (SelItems.Count_Get() == 1 && SelectedIndex() == index) return;
  ClearSelection();
  Items[index]->Selected_Set(true);
}

void ListView::ClearSelection() {
  while (SelItems.Count_Get() > 0) {
    int at = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // Ends the loop if the count and the search disagree, which would otherwise repeat forever.
    if (at < 0) return;
    LVITEMW item{};
    item.mask = LVIF_STATE;
    item.iItem = at;
    item.stateMask = LVIS_SELECTED;
    SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void ListView::EnsureVisible(int index) {
  if (Handle_Get() && InRange(index, Items.Count_Get())) SendMessage(LVM_ENSUREVISIBLE, index, TRUE);
}

void ListView::AddExtendedStyle(DWORD style) {
  EnsureHandle();
  DWORD current = static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  // The first argument is a mask, so extended styles set earlier survive.
  if ((current & style) != style) SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
}

void ListView::GridLines_Set() { AddExtendedStyle(LVS_EX_GRIDLINES); }
void ListView::FullRowSelect_Set() { AddExtendedStyle(LVS_EX_FULLROWSELECT); }
void ListView::SubItemImages_Set() { AddExtendedStyle(LVS_EX_SUBITEMIMAGES); }
void ListView::LabelTip_Set() { AddExtendedStyle(LVS_EX_LABELTIP); }

// Finds the row by arithmetic from the first visible one, assuming equal row heights. With top row
// 10 at y 20 and a height of 16, y 55 gives 35 / 16 = 2 and so row 12. A point above the top row
// gives null.
ListView::Item* ListView::ItemFromPoint(int x, int y) {
  if (Items.Count_Get() == 0 || !Handle_Get()) return nullptr;
  RECT first = Items[0]->GetRect();
  int height = first.bottom - first.top;
  int top = static_cast<int>(SendMessage(LVM_GETTOPINDEX, 0, 0));
  if (top < 0 || height <= 0 || top >= Items.Count_Get()) return nullptr;
  RECT topRect = Items[top]->GetRect();
  int dy = y - topRect.top;
  if (dy < 0) return nullptr;
  int row = top + dy / height;
  if (!InRange(row, Items.Count_Get())) return nullptr;
  RECT r = Items[row]->GetRect();
  POINT p{x, y};
  // The division looked at y alone; this also turns down an x beside the row.
  return PtInRect(&r, p) ? Items[row] : nullptr;
}

// Adds up the widths from the client's left edge. With widths 50 and 80, x 60 falls in 50..129 and
// gives column 1; x 130 gives -1. The right edge belongs to the next column.
int ListView::ColumnFromX(int x) {
  RECT client = GetClientRect();
  if (x < client.left || x >= client.right || client.bottom <= client.top) return -1;
  int left = client.left;
  for (int c = 0; c < Columns.Count_Get(); ++c) {
    int width = static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, c, 0));
    if (x >= left && x < left + width) return c;
    left += width;
  }
  return -1;
}

void ListView::BeginEdit(int row, int column) {
  if (!InRange(row, Items.Count_Get()) || !InRange(column, Columns.Count_Get())) return;
  Item* item = Items[row];
  if (column >= item->SubItems.Count_Get()) return;
  RECT r = item->SubItems[column]->GetRect();
  // The middle of the cell stands in for a click, because StartCellEdit finds its cell from this
  // point: a cell from 100 to 200 gives x 150. The focus is set first, as LVM_EDITLABELW needs it.
  ClickX = (r.left + r.right) / 2;
  ClickY = (r.top + r.bottom) / 2;
  SetFocus(true);
  // Without LVS_EDITLABELS the system sends no begin-edit notification: the steps run here.
  if (Style_Get() & LVS_EDITLABELS) SendMessage(LVM_EDITLABELW, row, 0);
  else StartCellEdit();
}

// Opens the editor on the cell under the recorded point. BeforeLabelEdit may refuse through
// Handled, replace the starting text, or redirect to another cell by changing Index and Data.
void ListView::StartCellEdit() {
  ObjectId self = ObjectId_Get();
  EndLabelEdit(true);
  // Ending an earlier edit can run handlers, which may have destroyed this control.
  if (!ObjectIndex::Find(self)) return;
  Item* row = ItemFromPoint(ClickX, ClickY);
  int column = ColumnFromX(ClickX);
  if (!row || column < 0 || column >= row->SubItems.Count_Get()) return;
  EditItem = row->Index;
  EditColumn = column;
  ItemEventArgs args;
  args.Index = EditItem;
  args.Data = EditColumn;
  args.Text = row->SubItems[column]->Text_Get();
  if (BeforeLabelEdit.HasHandlers()) {
    BeforeLabelEdit.Invoke(args);
    if (!ObjectIndex::Find(self)) return;
  }
  // The handler may have redirected the edit or removed rows, so both indexes are checked again
  // and the row is fetched afresh instead of reusing row.
  if (args.Handled || !InRange(args.Index, Items.Count_Get()) || !InRange(args.Data, Columns.Count_Get())) return;
  Item* target = Items[args.Index];
  if (args.Data >= target->SubItems.Count_Get()) return;
  EditItem = args.Index;
  EditColumn = args.Data;
  BeginLabelEdit(args.Text.Text(), false, target->SubItems[EditColumn]->GetRect());
}

LRESULT ListView::OnNotifyReflect(NMHDR* nmhdr, UINT code) {
  if (code == static_cast<UINT>(LVN_ITEMCHANGED)) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(nmhdr);
    // The bits that differ. Going from 0x1000 to 0x2000 gives 0x3000 and is reported; a first 0 to
    // 0x1000 gives just 0x1000 and is passed over, so giving a row its initial state raises no
    // event.
    UINT changed = change->uNewState ^ change->uOldState;
    if (changed & LVIS_SELECTED) {
      // Posted, so listeners run after a clear followed by a select has finished, not in the
      // middle of it.
      SelectionMessenger.Post();
    } else if ((changed & 0x3000) == 0x3000) {
      UINT now = change->uNewState & 0x3000;
      if ((now == 0x1000 || now == 0x2000) && ItemCheckChanged.HasHandlers()) {
        ItemEventArgs args;
        args.Index = change->iItem;
        ItemCheckChanged.Invoke(args);
      }
    }
    return 0;
  }
  if (code == static_cast<UINT>(LVN_BEGINLABELEDITW)) {
    StartCellEdit();
    // TRUE refuses the system's editor; cancelling it afterwards would leave no window focused
    // and the toolkit's editor would commit at once on its lost focus.
    return TRUE;
  }
  return 0;
}

// Stores the edited text in the cell recorded by StartCellEdit, unless the edit was cancelled, a
// handler set Handled, or the cell no longer exists.
int ListView::OnLabelEditEnded(const String& text, bool cancelled) {
  if (cancelled || !InRange(EditItem, Items.Count_Get()) || !InRange(EditColumn, Columns.Count_Get())) return 0;
  ItemEventArgs args;
  args.Index = EditItem;
  args.Data = EditColumn;
  args.Text = text;
  if (AfterLabelEdit.HasHandlers()) {
    ObjectId self = ObjectId_Get();
    AfterLabelEdit.Invoke(args);
    if (!ObjectIndex::Find(self)) return 0;
  }
  // Checked a second time because AfterLabelEdit handlers can remove rows or columns.
  if (args.Handled || !InRange(EditItem, Items.Count_Get()) || !InRange(EditColumn, Columns.Count_Get())) return 0;
  Item* row = Items[EditItem];
  if (EditColumn < row->SubItems.Count_Get()) row->SubItems[EditColumn]->Text_Set(text.Text());
  return 0;
}

void ListView::OnMouseDown(MouseArgs& args) {
  // Recorded before the press is processed, since an edit begun from this click looks up its cell
  // by these coordinates.
  ClickX = args.X;
  ClickY = args.Y;
  UpdateCursor();
  OnMouseButtonDown(args);
}

void ListView::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (ItemDoubleClick.HasHandlers()) {
    if (Item* row = ItemFromPoint(args.X, args.Y)) {
      ItemEventArgs e;
      e.Index = row->Index;
      ItemDoubleClick.Invoke(e);
      // A double-click handler may well close the window; nothing of the control may be used after
      // that.
      if (!ObjectIndex::Find(self)) return;
    }
  }
  UpdateCursor();
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}
