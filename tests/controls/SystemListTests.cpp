// The header, the tab control and the system list view with the toolkit's cell editor.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ListTestSupport.h"
#include "controls/HeaderCtrl.h"
#include "controls/ListView.h"
#include "gui/TabCtrl.h"
#include "gui/draw/DC.h"

using namespace listtest;
using namespace wintest;

namespace {

// Exercises the header, the tab control and the system list view, partly through window messages
// and partly by calling their mouse and notification methods with hand-made arguments. An ItemLog
// bound to a control's events writes them down as text, so order, arguments and number can be
// compared together. Change events arrive through the message queue, which is why tests pump until
// idle before they read the log. A cell edit runs from BeginEdit through the before event, the
// editor window and the after event to the stored text.
struct ItemLog : Object {
  std::vector<std::string> log;
  // The answer copied into Handled by both edit events: true refuses the edit in Before and the
  // typed text in After.
  bool handle = false;
  // Column that Before sends the edit to; a negative value leaves the request as it came.
  int redirectColumn = -1;
  ListView* removeFrom = nullptr;
  void Right(Object*&, ItemEventArgs& a) { log.push_back("right " + std::to_string(a.Index)); }
  void Moved(Object*&, ItemEventArgs& a) {
    log.push_back("moved " + std::to_string(a.Index) + ">" + std::to_string(a.NewIndex));
  }
  void Changed(Object*&, EventArgs&) { log.push_back("changed"); }
  void Checked(Object*&, ItemEventArgs& a) { log.push_back("checked " + std::to_string(a.Index)); }
  void Before(Object*&, ItemEventArgs& a) {
    // Logged ahead of any redirection, so the entry shows the column and text the control offered,
    // not the replaced ones.
    log.push_back("before " + std::to_string(a.Index) + "," + std::to_string(a.Data) + ":" + Narrow(a.Text));
    a.Handled = handle;
    if (redirectColumn >= 0) {
      a.Data = redirectColumn;
      a.Text.Assign(L"other");
    }
  }
  void After(Object*&, ItemEventArgs& a) {
    log.push_back("after " + std::to_string(a.Index) + "," + std::to_string(a.Data) + ":" + Narrow(a.Text));
    a.Handled = handle;
    // The row disappears while the control is still inside its commit. After this the index names
    // another row or none.
    if (removeFrom) removeFrom->Items.RemoveAt(a.Index);
  }
};

// Reads the caption from the native control rather than from the wrapper's Items, to show that the
// text got there.
std::string TabText(TabCtrl& tabs, int index) {
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  tabs.SendMessage(TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
  String s;
  s.Assign(text);
  return Narrow(s);
}

TEST(HeaderCtrlTest, WidthsAndChanges) {
  RefPtr<LogForm> form = ShowForm(400, 200);
  RefPtr<HeaderCtrl> header;
  header.Attach(new HeaderCtrl());
  header->SetStyle(header->Style_Get() | WS_VISIBLE);
  // Inserted before the header has a parent; the native count of 3 below shows that this item was
  // carried over too.
  HeaderItem* name = header->Items.Insert(0);
  name->Text_Set(L"Name");
  header->Parent_Set(form);
  header->SetBounds(0, 0, 400, 18);
  HeaderItem* size = header->Items.Insert(1);
  size->Text_Set(L"Size");
  // Inserting at the front moves the others up by one: name goes from 0 to 1, size from 1 to 2.
  HeaderItem* first = header->Items.Insert(0);
  first->Text_Set(L"First");
  EXPECT_EQ(name->Index, 1);
  EXPECT_EQ(size->Index, 2);
  EXPECT_EQ(header->SendMessage(HDM_GETITEMCOUNT, 0, 0), 3);
  RefPtr<ItemLog> log;
  log.Attach(new ItemLog());
  // Bound only after the insertions. Their notice is still waiting in the queue, so the listener
  // hears it at the next pump.
  header->ItemsChanged.Bind(log.Get(), &ItemLog::Changed);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(log->log.size(), 1u);  // the three insertions coalesce
  struct Case {
    int set, stored;
  };
  // Width_Set raises 2 to 5 and lowers 5000 to 4096. The last case fits as it is and leaves 120
  // for the sum below.
  for (Case c : {Case{2, 5}, Case{5000, 4096}, Case{120, 120}}) {
    size->Width_Set(c.set);
    EXPECT_EQ(size->Width, c.stored) << c.set;
    EXPECT_EQ(size->GetRect().right - size->GetRect().left, c.stored) << c.set;
  }
  // The first two items were never given a width and count 80 each.
  EXPECT_EQ(header->ItemsWidth(), 80 + 80 + 120);
  // A divider dragged by the user may go below the clamp.
  HDITEMW tracked{};
  tracked.mask = HDI_WIDTH;
  tracked.cxy = 2;
  NMHEADERW nm{};
  nm.hdr.code = HDN_ENDTRACKW;
  // Index 1 is name since the insertion at the front.
  nm.iItem = 1;
  nm.pitem = &tracked;
  header->OnNotifyReflect(&nm.hdr, HDN_ENDTRACKW);
  EXPECT_EQ(name->Width, 2);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  // The width changes and the divider's notice since the last pump add a single entry between
  // them.
  EXPECT_EQ(log->log.size(), 2u);
}

// The header paints through a back buffer (its own drawing asked for with WM_PRINTCLIENT): the
// picture is the one the control draws straight into its window.
TEST(HeaderCtrlTest, ABufferedPaintShowsWhatTheControlDraws) {
  RefPtr<LogForm> form = ShowForm(400, 200);
  RefPtr<HeaderCtrl> header;
  header.Attach(new HeaderCtrl());
  header->SetStyle(header->Style_Get() | WS_VISIBLE);
  const wchar_t* names[] = {L"Name", L"Ext", L"Size"};
  for (int i = 0; i < 3; ++i) header->Items.Insert(i)->Text_Set(names[i]);
  header->Parent_Set(form);
  header->SetBounds(0, 0, 300, 20);
  // Repaints the given part but copies the whole strip from the window, so pixels outside the part
  // are compared as well. The result goes out by reference because ASSERT_TRUE needs a function
  // that returns nothing; a failed one leaves only this lambda.
  auto capture = [&](const RECT& part, std::vector<unsigned char>& pixels) {
    header->InvalidateRect(part);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    ClientDC client(header->Handle_Get());
    DibMemDc shot;
    ASSERT_TRUE(shot.Create(&client, 300, 20));
    shot.BitBlt(client, 0, 0, 300, 20, 0, 0, SRCCOPY);
    // GDI may batch the copy; the bitmap's bits can be read directly only after a flush.
    GdiFlush();
    pixels.assign(shot.Bits_Get(), shot.Bits_Get() + shot.Stride_Get() * 20);
  };
  ASSERT_TRUE(header->DoubleBuffer);
  std::vector<unsigned char> direct, whole, part;
  header->DoubleBuffer = false;
  capture(RECT{0, 0, 300, 20}, direct);
  header->DoubleBuffer = true;
  capture(RECT{0, 0, 300, 20}, whole);
  EXPECT_EQ(whole, direct);
  // A part repainted alone lands in its place.
  capture(RECT{40, 0, 300, 20}, part);
  // Only x from 40 on was repainted. A buffer copied back without that offset would shift the
  // texts and differ from the direct picture.
  EXPECT_EQ(part, direct);
  // Not a blank strip: the item texts are there.
  EXPECT_NE(std::count(direct.begin(), direct.end(), direct[0]), static_cast<long>(direct.size()));
}

struct Tabs {
  Tabs() {
    form = ShowForm(400, 200);
    tabs.Attach(new TabCtrl());
    tabs->SetStyle(tabs->Style_Get() | WS_VISIBLE);
    tabs->Parent_Set(form);
    tabs->SetBounds(0, 0, 400, 200);
    log.Attach(new ItemLog());
  }
  // Runs even when an assertion leaves the test early, so a simulated button does not stay down
  // for the next test.
  ~Tabs() { ReleaseKeys(); }
  MouseArgs At(int x, int y) {
    MouseArgs a;
    a.X = x;
    a.Y = y;
    return a;
  }
  RefPtr<LogForm> form;
  RefPtr<TabCtrl> tabs;
  RefPtr<ItemLog> log;
};

TEST(TabCtrlTest, InsertionRenumbersAndSelectionReports) {
  Tabs t;
  t.tabs->InsertItem(0, L"second");
  // The second insertion at 0 pushes the earlier tab to 1, and the third goes in at the end. Both
  // the wrapper's indexes and the native captions must follow.
  t.tabs->InsertItem(0, L"first");
  t.tabs->InsertItem(2, L"third");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.tabs->Items[i]->Index, i);
  EXPECT_EQ(TabText(*t.tabs, 0), "first");
  EXPECT_EQ(TabText(*t.tabs, 1), "second");
  EXPECT_EQ(TabText(*t.tabs, 2), "third");
  t.tabs->SelectionChanged.Bind(t.log.Get(), &ItemLog::Changed);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log, std::vector<std::string>{"changed"});  // tab 0 became the selected one
  NMHDR nm{t.tabs->Handle_Get(), 0, static_cast<UINT>(TCN_SELCHANGE)};
  t.tabs->OnNotifyReflect(&nm, TCN_SELCHANGE);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log.size(), 1u);  // the same tab again: nothing
  // TCM_SETCURSEL sends no TCN_SELCHANGE of its own, so the notification is passed in by hand
  // afterwards.
  t.tabs->SendMessage(TCM_SETCURSEL, 2, 0);
  t.tabs->OnNotifyReflect(&nm, TCN_SELCHANGE);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log.size(), 2u);
  RECT page = t.tabs->GetPageRect();
  EXPECT_GT(page.top, t.tabs->Items[0]->GetRect().top);
  EXPECT_TRUE(CaptureWindow(*t.tabs, L"tab-control.png"));
}

TEST(TabCtrlTest, DragPositionsAndRightClicks) {
  Tabs t;
  t.tabs->ItemMoved.Bind(t.log.Get(), &ItemLog::Moved);
  t.tabs->ItemRightClick.Bind(t.log.Get(), &ItemLog::Right);
  t.tabs->InsertItem(0, L"only");
  RECT r0 = t.tabs->Items[0]->GetRect();
  // A drag lasts only while the button reads as down, so the key state is set before the mouse
  // methods are called.
  SetKeyDown(VK_LBUTTON, true);
  MouseArgs a = t.At(r0.left + 5, r0.top + 5);
  t.tabs->OnMouseDown(a);
  a = t.At(r0.right + 200, r0.top + 5);
  t.tabs->OnMouseMove(a);
  EXPECT_TRUE(t.log->log.empty()) << "one tab drags nothing";
  a = t.At(0, 0);
  t.tabs->OnMouseUp(a);

  t.tabs->InsertItem(1, L"neighbour tab");
  t.tabs->InsertItem(2, L"third");
  r0 = t.tabs->Items[0]->GetRect();
  RECT r1 = t.tabs->Items[1]->GetRect();
  a = t.At(r0.left + 5, r0.top + 5);
  t.tabs->OnMouseDown(a);
  // Distance from the tab's left edge to the press. Adding it to a target position makes the rest
  // of the sum the distance dragged.
  int grab = 5;
  // Short of half the neighbour: the tab stays; past it: one move to position 1.
  int half = (r1.right - r1.left) / 2;
  // With a neighbour 80 wide, half is 40: this move drags the tab by 38, the next one by 40 + 40 +
  // 2 = 82.
  a = t.At(r0.left + grab + half - 2, r0.top + 5);
  t.tabs->OnMouseMove(a);
  EXPECT_TRUE(t.log->log.empty());
  a = t.At(r0.left + grab + half + (r1.right - r1.left) / 2 + 2, r0.top + 5);
  t.tabs->OnMouseMove(a);
  EXPECT_EQ(t.log->log, std::vector<std::string>{"moved 0>1"});
  SetKeyDown(VK_LBUTTON, false);
  t.tabs->OnMouseMove(a);  // the button is up: the drag is over
  EXPECT_EQ(t.log->log.size(), 1u);
  t.tabs->OnMouseUp(a);

  // A right click outside every tab reports -1; on a tab its index.
  t.log->log.clear();
  // NM_RCLICK comes with a plain NMHDR that holds no position. The tab is found from the cursor,
  // which must be placed before each call.
  NMHDR nm{t.tabs->Handle_Get(), 0, static_cast<UINT>(NM_RCLICK)};
  POINT outside = t.tabs->ClientToScreen(390, 150);
  SetCursorPos(outside.x, outside.y);
  t.tabs->OnNotifyReflect(&nm, NM_RCLICK);
  RECT r2 = t.tabs->Items[2]->GetRect();
  POINT on = t.tabs->ClientToScreen((r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2);
  SetCursorPos(on.x, on.y);
  t.tabs->OnNotifyReflect(&nm, NM_RCLICK);
  EXPECT_EQ(t.log->log, (std::vector<std::string>{"right -1", "right 2"}));
}

struct Table {
  explicit Table(bool editLabels) {
    form = ShowForm(400, 300);
    list.Attach(new ListView());
    list->SetStyle(list->Style_Get() | WS_VISIBLE | LVS_REPORT | (editLabels ? LVS_EDITLABELS : 0));
    list->Parent_Set(form);
    list->SetBounds(0, 0, 400, 300);
    // Columns come first, so that each row inserted below has the two SubItems the loop fills.
    list->Columns.Add(L"Name", 120);
    list->Columns.Add(L"Path", 200);
    for (int r = 0; r < 3; ++r) {
      ListView::Item* row = list->Items.Insert(r);
      row->SubItems[0]->Text_Set((L"name" + std::to_wstring(r)).c_str());
      row->SubItems[1]->Text_Set((L"path" + std::to_wstring(r)).c_str());
    }
    log.Attach(new ItemLog());
    list->BeforeLabelEdit.Bind(log.Get(), &ItemLog::Before);
    list->AfterLabelEdit.Bind(log.Get(), &ItemLog::After);
    // Delivers whatever building the table has queued, before a test binds further events.
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  // Replaces the editor's whole text, then sends the key that ends the edit: Return commits,
  // Escape cancels. If no editor is open, the assertion leaves this method but not the calling
  // test.
  void Type(const wchar_t* text, WPARAM key = VK_RETURN) {
    ASSERT_TRUE(list->IsEditing());
    SetWindowTextW(list->LabelEditor.Peek()->Handle_Get(), text);
    SendKey(*list->LabelEditor.Peek(), key);
  }
  std::string Cell(int r, int c) { return Narrow(list->Items[r]->SubItems[c]->Text_Get()); }
  RefPtr<LogForm> form;
  RefPtr<ListView> list;
  RefPtr<ItemLog> log;
};

TEST(ListViewTest, CellEditsThroughTheToolkitEditor) {
  // Run with and without LVS_EDITLABELS, since with that style the system has label editing of its
  // own beside the toolkit's.
  for (bool editLabels : {false, true}) {
    Table t(editLabels);
    t.list->BeginEdit(1, 1);
    ASSERT_TRUE(t.list->IsEditing()) << editLabels;
    EXPECT_EQ(GetFocus(), t.list->LabelEditor.Peek()->Handle_Get()) << editLabels;
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    ASSERT_TRUE(t.list->IsEditing()) << editLabels << ": the editor must survive the system's refused edit";
    t.Type(L"edited");
    EXPECT_EQ(t.Cell(1, 1), "edited") << editLabels;
    // The before event carries the stored text and the after event the typed one, each with row
    // and column.
    EXPECT_EQ(t.log->log, (std::vector<std::string>{"before 1,1:path1", "after 1,1:edited"})) << editLabels;
  }
}

TEST(ListViewTest, HandlersRedirectRefuseAndRemove) {
  Table t(false);
  t.log->handle = true;  // BeforeLabelEdit refuses
  t.list->BeginEdit(0, 0);
  EXPECT_FALSE(t.list->IsEditing());
  t.log->handle = false;
  t.log->redirectColumn = 1;  // edit the other column of the row
  t.list->BeginEdit(0, 0);
  t.log->redirectColumn = -1;
  ASSERT_TRUE(t.list->IsEditing());
  // The editor opens with the text the handler put in, not with the cell's own path0.
  EXPECT_EQ(Narrow(t.list->LabelEditor.Peek()->GetText()), "other");
  t.log->handle = true;  // AfterLabelEdit refuses the new text
  t.Type(L"refused");
  EXPECT_EQ(t.Cell(0, 1), "path0");
  t.log->handle = false;
  t.list->BeginEdit(2, 0);
  t.log->removeFrom = t.list.Get();  // the handler removes the row: the commit does nothing
  t.Type(L"gone");
  // Only row 2 is gone. The checks below make sure that "gone" was not written into a remaining
  // row.
  EXPECT_EQ(t.list->Items.Count_Get(), 2);
  EXPECT_EQ(t.Cell(0, 0), "name0");
  EXPECT_EQ(t.Cell(1, 0), "name1");
  t.log->removeFrom = nullptr;
  t.list->BeginEdit(0, 0);
  t.Type(L"cancelled", VK_ESCAPE);
  EXPECT_EQ(t.Cell(0, 0), "name0");
  // The last entry is still the before event: a cancelled edit raises no after event.
  EXPECT_EQ(t.log->log.back(), "before 0,0:name0");
}

TEST(ListViewTest, RowsColumnsAndSelection) {
  Table t(false);
  // Rows run from 0 to 2, so 3 is the first index out of range; with nothing selected, even
  // SelItems[0] is.
  EXPECT_THROW(t.list->Items.RemoveAt(3), ExceptionOutOfRange);
  EXPECT_THROW(t.list->SelItems[0], ExceptionOutOfRange);
  t.list->Items.RemoveAt(0);
  EXPECT_EQ(t.list->Items[0]->Index, 0);
  EXPECT_EQ(t.list->Items[1]->Index, 1);
  t.list->Columns.Add(L"Third", 60);
  // A column added later gives the existing rows an empty cell too.
  EXPECT_EQ(t.list->Items[0]->SubItems.Count_Get(), 3);
  EXPECT_EQ(t.Cell(1, 2), "");
  t.list->SelectionChanged.Bind(t.log.Get(), &ItemLog::Changed);
  t.list->SelectedIndex_Set(1);
  EXPECT_EQ(t.list->SelectedIndex(), 1);
  EXPECT_EQ(t.list->SelItems[0], t.list->Items[1]);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log, std::vector<std::string>{"changed"});
  t.list->SelectedIndex_Set(1);  // already the only one
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log.size(), 1u);
  t.list->SelectedIndex_Set(-1);
  EXPECT_EQ(t.list->SelectedIndex(), -1);
  t.list->SelectedIndex_Set(0);
  // The rows are name1, name2 at this point; moving 0 to 1 turns them into name2, name1.
  t.list->Items.Move(0, 1);
  EXPECT_EQ(t.Cell(1, 0), "name1");
  EXPECT_TRUE(CaptureWindow(*t.list, L"system-list-view.png"));
}

TEST(ListViewTest, CheckBoxesReportTheirRowOnce) {
  Table t(false);
  // Switching the boxes on gives the rows their first state image. That is pumped through before
  // the log is bound, so it records later changes only.
  t.list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  t.list->ItemCheckChanged.Bind(t.log.Get(), &ItemLog::Checked);
  auto check = [&](int row, bool on) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // The check mark is a state image number in the item's state: 2 is checked, 1 is unchecked.
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    t.list->SendMessage(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  };
  check(1, true);
  // Selecting a row also changes an item's state, but not its check box, so it must add nothing
  // between the two entries.
  t.list->Items[2]->Selected_Set(true);
  check(1, false);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(t.log->log, (std::vector<std::string>{"checked 1", "checked 1"}));
}

}  // namespace
