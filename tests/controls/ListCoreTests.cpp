// The list's items, selection, focus, repaints, view mode and drawing operations.
#include "ListTestSupport.h"
#include "gui/draw/DC.h"
#include "foundation/Exception.h"

using namespace listtest;
using namespace wintest;

namespace {

struct Counter : Object {
  int n = 0;
  void On(Object*&, EventArgs&) { ++n; }
};

struct Shown {
  explicit Shown(int count, int height = 400) {
    form = ShowForm(300, height);
    list.Attach(new RowList());
    list->Parent_Set(form);
    list->SetBounds(0, 0, 300, height);
    list->Fill(count);
    counter.Attach(new Counter());
    list->SelectionChanged.Listeners.Bind(counter.Get(), &Counter::On);
    Settle();
  }
  // Pumps until the list has painted whatever was pending.
  void Settle() {
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    UpdateWindow(list->Handle_Get());
  }
  RefPtr<LogForm> form;
  RefPtr<RowList> list;
  RefPtr<Counter> counter;
};

TEST(ListCore, SelectionKeepsItsOrderAndNotifiesOnChangesOnly) {
  Shown s(20);
  RowList& list = *s.list;
  for (int i : {5, 1, 7, 3, 9}) list.Select(list.GetAt(i));
  list.Select(list.GetAt(7));  // already selected
  list.Deselect(list.GetAt(1));
  list.Deselect(list.GetAt(1));  // not selected any more
  list.Deselect(list.GetAt(3));
  list.Select(list.GetAt(1));
  EXPECT_EQ(list.Selection(), (std::vector<int>{5, 7, 9, 1}));
  EXPECT_TRUE(list.GetAt(1)->Selected);
  EXPECT_FALSE(list.GetAt(3)->Selected);
  s.Settle();
  EXPECT_EQ(s.counter->n, 1);  // one posted notification for the burst
  list.Select(list.GetAt(5));
  list.Deselect(list.GetAt(2));
  s.Settle();
  EXPECT_EQ(s.counter->n, 1);
}

TEST(ListCore, ClearSelectionRepaintsItemsUpToNineAndTheListFromTen) {
  for (int selected : {9, 10}) {
    Shown s(20);
    RowList& list = *s.list;
    for (int i = 0; i < selected; ++i) list.Select(list.GetAt(i));
    s.Settle();
    int notified = s.counter->n;
    int items = list.ItemRepaints_Get();
    int whole = list.FullRepaints_Get();
    list.ClearSelection();
    EXPECT_EQ(list.ItemRepaints_Get() - items, selected == 9 ? 9 : 0) << selected;
    EXPECT_EQ(list.FullRepaints_Get() - whole, selected == 9 ? 0 : 1) << selected;
    EXPECT_TRUE(list.SelectedItems.IsEmpty());
    EXPECT_FALSE(list.GetAt(0)->Selected);
    s.Settle();
    EXPECT_EQ(s.counter->n, notified) << "ClearSelection notifies nobody";
  }
}

TEST(ListCore, TakingTheFocusRepaintsTheSelection) {
  for (int selected : {3, 12}) {
    Shown s(20);
    RowList& list = *s.list;
    s.form->SetFocus(true);
    for (int i = 0; i < selected; ++i) list.Select(list.GetAt(i));
    s.Settle();
    int items = list.ItemRepaints_Get();
    int whole = list.FullRepaints_Get();
    list.SetFocus(true);
    s.Settle();
    ASSERT_TRUE(list.ActiveWithin);
    EXPECT_EQ(list.ItemRepaints_Get() - items, selected == 3 ? 3 : 0) << selected;
    EXPECT_EQ(list.FullRepaints_Get() - whole, selected == 3 ? 0 : 1) << selected;
  }
}

// A window of no size, or inside a hidden parent, keeps no update region: the system drops it
// and no paint comes. A repaint asked for after that must still reach the window.
TEST(ListCore, ARepaintWhoseRegionTheSystemDroppedIsAskedForAgain) {
  Shown s(0);
  RowList& list = *s.list;
  list.Invalidate();
  ValidateRect(list.Handle_Get(), nullptr);  // as for a list laid out at no size
  int whole = list.FullRepaints_Get();
  list.Fill(5);
  EXPECT_EQ(list.FullRepaints_Get() - whole, 1);
  s.Settle();
  EXPECT_FALSE(list.FullRepaintPending_Get());
}

// Rows added one at a time to a shown list (search results, a tool's rows) ask the window
// whether the list's repaint is still pending there once, not once per row. Any message to the
// list (here a move) makes the next repaint ask again, and one the system dropped is asked anew.
TEST(ListCore, RowsAddedToAShownListAskTheWindowOnce) {
  Shown s(0);
  RowList& list = *s.list;
  int checks = list.PendingChecks_Get();
  int whole = list.FullRepaints_Get();
  list.Fill(1000);
  EXPECT_LE(list.PendingChecks_Get() - checks, 1);
  EXPECT_EQ(list.FullRepaints_Get() - whole, 1);
  list.SetBounds(1, 0, 301, 400);
  ValidateRect(list.Handle_Get(), nullptr);
  list.Fill(5);
  EXPECT_EQ(list.FullRepaints_Get() - whole, 2);
  EXPECT_TRUE(GetUpdateRect(list.Handle_Get(), nullptr, FALSE));
  s.Settle();
  EXPECT_FALSE(list.FullRepaintPending_Get());
  EXPECT_FALSE(GetUpdateRect(list.Handle_Get(), nullptr, FALSE));
}

// Hidden, or of no size, a list keeps no update region: rows added to it ask the window nothing,
// and the show or the size that brings it on screen paints them.
TEST(ListCore, RowsAddedToAListOffScreenAskTheWindowNothing) {
  struct Painted : RowList {
    int paints = 0;
    void Paint(DC& dc, const RECT& update) override {
      ++paints;
      RowList::Paint(dc, update);
    }
  };
  for (bool hidden : {true, false}) {
    const char* what = hidden ? "hidden" : "of no size";
    RefPtr<LogForm> form = ShowForm(300, 400);
    RefPtr<Painted> list;
    list.Attach(new Painted());
    list->Parent_Set(form);
    list->SetBounds(0, 0, 300, hidden ? 400 : 0);
    if (hidden) list->SetVisible(false);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    int checks = list->PendingChecks_Get();
    int paints = list->paints;
    list->Fill(1000);
    EXPECT_EQ(list->PendingChecks_Get() - checks, 0) << what;
    if (hidden) list->SetVisible(true);
    else list->SetBounds(0, 0, 300, 400);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_GT(list->paints, paints) << what;
    EXPECT_FALSE(GetUpdateRect(list->Handle_Get(), nullptr, FALSE)) << what;
    EXPECT_FALSE(list->FullRepaintPending_Get()) << what;
  }
}

TEST(ListCore, RepaintsReachTheWindowOnceUntilThePaint) {
  Shown s(0);
  RowList& list = *s.list;
  int whole = list.FullRepaints_Get();
  int items = list.ItemRepaints_Get();
  list.Fill(1000);
  for (int i = 0; i < 1000; ++i) list.Select(list.GetAt(i));
  for (int i = 0; i < 999; ++i) list.Swap(i, i + 1);
  EXPECT_EQ(list.FullRepaints_Get() - whole, 1);
  EXPECT_EQ(list.ItemRepaints_Get() - items, 0);
  s.Settle();
  // After the paint: an item off the client area is not repainted, one on it is.
  list.Deselect(list.GetAt(900));
  EXPECT_EQ(list.ItemRepaints_Get() - items, 0);
  list.Deselect(list.GetAt(2));
  EXPECT_EQ(list.ItemRepaints_Get() - items, 1);
  list.Clear();
  EXPECT_EQ(list.FullRepaints_Get() - whole, 2);
  EXPECT_EQ(list.Count_Get(), 0);
  EXPECT_TRUE(list.SelectedItems.IsEmpty());
}

// Inside a batch nothing reaches the window: adds, moves, selections and removals of a shown list
// ask for no repaint and no layout until the outermost batch ends, which asks for one of each.
TEST(ListCore, ABatchHoldsRepaintsAndLayoutsUntilItsEnd) {
  struct Counting : RowList {
    int layouts = 0;
    void OnLayout() override {
      ++layouts;
      RowList::OnLayout();
    }
  };
  RefPtr<LogForm> form = ShowForm(300, 400);
  RefPtr<Counting> list;
  list.Attach(new Counting());
  list->Parent_Set(form);
  list->SetBounds(0, 0, 300, 400);
  list->Fill(3);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  UpdateWindow(list->Handle_Get());
  ASSERT_FALSE(GetUpdateRect(list->Handle_Get(), nullptr, FALSE));
  int whole = list->FullRepaints_Get(), items = list->ItemRepaints_Get(), layouts = list->layouts;
  list->BeginBatch();
  {
    UserListBase::Batch inner(*list);
    list->Fill(100);
    list->Swap(0, 50);
    list->Select(list->GetAt(1));
    list->RemoveAt(2);
    list->Clear();
    list->Fill(20);
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(GetUpdateRect(list->Handle_Get(), nullptr, FALSE)) << "the inner batch's end waits for the outer";
  EXPECT_EQ(list->FullRepaints_Get(), whole);
  EXPECT_EQ(list->ItemRepaints_Get(), items);
  EXPECT_EQ(list->layouts, layouts);
  list->EndBatch();
  EXPECT_TRUE(GetUpdateRect(list->Handle_Get(), nullptr, FALSE));
  EXPECT_EQ(list->FullRepaints_Get(), whole + 1);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(list->layouts, layouts + 1);
  EXPECT_EQ(list->Count_Get(), 20);
  EXPECT_THROW(list->EndBatch(), Exception);
}

TEST(ListCore, RemovalRenumbersAndReportsEveryItemLastFirst) {
  Shown s(6);
  RowList& list = *s.list;
  list.SetFocusedIndex(4);
  list.Select(list.GetAt(4));
  list.Select(list.GetAt(1));
  list.RemoveAt(2);
  EXPECT_EQ(list.FocusedIndex(), 3);
  EXPECT_EQ(list.Selection(), (std::vector<int>{3, 1}));
  list.RemoveAt(3);  // the focused item
  EXPECT_EQ(list.FocusedIndex(), -1);
  EXPECT_EQ(list.FocusedItem(), nullptr);
  EXPECT_EQ(list.Selection(), (std::vector<int>{1}));
  list.log.clear();
  list.Clear();
  EXPECT_EQ(list.log, (std::vector<std::string>{"removed 3", "removed 2", "removed 1", "removed 0"}));
  EXPECT_EQ(list.Selection(), std::vector<int>{});
}

class Key : public HeapedObject {
public:
  explicit Key(int v) : value(v) {}
  int value;
};

// Orders the items by the key in their data.
class ByKey : public IComparator {
public:
  explicit ByKey(UserListBase& list) : _list(list) {}
  int Compare(int a, int b) override { return Value(a) - Value(b); }
  int Value(int i) { return dynamic_cast<Key*>(_list.GetAt(i)->Data.Get())->value; }

private:
  UserListBase& _list;
};

TEST(ListCore, SortMovesItemsWithTheirSelectionAndFocus) {
  Shown s(0);
  RowList& list = *s.list;
  for (int v : {30, 10, 50, 20, 40}) {
    UserListItem* item = list.UserListBase::Add();
    item->Data.Attach(new Key(v));
  }
  list.Select(list.GetAt(2));  // 50
  list.SetFocusedIndex(1);     // 10
  ByKey byKey(list);
  list.Sort(&byKey);
  std::vector<int> values;
  for (int i = 0; i < list.Count_Get(); ++i) {
    values.push_back(byKey.Value(i));
    EXPECT_EQ(list.GetAt(i)->Index, i);
  }
  EXPECT_EQ(values, (std::vector<int>{10, 20, 30, 40, 50}));
  EXPECT_EQ(list.Selection(), std::vector<int>{4});
  EXPECT_EQ(list.FocusedIndex(), 0);
}

TEST(ListCore, ViewModeChangesPostOnceAndTruncationBounds) {
  Shown s(3);
  RowList& list = *s.list;
  RefPtr<Counter> views;
  views.Attach(new Counter());
  list.ViewChanged.Listeners.Bind(views.Get(), &Counter::On);
  list.ViewType_Set(ListViewNone);
  s.Settle();
  EXPECT_EQ(views->n, 0);
  list.ViewType_Set(ListViewDetails);
  list.ViewType_Set(ListViewIcons);
  s.Settle();
  EXPECT_EQ(views->n, 1);
  EXPECT_EQ(list.ViewType_Get(), ListViewIcons);
  list.SetFocus(true);
  s.Settle();
  EXPECT_EQ(ListViewableManager::Instance()->Active_Get(), static_cast<IListViewable*>(&list));
  EXPECT_FALSE(list.IsItemTextTruncated(-1, 0));
  EXPECT_FALSE(list.IsItemTextTruncated(3, 0));
}

TEST(ListCore, ItemLabelEditCommitsTheRunningOneFirst) {
  Shown s(5);
  RowList& list = *s.list;
  list.BeginItemLabelEdit(list.GetAt(1), L"one");
  list.BeginItemLabelEdit(list.GetAt(3), L"three");
  ASSERT_TRUE(list.IsEditing());
  RECT r;
  GetWindowRect(list.LabelEditor.Peek()->Handle_Get(), &r);
  EXPECT_EQ(r.bottom - r.top, RowList::RowHeight);
  SendKey(*list.LabelEditor.Peek(), VK_ESCAPE);
  EXPECT_EQ(list.log, (std::vector<std::string>{"commit 1:one", "cancel 3:three"}));
  // An item removed while edited reports nothing.
  list.BeginItemLabelEdit(list.GetAt(2), L"two");
  list.RemoveAt(2);
  list.log.clear();
  list.EndLabelEdit(false);
  EXPECT_TRUE(list.log.empty());
}

TEST(ListCore, BackgroundOfFocusedItems) {
  Shown s(3);
  RowList& list = *s.list;
  list.SetFocus(true);
  s.Settle();
  ASSERT_TRUE(list.ActiveWithin);
  list.Select(list.GetAt(0));
  list.SetFocusedIndex(0);
  ClientDC screen(list.Handle_Get());
  MemoryDC dc;
  ASSERT_TRUE(dc.Create(&screen, 100, 40));
  ItemDrawArgs args;
  args.Dc = &dc;
  args.Rect = RECT{0, 0, 100, 18};
  args.Item = list.GetAt(0);
  list.DrawItemBackground(args);
  EXPECT_EQ(dc.GetPixel(50, 9), list.Colors.GetBackColor(true, true));
  // The outline: its pixels alternate black and RGB(255, 222, 173).
  COLORREF a = dc.GetPixel(10, 0), b = dc.GetPixel(11, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == RGB(0, 0, 0) && b == RGB(255, 222, 173)) || (b == RGB(0, 0, 0) && a == RGB(255, 222, 173)));
  list.Deselect(list.GetAt(0));
  args.Rect = RECT{0, 20, 100, 38};
  list.DrawItemBackground(args);
  EXPECT_EQ(dc.GetPixel(50, 29), list.Colors.GetBackColor(false, true));
  EXPECT_TRUE(dc.GetPixel(10, 20) == RGB(0, 0, 0) || dc.GetPixel(10, 20) == RGB(255, 222, 173));
  // Not focused: no outline.
  args.Item = list.GetAt(1);
  list.DrawItemBackground(args);
  EXPECT_EQ(dc.GetPixel(10, 20), list.Colors.GetBackColor(false, true));
}

}  // namespace
