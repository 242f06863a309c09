/*
 * Keeps a list of column objects in step with the items of a system header window. Changes made
 * through the objects are stored and sent to the window, and columns added before it exists are
 * inserted by OnCreate. Changes the user makes by dragging come back through OnNotifyReflect.
 * Insertions, deletions and width changes post ChangeMessenger, which later raises ItemsChanged.
 * Each item's Index must equal its place in the list, as it addresses the column in every message.
 */
#include "controls/HeaderCtrl.h"

#include <commctrl.h>

#include "gui/draw/ImageList.h"
#include "gui/resources/SharedImage.h"

void HeaderItem::Text_Set(const wchar_t* text) {
  if (!text) text = L"";
  if (_text.Equals(text)) return;
  _text.Assign(text);
  // An item without an owner keeps the text in _text only.
  if (!Owner || Index < 0) return;
  Owner->EnsureHandle();
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  // The present format is read first, so that adding HDF_STRING keeps the alignment and image
  // bits.
  Owner->SendMessage(HDM_GETITEMW, Index, reinterpret_cast<LPARAM>(&item));
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.fmt |= HDF_STRING;
  item.pszText = _text.IsEmpty() ? nullptr : const_cast<wchar_t*>(_text.Text());
  Owner->SendMessage(HDM_SETITEMW, Index, reinterpret_cast<LPARAM>(&item));
}

void HeaderItem::Width_Set(int width) {
  if (width < HeaderCtrl::MinWidth) width = HeaderCtrl::MinWidth;
  if (width > HeaderCtrl::MaxWidth) width = HeaderCtrl::MaxWidth;
  // Compared after clamping: asking for 2 when the width is already 5 sends and posts nothing.
  if (width == Width) return;
  Width = width;
  if (!Owner || Index < 0) return;
  Owner->EnsureHandle();
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  Owner->SendMessage(HDM_SETITEMW, Index, reinterpret_cast<LPARAM>(&item));
  Owner->ChangeMessenger.Post();
}

void HeaderItem::Image_Set(const SharedImage* image) {
  // The image is not stored in the item, so a call on a detached item has no effect.
  if (!Owner || Index < 0) return;
  Owner->EnsureHandle();
  bool has = image && !image->IsEmpty();
  // A header window has one image list for all its columns, so images set on different columns
  // must come from the same list.
  if (has) Owner->SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(image->List_Get()->Handle_Get()));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  Owner->SendMessage(HDM_GETITEMW, Index, reinterpret_cast<LPARAM>(&item));
  // -1 alone is I_IMAGECALLBACK to some header versions, which then draw an image anyway: the
  // format bit goes too.
  item.mask = HDI_IMAGE | HDI_FORMAT;
  item.fmt = has ? item.fmt | HDF_IMAGE : item.fmt & ~HDF_IMAGE;
  item.iImage = has ? image->Index_Get() : -1;
  Owner->SendMessage(HDM_SETITEMW, Index, reinterpret_cast<LPARAM>(&item));
}

RECT HeaderItem::GetRect() {
  RECT r{0, 0, 0, 0};
  // Unlike the setters, this does not create the window; without one the rectangle is all zeros.
  if (Owner && Owner->Handle_Get() && Index >= 0) Owner->SendMessage(HDM_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&r));
  return r;
}

HeaderItem* HeaderCtrl::ItemList::Insert(int index) {
  HeaderItem* item = InsertNew(index);
  item->Owner = Owner;
  // Must precede InsertIntoWindow, which reads Index. Inserting at 1 among three columns turns the
  // old 1 and 2 into 2 and 3.
  for (int i = 0; i < Count_Get(); ++i) (*this)[i]->Index = i;
  if (Owner->Handle_Get()) Owner->InsertIntoWindow(item);
  item->Text_Set(L"");
  Owner->ChangeMessenger.Post();
  return item;
}

void HeaderCtrl::ItemList::Delete(int index) {
  if (index < 0 || index >= Count_Get()) ArrayStorage::ThrowOutOfRange(L"HeaderCtrl::ItemList::Delete");
  if (Owner->Handle_Get()) Owner->SendMessage(HDM_DELETEITEM, index, 0);
  (*this)[index]->Index = -1;
  (*this)[index]->Owner = nullptr;
  // The item was detached above, so whoever still holds a reference to it cannot change the column
  // that takes over its index.
  RemoveAt(index);
  for (int i = 0; i < Count_Get(); ++i) (*this)[i]->Index = i;
  Owner->ChangeMessenger.Post();
}

HeaderCtrl::HeaderCtrl() : Items(this), ItemsChanged(this), ItemClick(this), WidthTracked(this), ChangeMessenger(this) {
  InitCommonControls();
  SetClassName(WC_HEADERW);
  if (!(Style_Get() & HDS_BUTTONS)) SetStyle(Style_Get() | HDS_BUTTONS);
  DoubleBuffer = true;
  ChangeMessenger.Bind(this, &HeaderCtrl::OnChanged);
}

HeaderCtrl::~HeaderCtrl() { DisposeOnce(); }

void HeaderCtrl::Dispose() {
  // A notification still waiting must not arrive once the control is being torn down.
  ChangeMessenger.CancelPost();
  Control::Dispose();
}

void HeaderCtrl::OnChanged(Object*&, EventArgs&) { ItemsChanged.Invoke(); }

void HeaderCtrl::InsertIntoWindow(HeaderItem* item) {
  HDITEMW entry{};
  entry.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
  entry.cxy = item->Width;
  entry.pszText = item->_text.IsEmpty() ? nullptr : const_cast<wchar_t*>(item->_text.Text());
  entry.fmt = HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
  entry.iImage = -1;
  SendMessage(HDM_INSERTITEMW, item->Index, reinterpret_cast<LPARAM>(&entry));
}

void HeaderCtrl::OnCreate() {
  // Going in list order makes each Index valid at the moment of its insertion.
  for (int i = 0; i < Items.Count_Get(); ++i) InsertIntoWindow(Items[i]);
  Control::OnCreate();
}

LRESULT HeaderCtrl::OnNotifyReflect(NMHDR* nmhdr, UINT code) {
  auto* header = reinterpret_cast<NMHEADERW*>(nmhdr);
  if (code == HDN_ENDTRACKW) {
    if (header->iItem >= 0 && header->iItem < Items.Count_Get() && header->pitem && (header->pitem->mask & HDI_WIDTH)) {
      // The width comes from the window, so it is stored directly and no message goes back.
      // WidthTracked is raised at once, ItemsChanged later through the messenger.
      Items[header->iItem]->Width = header->pitem->cxy;
      WidthTracked.Invoke();
      ChangeMessenger.Post();
    }
  } else if (code == HDN_ITEMCLICKW) {
    if (ItemClick.HasHandlers() && header->iItem >= 0 && header->iItem < Items.Count_Get()) {
      ItemEventArgs args;
      args.Index = Items[header->iItem]->Index;
      ItemClick.Invoke(args);
    }
  }
  // Zero lets the header go on with its own handling, such as the start of a drag.
  return 0;
}

int HeaderCtrl::ItemsWidth() const {
  int sum = 0;
  // Sums the stored widths, so it works without a window: three new columns give 240.
  for (int i = 0; i < Items.Count_Get(); ++i) sum += Items[i]->Width;
  return sum;
}
