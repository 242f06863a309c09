#pragma once
// The owner-drawn item list under every file list: items, the selection in the order it was made,
// focus and anchor, the click and drop rules, rename by a second slow click and the drawing
// operations of the rows. The view modes add their geometry by single inheritance; one object
// switches modes by its ViewType alone.
//
// Built for folders of 100,000 items: indices are renumbered lazily, a deselect finds its place in
// the selection without a search, and while a repaint of the whole list is pending, neither the
// repaint of one item nor another whole-list repaint reaches the window.
#include "controls/views/ListViewableManager.h"
#include "controls/views/ScrollableCtrl.h"
#include <functional>
#include <vector>

#include "foundation/AutoPtrList.h"
#include "foundation/ISortable.h"
#include "gui/DragDropArgs.h"

class DC;
class UserListBase;

class UserListItem : public HeapedObject, public IndexedObject {
public:
  RefPtr<HeapedObjectBase> Data;
  // What Data stands for, as a plain pointer the owner list keeps for fast reads (Data keeps it
  // alive); null when the list keeps none.
  void* Tag = nullptr;
  UserListBase* Owner = nullptr;
  bool Selected = false;
  int Index = -1;
  // Position in the selection's storage while selected.
  int SelectionSlot = -1;
};

// What DrawItemBackground paints; a null Item paints the plain background.
class ItemDrawArgs : public EventArgs {
public:
  int Index = -1;
  int Column = -1;
  DC* Dc = nullptr;
  RECT Rect{0, 0, 0, 0};
  UserListItem* Item = nullptr;
};

enum ListViewType { ListViewNone = 0, ListViewDetails = 1, ListViewList = 2, ListViewIcons = 3, ListViewTiles = 4,
                    ListViewThumbs = 5 };

class UserListBase : public ScrollableCtrl, public IListViewable {
public:
  typedef UserListItem Item;

  // The owning storage of the items, with the two reorderings that a long list needs in one pass.
  class ItemStore : public AutoPtrList<Item> {
  public:
    // Keeps the items whose flag in drop is false, in order, and releases the others; moves each
    // kept item at most once. The count of moved entries is added to moves.
    void Compact(const std::vector<bool>& drop, int& moves);
    // Puts the same items in the given order (a permutation of the current ones).
    void Place(const std::vector<Item*>& order);
  };

  class ItemList : public ISortable, public IComparator {
  public:
    explicit ItemList(UserListBase* owner) : Owner(owner) {}
    int Count_Get() const override { return Items.Count_Get(); }
    Item* GetAt(int index) const;
    void Swap(int a, int b) override { Owner->Swap(a, b); }
    // Compares two items through their own IComparable; 0 when they have none.
    int Compare(int a, int b) override { return Items.Compare(a, b); }

    ItemStore Items;
    UserListBase* Owner;
    bool Dirty = false;
  };

  // The selected items in the order they were selected. A deselected item leaves a hole where it
  // was; holes are closed in one pass before the list is read again.
  class SelectedItemList : private AutoPtrList<Item> {
  public:
    int Count_Get() { return Compact(), AutoPtrList<Item>::Count_Get(); }
    Item* operator[](int index) { return Compact(), AutoPtrList<Item>::operator[](index); }
    int Selected_Get() const { return AutoPtrList<Item>::Count_Get() - _holes; }
    bool IsEmpty() const { return Selected_Get() == 0; }

  private:
    friend class UserListBase;
    void Append(Item* item);
    void Drop(Item* item);
    void Compact();
    void RemoveAll();
    // The entries, holes included, without compacting.
    int Slots_Get() const { return AutoPtrList<Item>::Count_Get(); }
    Item* Slot(int index) const { return AutoPtrList<Item>::operator[](index); }
    int _holes = 0;
  };

  class ItemArgs : public EventArgs {
  public:
    bool Cancel = false;
    UserListItem* Item = nullptr;
    String Text;
  };

  UserListBase();
  ~UserListBase() override;

  ItemList Items;
  SelectedItemList SelectedItems;
  MultiMessenger SelectionChanged;
  MultiDelegate<EventArgs> DragStarting;
  int ViewType = ListViewNone;
  int IconMargin = 2;
  SIZE SmallIconSize{16, 16};
  SIZE LargeIconSize{32, 32};
  int IconTextGap = 2;
  int LabelMargin = 2;
  int TextPaddingLeft = 2;
  int TextPaddingRight = 2;
  int TopIndex = 0;
  ObjectId FocusedItemId;
  ObjectId AnchorItem;
  ObjectId EditedItem;
  ObjectId RenameCandidate;
  int DropTargetIndex = -2;
  POINT MouseDownPoint{0, 0};
  bool DoubleClicked = false;
  // The right-button option of the settings, kept with the list's other settings. A right press
  // selects an unselected item whatever it says (the menu acts on the selection); only the folder
  // tree has a right-button mode of its own.
  bool SelectWithRightButton = true;

  // Widget and Window operations.
  void Invalidate() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnRightMouseDown(MouseArgs& args) override;
  void OnRightMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnActiveWithinChanged() override;
  void OnKeyDown(KeyArgs& args) override;
  void OnDragDrop(DragDropArgs& args) override;
  int OnLabelEditEnded(const String& text, bool cancelled) override;

  // 98-123.
  virtual RECT GetItemsArea();
  virtual RECT GetItemRect(int index) = 0;
  virtual int ItemFromPoint(int x, int y) = 0;
  virtual void EnsureVisible(int index);
  virtual RECT GetSubItemRect(int index, int column);
  virtual void ActivateItem(int index);
  virtual void OnItemActivate(int index);
  virtual void OnItemMouseDown(int index);
  virtual void OnItemMouseUp(int index);
  virtual void OnItemRightMouseDown(int index);
  virtual void OnItemRightMouseUp(int index);
  virtual void OnItemMouseMove(int index);
  virtual void OnItemContextMenu(int index);
  virtual void DrawItemImage(DC& dc, const RECT& rect, int index, bool small);
  // Drawn over a row (a cell in the icon views) once the view has painted it; nothing here.
  virtual void DrawItem(DC& dc, int index, const RECT& bounds);
  virtual void GetItemText(int index, int column, String& text);
  virtual void OnItemRemoved(int index);
  virtual void OnSelectionChanged();
  virtual void OnItemRenamed(Item* item, const String& text, bool cancelled);
  virtual void BeginItemRename(int index);
  virtual void OnItemDragDrop(int index, DragDropArgs& args);
  virtual void BeginDrag();
  virtual void DrawItemBackground(ItemDrawArgs& args);
  virtual void OnViewChanged();
  virtual bool IsItemTextTruncated(int index, int column);
  virtual RECT GetItemBounds(int index);
  virtual void CancelPendingRename();

  // IListViewable.
  int ViewType_Get() override { return ViewType; }
  void ViewType_Set(int type) override;

  // Items.
  int Count_Get() const { return Items.Count_Get(); }
  Item* GetAt(int index) const { return Items.GetAt(index); }
  Item* Add();
  void RemoveAt(int index);
  // Removes the items whose flag is set in one pass, order kept: each one's removal hook runs
  // first, from the last to the first, then the rest close up once. The flags cover every index.
  void RemoveItems(const std::vector<bool>& drop);
  void Clear();
  void Swap(int a, int b);
  void Reindex();
  void Sort(IComparator* comparer);
  // Sorts a list whose first sorted items are already in comparer's order, when they still are
  // (one linear check): only the items after them are sorted and then merged in. Otherwise, or
  // with sorted outside 1..count-1, sorts everything. The comparer compares current positions.
  // moved runs after the appended items were sorted among themselves and before the merge, for a
  // comparer that reads a copy of the positions.
  void SortAppended(IComparator* comparer, int sorted, const std::function<void()>& moved = nullptr);

  // Selection and focus.
  void Select(Item* item);
  void Deselect(Item* item);
  void ClearSelection();
  void SetFocusedItem(Item* item);
  void SetFocusedIndex(int index);
  int FocusedIndex();
  Item* FocusedItem();

  void BeginItemLabelEdit(Item* item, const wchar_t* text);
  void DrawItemText(Item* item, DC& dc, const RECT& rect, UINT flags, const String& text);
  // Repaints one item; nothing when it is off the client area or the whole list waits for a paint.
  void InvalidateItem(Item* item);
  // The index of an item of this list, renumbering first when needed; -1 for none.
  int IndexOf(Item* item);
  void RequestLayoutUnlessMinimized();
  bool FullRepaintPending_Get() const { return _fullRepaintPending; }
  // Calls of the window's InvalidateRect and InvalidateRect-for-all made by the list, for tests.
  int ItemRepaints_Get() const { return _itemRepaints; }
  int FullRepaints_Get() const { return _fullRepaints; }
  // Questions to the window whether a repaint asked for is still pending there, for tests.
  int PendingChecks_Get() const { return _pendingChecks; }
  // Entries moved by RemoveItems and RemoveAt since the list was made, for tests.
  int EntryMoves_Get() const { return _entryMoves; }

  // While a batch is open the list's own repaints and layout requests wait, and the last batch to
  // close makes one of each: filling, clearing or sorting a shown list of thousands of rows then
  // asks the window once instead of once per row or per move. Batches nest.
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();
  class Batch {
  public:
    explicit Batch(UserListBase& list) : _list(list) { _list.BeginBatch(); }
    ~Batch() { _list.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    UserListBase& _list;
  };

  // The rename timer's delay in milliseconds.
  static constexpr int RenameDelay = 500;
  void RenameTimer(EventArgs args);

protected:
  void Dispose() override;
  // A weakly held item of this list, or null once it died or left.
  Item* Find(const ObjectId& id);

private:
  int _batchDepth = 0;
  bool _batchRepaint = false;
  bool _batchLayout = false;
  bool _fullRepaintPending = false;
  // The window said the pending repaint's region is there, since the last message to the list.
  bool _fullRepaintConfirmed = false;
  int _paintDepth = 0;
  int _itemRepaints = 0;
  int _fullRepaints = 0;
  int _pendingChecks = 0;
  int _entryMoves = 0;
};
