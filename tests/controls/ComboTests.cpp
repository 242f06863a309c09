// Combo boxes, list boxes, the owner-drawn combo box, radio groups, the progress bar and the date
// picker on real windows.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "controls/ComboBoxEx.h"
#include "controls/ListBox.h"
#include "foundation/DateTime.h"
#include "gui/WindowMap.h"
#include "gui/draw/DC.h"
#include "gui/resources/DateTimePicker.h"
#include "gui/resources/ProgressBar.h"
#include "gui/resources/RadioButton.h"
#include "gui/window/WindowTestSupport.h"

using dlgtest::Counter;
using dlgtest::ShownForm;
using testsupport::PumpUntilIdle;
using wintest::LogForm;

namespace {

// Keeps the Cancel flag of each CloseUp in delivery order, so a single vector comparison checks
// both how often the list closed and how each closing ended.
struct CloseLog : Object {
  std::vector<bool> cancels;
  void On(Object*&, CancelEventArgs& args) { cancels.push_back(args.Cancel); }
};

TEST(ComboBoxTest, CloseUpTellsWhetherEscapeClosedTheList) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ComboBox> combo;
  combo.Attach(new ComboBox());
  combo->Parent_Set(form);
  combo->SetBounds(10, 10, 200, 200);
  combo->SetVisible(true);
  EXPECT_EQ(combo->EditBox->Handle_Get(), nullptr);  // a drop-down list has no edit field
  for (const wchar_t* text : {L"one", L"two", L"three"}) combo->Items.Insert(combo->Items.Count_Get(), text);
  CloseLog closes;
  combo->CloseUp.Bind(&closes, &CloseLog::On);
  combo->SetFocus(true);
  combo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(combo->IsDroppedDown());
  RECT dropped = combo->GetDroppedRect();  // the list's rows are redrawn within it
  EXPECT_GT(dropped.bottom - dropped.top, 30) << "the dropped list's rectangle";
  ::SendMessageW(combo->Handle_Get(), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_FALSE(combo->IsDroppedDown());
  combo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);  // opening again clears the flag
  // Closed by message this time, so the event must carry false although the closing before it
  // carried true. A flag left standing from Escape would give {true, true}.
  combo->SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(closes.cancels, (std::vector<bool>{true, false}));
}

TEST(ComboBoxTest, AnEditableComboBoxLendsItsEditField) {
  RefPtr<LogForm> form = ShownForm();
  // Counted after the form is shown, so the form's own windows are in both counts and only entries
  // left behind by the combo box can make them differ.
  int windows = WindowMap::Count_Get();
  {
    RefPtr<ComboBox> combo;
    combo.Attach(new ComboBox());
    // CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so the whole mask has to be cleared first.
    // Adding CBS_DROPDOWN to a drop-down list would leave the value at 3, and there would be no
    // edit field.
    combo->SetStyle((combo->Style_Get() & ~static_cast<DWORD>(CBS_DROPDOWNLIST)) | CBS_DROPDOWN);
    combo->Parent_Set(form);
    HWND edit = combo->EditBox->Handle_Get();
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(edit, combo->Handle_Get());
    EXPECT_EQ(GetParent(edit), combo->Handle_Get());
    // Looking up the edit's handle must lead to the very EditBox object the combo box holds, not
    // to a second wrapper around the same window.
    EXPECT_EQ(WindowMap::Find(edit), combo->EditBox.Get());
    combo->SetText(L"typed");
    EXPECT_STREQ(combo->EditBox->GetText().Text(), L"typed");
  }
  EXPECT_EQ(WindowMap::Count_Get(), windows);  // the combo box and its borrowed edit are gone from the map
}

TEST(ComboBoxTest, TextChangesOncePerShownText) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ComboBox> combo;
  combo.Attach(new ComboBox());
  combo->Parent_Set(form);
  Counter texts, selections;
  combo->TextChanged.Listeners.Bind(&texts, &Counter::On);
  combo->SelectedIndexChanged.Bind(&selections, &Counter::On);
  combo->Items.Insert(0, L"beta");
  combo->Items.Insert(0, L"alpha");
  combo->Items.Insert(2, L"gamma");  // at Count: appends
  // With three items the valid positions are 0 to 3, where 3 appends. The count read from the
  // window afterwards shows that neither refused insertion left a row in the native list.
  EXPECT_THROW(combo->Items.Insert(4, L"far"), ExceptionInvalidArg);
  EXPECT_THROW(combo->Items.Insert(-1, L"before"), ExceptionInvalidArg);
  EXPECT_EQ(combo->SendMessage(CB_GETCOUNT, 0, 0), 3);
  // The target index counts after the removal: alpha, beta, gamma becomes beta, gamma, alpha. The
  // native list and Items are both read below because a move has to keep the two in step.
  combo->Items.Move(0, 2);
  wchar_t text[32] = {};
  // CB_GETLBTEXT is given no buffer length, so the array must have room for the item's whole text
  // and its terminator.
  combo->SendMessage(CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"alpha");
  EXPECT_STREQ(combo->Items[2]->Text.Text(), L"alpha");
  for (int pick : {1, 1, 0}) {  // as a mouse choice reports it
    // CB_SETCURSEL does not make the system send CBN_SELCHANGE, so the notification is reflected
    // by hand on the next line.
    combo->SendMessage(CB_SETCURSEL, pick, 0);
    combo->OnCommandReflect(CBN_SELCHANGE);
    ASSERT_TRUE(PumpUntilIdle());
  }
  // Each of the three notifications counts as a selection change, including the repeated 1, while
  // the text event depends on what is shown.
  EXPECT_EQ(selections.count, 3);
  EXPECT_EQ(texts.count, 2);  // "gamma", then "beta"; picking gamma again showed nothing new
  combo->Items.Clear();
  EXPECT_EQ(combo->SendMessage(CB_GETCOUNT, 0, 0), 0);
}

TEST(ListBoxTest, InsertingSelectingAndReportingOnce) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ListBox> list;
  list.Attach(new ListBox());
  EXPECT_EQ(list->InsertItem(0, L"early"), nullptr);  // no window yet
  EXPECT_EQ(list->Items.Count_Get(), 0);
  list->SelectedIndex_Set(0);  // no window: nothing
  list->Parent_Set(form);
  Counter changes;
  list->SelectedItemChanged.Bind(&changes, &Counter::On);
  list->InsertItem(0, L"b");
  list->InsertItem(0, L"a");
  // Putting a before b moves b from 0 to 1, and c is then appended at 2. The loop below therefore
  // checks that Index is renumbered on insertion and not just stored once.
  list->InsertItem(2, L"c");
  ASSERT_EQ(list->Items.Count_Get(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list->Items[i]->Index, i);
  // An index past the end is clamped to the last item, so 100 gives 2, and a negative one gives
  // -1, no selection. The changes column is a running total: the repeated 100 leaves it at 1,
  // clearing the selection makes it 2 and choosing item 0 makes it 3.
  struct Case {
    int set, selected, changes;
  } cases[] = {{100, 2, 1}, {100, 2, 1}, {-5, -1, 2}, {0, 0, 3}};
  for (const Case& c : cases) {
    list->SelectedIndex_Set(c.set);
    list->CheckSelection();
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(list->SelectedIndex(), c.selected) << c.set;
    EXPECT_EQ(changes.count, c.changes) << c.set;
  }
  // The item last reported goes, then nothing is selected: none equals none.
  list->SelectedIndex_Set(-1);
  // The row is taken out of Items and out of the native list in separate steps. The item reported
  // by the last case is gone before CheckSelection looks again.
  list->Items.RemoveAt(0);
  list->SendMessage(LB_DELETESTRING, 0, 0);
  list->CheckSelection();
  ASSERT_TRUE(PumpUntilIdle());
  // In the table above, going from an item to no selection raised a change. Here the total stays
  // at 3 because the item last reported no longer exists.
  EXPECT_EQ(changes.count, 3);
}

struct DrawLog : Object {
  std::vector<RECT> images;
  void On(Object*&, ComboDrawArgs& args) { images.push_back(args.Rect); }
};

TEST(ComboBoxExTest, IndentAndImageRoomInTheListOnly) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ComboBoxEx> box;
  box.Attach(new ComboBoxEx());
  box->Parent_Set(form);
  box->SetBounds(10, 10, 250, 34);
  box->SetVisible(true);
  box->Items.Insert(0, L"C:\\", 0);
  // The last argument is the indent level. It shows below as the distance by which this row's
  // image rectangle moves to the right.
  box->Items.Insert(1, L"Work", 2);
  EXPECT_THROW(box->Items.Insert(3, L"far", 0), ExceptionInvalidArg);
  EXPECT_EQ(box->Items[1]->Index, 1);
  EXPECT_EQ(box->Combo->SendMessage(CB_GETCOUNT, 0, 0), 2);
  box->ShowImages = true;
  DrawLog log;
  box->DrawItemImage.Bind(&log, &DrawLog::On);
  DibMemDc canvas;
  ClientDC screen(box->Handle_Get());
  ASSERT_TRUE(canvas.Create(&screen, 200, 20));
  // Fills in the record that WM_DRAWITEM would carry and draws into a memory bitmap, so any row
  // and state can be tried without opening the list.
  auto draw = [&](int index, UINT state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemState = state;
    item.hDC = canvas.Handle_Get();
    item.rcItem = RECT{0, 0, 200, 20};
    box->OnDrawItem(0, reinterpret_cast<LPARAM>(&item));
  };
  draw(0, 0);
  draw(1, 0);
  draw(1, ODS_COMBOBOXEDIT);
  ASSERT_EQ(log.images.size(), 3u);
  EXPECT_EQ(log.images[0].left, 2);
  EXPECT_EQ(log.images[1].left, 2 + 16);  // two levels of 8 pixels
  EXPECT_EQ(log.images[2].left, 2);       // the selection field is not indented
  EXPECT_EQ(log.images[0].right - log.images[0].left, 16);
  box->Items[1]->Select();
  EXPECT_EQ(box->Combo->SelectedIndex(), 1);
  // Removing the first item must renumber the remaining one from 1 to 0 and also drop the row from
  // the inner combo box.
  box->Items.RemoveAt(0);
  EXPECT_EQ(box->Items[0]->Index, 0);
  EXPECT_EQ(box->Combo->SendMessage(CB_GETCOUNT, 0, 0), 1);
  box->Items.Clear();
  EXPECT_EQ(box->Combo->Items.Count_Get(), 0);
}

// Given a taller box, the combo box keeps the height of its selection field and the control
// follows it; the drop-down list opens with room for its items, and a row whose picture changes
// while it is open is painted again.
TEST(ComboBoxExTest, TheControlFollowsTheHeightOfTheSelectionField) {
  RefPtr<LogForm> form = ShownForm();
  // -1 means not measured yet. The first pass stores the height the combo box settles on, and the
  // second pass, given a different box, must arrive at the same height.
  int natural = -1;
  for (int given : {60, 30}) {
    RefPtr<ComboBoxEx> box;
    box.Attach(new ComboBoxEx());
    box->Parent_Set(form);
    box->SetVisible(true);
    // The arguments are edges, not a size: right 250 less left 10 is the width of 240 expected
    // below, and a bottom of 10 + given makes the box given pixels high.
    box->SetBounds(10, 10, 250, 10 + given);
    ASSERT_TRUE(PumpUntilIdle());
    RECT combo = box->Combo->GetBounds();
    if (natural < 0) natural = combo.bottom - combo.top;
    EXPECT_EQ(combo.bottom - combo.top, natural) << given;
    EXPECT_EQ(combo.right - combo.left, 240) << given;
    RECT client = box->GetClientRect();
    EXPECT_EQ(client.bottom, natural) << given;
    for (int i = 0; i < 5; ++i) box->Items.Insert(i, L"item", 0);
    box->Combo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    // The open list is a window of its own, whose handle comes from GetComboBoxInfo. The call
    // fails unless cbSize is set first.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box->Combo->Handle_Get(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    EXPECT_TRUE(IsWindowVisible(info.hwndList)) << given;
    int row = static_cast<int>(box->Combo->SendMessage(CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(list.bottom - list.top, 5 * row) << given;
    // Everything pending is painted first and the update region is checked to be empty, so the
    // region found after RedrawItem can only come from that call.
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_FALSE(GetUpdateRect(info.hwndList, nullptr, FALSE)) << given;
    box->Combo->RedrawItem(3);
    RECT row3{};
    EXPECT_TRUE(GetUpdateRect(info.hwndList, &row3, FALSE)) << given;
    // The update rectangle is in the list's client coordinates, so with rows of equal height and
    // no scrolling, row 3 starts below three full rows.
    EXPECT_EQ(row3.top, 3 * row) << given;
    box->Combo->SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(PumpUntilIdle());
  }
  // Both given heights, 60 and 30, are larger than this, so the control had to shrink in each
  // pass.
  EXPECT_LT(natural, 30);
}

TEST(RadioGroup, ExactlyOneOfThreeStaysChecked) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<RadioButton> radios[3];
  Counter changes[3], clicks;
  for (int i = 0; i < 3; ++i) {
    radios[i].Attach(new RadioButton());
    radios[i]->GroupIndex = 0;
    radios[i]->Parent_Set(form);
    radios[i]->CheckedChanged.Bind(&changes[i], &Counter::On);
  }
  radios[0]->SetChecked(true);
  ASSERT_TRUE(PumpUntilIdle());
  radios[1]->SetChecked(true);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_FALSE(radios[0]->IsChecked());
  EXPECT_TRUE(radios[1]->IsChecked());
  EXPECT_FALSE(radios[2]->IsChecked());
  // The first button was switched on and then off by the group, which makes two changes; the
  // second has only been switched on.
  EXPECT_EQ(changes[0].count, 2);
  EXPECT_EQ(changes[1].count, 1);
  radios[1]->SetChecked(false);  // the only checked one: the rule checks it again
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_TRUE(radios[1]->IsChecked());
  // Switching off and being checked again are two changes, so the count goes from 1 to 3. The
  // click below does the same and takes it to 5.
  EXPECT_EQ(changes[1].count, 3);
  radios[1]->Clicked.Bind(&clicks, &Counter::On);
  radios[1]->OnCommandReflect(BN_CLICKED);  // a click on the checked one
  EXPECT_EQ(clicks.count, 0);              // posted
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_TRUE(radios[1]->IsChecked());
  EXPECT_EQ(changes[1].count, 5);
  EXPECT_EQ(clicks.count, 1);
  // The group rule ran several times, yet it must not touch a button whose state stays the same.
  EXPECT_EQ(changes[2].count, 0);
}

TEST(RadioGroup, AutoSizeIsTheTextPlusTheGlyph) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<RadioButton> radio;
  radio.Attach(new RadioButton());
  radio->AutoSize = true;
  radio->Parent_Set(form);
  radio->SetText(L"Size");
  radio->DoLayout();
  int narrow = radio->GetClientRect().right;
  ClientDC dc(radio->Handle_Get());
  EXPECT_EQ(narrow, 20 + dc.GetTextExtent(L"Size", 4, &radio->GetFont()).cx);
  // There is no DoLayout call after this text, so changing the text of an auto-sized button must
  // resize it without one.
  radio->SetText(L"Size of the files");
  EXPECT_GT(radio->GetClientRect().right, narrow);
}

TEST(SmallControls, ProgressRangeAndDateWithMilliseconds) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ProgressBar> bar;
  bar.Attach(new ProgressBar());
  bar->Parent_Set(form);
  for (int n : {0, 9}) {
    bar->SetProgress(n, n);
    // With FALSE as its first argument PBM_GETRANGE returns the upper limit. The pass with 0
    // covers an empty range, where limit and position are both 0.
    EXPECT_EQ(bar->SendMessage(PBM_GETRANGE, FALSE, 0), n);
    EXPECT_EQ(bar->SendMessage(PBM_GETPOS, 0, 0), n);
  }
  RefPtr<DateTimePicker> picker;
  picker.Attach(new DateTimePicker());
  picker->Parent_Set(form);
  // The third field is the day of the week, so this is 29 February 2024, 13:45:30 and 250
  // milliseconds.
  SYSTEMTIME t{2024, 2, 0, 29, 13, 45, 30, 250};
  picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
  SYSTEMTIME back{};
  picker->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&back));
  // The milliseconds are taken from what the control gives back, so the test does not depend on
  // whether it keeps them. One millisecond is 10,000 ticks, so 250 would add 2,500,000.
  int64_t expected = DateTime::Make(2024, 2, 29, 13, 45, 30).Ticks + back.wMilliseconds * 10000LL;
  EXPECT_EQ(picker->Value_Get(), expected);
  EXPECT_EQ(picker->Value_Get() % DateTime::TicksPerSecond, back.wMilliseconds * 10000LL);
}

}  // namespace
