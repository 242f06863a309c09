// Items, selection, focus and the drawing operations of the list. The geometry comes from the
// view levels above.
#include "controls/views/UserListBase.h"

#include <algorithm>

#include "foundation/Exception.h"
#include "foundation/Sorter.h"
#include "gui/Form.h"
#include "gui/draw/DC.h"

UserListItem* UserListBase::ItemList::GetAt(int index) const {
  if (index < 0 || index >= Items.Count_Get()) ArrayStorage::ThrowOutOfRange(L"UserListBase::ItemList::GetAt");
  return Items[index];
}

void UserListBase::ItemStore::Compact(const std::vector<bool>& drop, int& moves) {
  int n = _items.Count_Get();
  int w = 0;
  for (int r = 0; r < n; ++r) {
    Item* item = *_items[r];
    if (r < static_cast<int>(drop.size()) && drop[static_cast<size_t>(r)]) {
      if (item) item->ReleaseRef();
      continue;
    }
    if (w != r) {
      *_items[w] = item;
      ++moves;
    }
    ++w;
  }
  _items.Count_Set(w);
}

void UserListBase::ItemStore::Place(const std::vector<Item*>& order) {
  for (int i = 0; i < static_cast<int>(order.size()) && i < _items.Count_Get(); ++i) *_items[i] = order[static_cast<size_t>(i)];
}

void UserListBase::SelectedItemList::Append(Item* item) {
  // Holes outnumbering the entries are closed here too, so a long run of inverts stays linear.
  if (_holes > 64 && _holes * 2 > Slots_Get()) Compact();
  item->SelectionSlot = Slots_Get();
  Add(item);
}

void UserListBase::SelectedItemList::Drop(Item* item) {
  int slot = item->SelectionSlot;
  item->SelectionSlot = -1;
  if (slot < 0 || slot >= Slots_Get() || Slot(slot) != item) return;
  if (slot == Slots_Get() - 1) {
    RemoveAt(slot);
    return;
  }
  *_items[slot] = nullptr;
  ++_holes;
  item->ReleaseRef();
}

void UserListBase::SelectedItemList::Compact() {
  if (_holes == 0) return;
  int n = Slots_Get();
  int w = 0;
  for (int r = 0; r < n; ++r) {
    Item* item = *_items[r];
    if (!item) continue;
    *_items[w] = item;
    item->SelectionSlot = w++;
  }
  _items.Count_Set(w);
  _holes = 0;
}

void UserListBase::SelectedItemList::RemoveAll() {
  Clear();
  _holes = 0;
}

UserListBase::UserListBase() : Items(this), SelectionChanged(this), DragStarting(this) {
  SelectionChanged.Listeners.Sender_Set(this);
  // A delivery names the messenger's owner as its sender: the registry tells the lists apart by it.
  ViewChanged.Owner_Set(this);
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  FocusOnClick = true;
  DoubleBuffer = true;
}

UserListBase::~UserListBase() { DisposeOnce(); }

void UserListBase::Dispose() {
  SelectionChanged.CancelPost();
  SelectedItems.RemoveAll();
  Items.Items.Clear();
  ScrollableCtrl::Dispose();
}

UserListItem* UserListBase::Find(const ObjectId& id) {
  if (id.IsEmpty()) return nullptr;
  Item* item = ObjectIndex::Find<Item>(id);
  return item && item->Owner == this && item->Index >= 0 ? item : nullptr;
}

void UserListBase::RequestLayoutUnlessMinimized() {
  if (_batchDepth > 0) {
    _batchLayout = true;
    return;
  }
  if (!IsMinimized()) RequestLayout();
}

void UserListBase::EndBatch() {
  if (_batchDepth <= 0) throw Exception(L"UserListBase::EndBatch without BeginBatch");
  if (--_batchDepth > 0) return;
  bool repaint = _batchRepaint, layout = _batchLayout;
  _batchRepaint = _batchLayout = false;
  if (layout) RequestLayoutUnlessMinimized();
  if (repaint) Invalidate();
}

// Repaints.

void UserListBase::Invalidate() {
  if (!Handle_Get()) return;
  if (_batchDepth > 0) {
    _batchRepaint = true;
    return;
  }
  // Asking the window whether its region is still there is a round trip to the window server: the
  // answer holds until the next message reaches the list, so rows added one by one ask once.
  if (_fullRepaintPending && _fullRepaintConfirmed) return;
  // Off screen or of no size the window keeps no update region, and the show or the new size
  // (whose move repaints the list) paints it whole: there is nothing to ask for or to ask.
  RECT client;
  if (!IsWindowVisible(Handle_Get()) || !::GetClientRect(Handle_Get(), &client) || IsRectEmpty(&client)) {
    _fullRepaintPending = false;
    return;
  }
  // A region the system dropped (a paint that validated it, a size that cropped it) brings no
  // paint: the pending mark counts only while the region is really there.
  if (_fullRepaintPending) {
    ++_pendingChecks;
    if (GetUpdateRect(Handle_Get(), nullptr, FALSE)) {
      // A paint validates the region pass by pass: what it says now may not hold for the next one.
      _fullRepaintConfirmed = _paintDepth == 0;
      return;
    }
  }
  _fullRepaintPending = true;
  _fullRepaintConfirmed = false;
  ++_fullRepaints;
  ForgetWholeInvalid();
  ScrollableCtrl::Invalidate();
}

LRESULT UserListBase::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The paint takes the whole update region, and a new window has none yet: from here a new
  // Invalidate must reach the window. Any message may come with a change of the region (a new
  // size crops it, a paint validates it), so what the window said of it before no longer holds.
  if (msg == WM_PAINT || msg == WM_CREATE) _fullRepaintPending = false;
  _fullRepaintConfirmed = false;
  if (msg != WM_PAINT) return ScrollableCtrl::WndProc(msg, wParam, lParam);
  ObjectId self = ObjectId_Get();
  ++_paintDepth;
  LRESULT result = ScrollableCtrl::WndProc(msg, wParam, lParam);
  if (ObjectIndex::Find(self)) --_paintDepth;
  return result;
}

void UserListBase::InvalidateItem(Item* item) {
  if (!item || _fullRepaintPending || !Handle_Get() || !IsShown()) return;
  // Rows may move within a batch: the whole list repaints once at its end.
  if (_batchDepth > 0) {
    _batchRepaint = true;
    return;
  }
  int index = IndexOf(item);
  if (index < 0) return;
  RECT rect = GetItemRect(index);
  RECT client = GetClientRect();
  RECT visible;
  if (!IntersectRect(&visible, &rect, &client)) return;
  ++_itemRepaints;
  InvalidateRect(rect);
}

// Items.

void UserListBase::Reindex() {
  AutoPtrList<Item>& items = Items.Items;
  int n = items.Count_Get();
  for (int i = 0; i < n; ++i) items[i]->Index = i;
  Items.Dirty = false;
}

int UserListBase::IndexOf(Item* item) {
  if (!item || item->Owner != this || item->Index < 0) return -1;
  if (Items.Dirty) Reindex();
  return item->Index;
}

UserListItem* UserListBase::Add() {
  AutoPtrList<Item>& items = Items.Items;
  Item* item = items.InsertNew(items.Count_Get());
  item->Owner = this;
  item->Index = items.Count_Get() - 1;
  Invalidate();
  RequestLayoutUnlessMinimized();
  return item;
}

void UserListBase::RemoveAt(int index) {
  Item* item = Items.GetAt(index);
  if (item->Selected) Deselect(item);
  OnItemRemoved(index);
  AutoPtrList<Item>& items = Items.Items;
  if (index >= items.Count_Get() || items[index] != item) return;  // the handler changed the list
  item->Index = -1;
  items.RemoveAt(index);
  _entryMoves += items.Count_Get() - index;
  if (index < items.Count_Get()) Items.Dirty = true;
  RequestLayoutUnlessMinimized();
  Invalidate();
}

void UserListBase::RemoveItems(const std::vector<bool>& drop) {
  int n = Count_Get();
  int last = -1;
  // One repaint of the whole list up front, so deselecting removed items repaints none of them.
  if (std::find(drop.begin(), drop.end(), true) != drop.end()) Invalidate();
  for (int i = std::min(n, static_cast<int>(drop.size())) - 1; i >= 0; --i) {
    if (!drop[static_cast<size_t>(i)]) continue;
    if (last < 0) last = i;
    Item* item = GetAt(i);
    if (item->Selected) Deselect(item);
    OnItemRemoved(i);
  }
  if (last < 0) return;
  // The hooks may not change the list: the flags still name the same items.
  if (Count_Get() != n) throw ExceptionInvalidArg(L"UserListBase::RemoveItems: the list changed in a removal hook");
  for (int i = 0; i <= last; ++i)
    if (drop[static_cast<size_t>(i)]) GetAt(i)->Index = -1;
  Items.Items.Compact(drop, _entryMoves);
  Items.Dirty = true;
  RequestLayoutUnlessMinimized();
}

void UserListBase::Clear() {
  Batch batch(*this);
  while (Items.Count_Get() > 0) RemoveAt(Items.Count_Get() - 1);
}

void UserListBase::Swap(int a, int b) {
  if (a == b) return;
  AutoPtrList<Item>& items = Items.Items;
  items.Swap(a, b);
  std::swap(items[a]->Index, items[b]->Index);
  Invalidate();
}

void UserListBase::Sort(IComparator* comparer) {
  Batch batch(*this);
  Sorter::Sort(&Items, comparer ? comparer : &Items);
}

namespace {

// The items from first on, as a container of their own for the sorter.
class ItemTail : public ISortable {
public:
  ItemTail(UserListBase& list, int first) : _list(list), _first(first) {}
  int Count_Get() const override { return _list.Count_Get() - _first; }
  void Swap(int a, int b) override { _list.Swap(a + _first, b + _first); }

private:
  UserListBase& _list;
  int _first;
};

// The comparer of the whole list, on the positions of the tail.
class TailComparer : public IComparator {
public:
  TailComparer(IComparator& whole, int first) : _whole(whole), _first(first) {}
  int Compare(int a, int b) override { return _whole.Compare(a + _first, b + _first); }

private:
  IComparator& _whole;
  int _first;
};

}  // namespace

void UserListBase::SortAppended(IComparator* comparer, int sorted, const std::function<void()>& moved) {
  int n = Count_Get();
  if (!comparer || sorted <= 0 || sorted >= n) return Sort(comparer);
  Batch batch(*this);
  for (int i = 0; i + 1 < sorted; ++i)
    if (comparer->Compare(i, i + 1) > 0) return Sort(comparer);
  ItemTail tail(*this, sorted);
  TailComparer tailOrder(*comparer, sorted);
  Sorter::Sort(&tail, &tailOrder);
  if (moved) moved();
  // Merge by positions before anything moves; on a tie the kept item stays first. A few appended
  // items among many kept ones find their places by binary search, each after the one before.
  std::vector<Item*> order;
  order.reserve(static_cast<size_t>(n));
  int appended = n - sorted;
  int depth = 1;
  while ((1 << depth) < sorted) ++depth;
  bool search = static_cast<int64_t>(appended) * depth < sorted;
  int a = 0;
  for (int b = sorted; b < n; ++b) {
    int end = a;
    if (search) {
      int hi = sorted;  // the first kept item after b lies in [end, hi]
      while (end < hi) {
        int mid = end + (hi - end) / 2;
        if (comparer->Compare(mid, b) <= 0) end = mid + 1;
        else hi = mid;
      }
    } else {
      while (end < sorted && comparer->Compare(end, b) <= 0) ++end;
    }
    while (a < end) order.push_back(GetAt(a++));
    order.push_back(GetAt(b));
  }
  while (a < sorted) order.push_back(GetAt(a++));
  Items.Items.Place(order);
  Reindex();
  Invalidate();
}

// Selection and focus.

void UserListBase::Select(Item* item) {
  if (!item || item->Selected) return;
  SelectedItems.Append(item);
  item->Selected = true;
  InvalidateItem(item);
  OnSelectionChanged();
}

void UserListBase::Deselect(Item* item) {
  if (!item || !item->Selected) return;
  RefPtr<Item> keep(item);
  SelectedItems.Drop(item);
  item->Selected = false;
  InvalidateItem(item);
  OnSelectionChanged();
}

void UserListBase::ClearSelection() {
  if (SelectedItems.IsEmpty()) return;
  int count = SelectedItems.Selected_Get();
  int slots = SelectedItems.Slots_Get();
  for (int i = 0; i < slots; ++i) {
    Item* item = SelectedItems.Slot(i);
    if (!item) continue;
    if (count < 10) InvalidateItem(item);
    item->Selected = false;
    item->SelectionSlot = -1;
  }
  SelectedItems.RemoveAll();
  if (count >= 10) Invalidate();
}

void UserListBase::SetFocusedItem(Item* item) {
  Item* old = Find(FocusedItemId);
  if (item == old && (item || FocusedItemId.IsEmpty())) return;
  if (old) InvalidateItem(old);
  FocusedItemId = item ? item->ObjectId_Get() : ObjectId();
  if (item) InvalidateItem(item);
  OnSelectionChanged();
}

void UserListBase::SetFocusedIndex(int index) { SetFocusedItem(GetAt(index)); }

int UserListBase::FocusedIndex() { return IndexOf(Find(FocusedItemId)); }

UserListItem* UserListBase::FocusedItem() { return Find(FocusedItemId); }

// View mode.

void UserListBase::ViewType_Set(int type) {
  if (type == ViewType) return;
  ViewType = type;
  OnViewChanged();
}

void UserListBase::OnViewChanged() {
  if (ViewChanged.HasListeners()) ViewChanged.Post();
  RequestLayoutUnlessMinimized();
  Invalidate();
}

// The base behaviour of the virtual operations.

RECT UserListBase::GetItemsArea() { return GetClientRect(); }
void UserListBase::EnsureVisible(int) {}
RECT UserListBase::GetSubItemRect(int, int) { return RECT{0, 0, 0, 0}; }

void UserListBase::ActivateItem(int index) {
  DoubleClicked = true;
  OnItemActivate(index);
}

void UserListBase::OnItemActivate(int) {}
void UserListBase::OnItemRightMouseUp(int) {}
void UserListBase::OnItemMouseMove(int) {}
void UserListBase::OnItemContextMenu(int) {}
void UserListBase::DrawItemImage(DC&, const RECT&, int, bool) {}

void UserListBase::DrawItem(DC&, int, const RECT&) {}
void UserListBase::GetItemText(int, int, String& text) { text.Clear(); }
void UserListBase::OnItemRemoved(int) {}
void UserListBase::OnSelectionChanged() { SelectionChanged.Post(); }
void UserListBase::OnItemRenamed(Item*, const String&, bool) {}
void UserListBase::BeginItemRename(int) {}
void UserListBase::OnItemDragDrop(int, DragDropArgs&) {}
void UserListBase::BeginDrag() { DragStarting.Invoke(); }
RECT UserListBase::GetItemBounds(int index) { return GetItemRect(index); }
void UserListBase::CancelPendingRename() { RenameCandidate = ObjectId(); }

void UserListBase::DrawItemBackground(ItemDrawArgs& args) {
  if (!args.Dc) return;
  bool selected = args.Item && args.Item->Selected;
  args.Dc->FillSolidRect(args.Rect, Colors.GetBackColor(selected, ActiveWithin));
  if (args.Item && args.Item == Find(FocusedItemId)) args.Dc->DrawDottedRect(args.Rect, RGB(0, 0, 0), RGB(255, 222, 173));
}

void UserListBase::DrawItemText(Item* item, DC& dc, const RECT& rect, UINT flags, const String& text) {
  COLORREF color = Colors.GetTextColor(item && item->Selected, ActiveWithin);
  // One line, and an ampersand in a name is a character, not a mnemonic.
  flags |= DT_SINGLELINE | DT_NOPREFIX;
  String shown;
  dc.TruncateText(text, &GetFont(), rect.right - rect.left, shown, flags & (DT_SINGLELINE | DT_NOPREFIX));
  dc.DrawText(shown.Text(), shown.Length_Get(), rect, color, flags, 0, &GetFont());
}

bool UserListBase::IsItemTextTruncated(int index, int column) {
  if (index < 0 || index >= Count_Get() || !Handle_Get()) return false;
  RECT rect = GetSubItemRect(index, column);
  String text;
  GetItemText(index, column, text);
  ClientDC dc(Handle_Get());
  SIZE size = dc.GetTextExtent(text.Text(), text.Length_Get(), &GetFont());
  return rect.right - rect.left < size.cx;
}

// Label editing.

void UserListBase::BeginItemLabelEdit(Item* item, const wchar_t* text) {
  // The running edit is committed to its own item before the new one is set.
  ObjectId self = ObjectId_Get();
  EndLabelEdit(false);
  EditedItem = ObjectId();
  if (!ObjectIndex::Find(self) || !item || IndexOf(item) < 0) return;
  EditedItem = item->ObjectId_Get();
  RECT rect = GetItemBounds(item->Index);
  RECT client = GetClientRect();
  if (rect.left < client.left) rect.left = client.left;
  if (rect.right > client.right) rect.right = client.right;
  BeginLabelEdit(text, ViewType == ListViewIcons || ViewType == ListViewTiles || ViewType == ListViewThumbs, rect);
}

int UserListBase::OnLabelEditEnded(const String& text, bool cancelled) {
  RefPtr<Item> item(Find(EditedItem));
  EditedItem = ObjectId();
  if (item) OnItemRenamed(item, text, cancelled);
  return 0;
}
