// The check-box list on a real shown window: keys, wheel, scroll bars, box clicks, rename rules,
// row changes that renumber, and a picture of it beside the tree.
#include <string>
#include <vector>

#include "TreeTestSupport.h"
#include "controls/CheckBoxList.h"
#include "foundation/Timer.h"
#include "gui/draw/GdiObject.h"

using namespace listtest;
using namespace treetest;

namespace {

// Records what the list raises so that tests can compare whole sequences. Rows puts such a list on
// a shown form, and its helpers call the list's key and mouse handlers directly instead of posting
// input, so toggles and renames land in the log in call order. Focus changes are only counted,
// apart from the log, which keeps the expected sequences free of them.
class LogList : public CheckBoxList {
public:
  LogList() {
    SetStyle(WS_CHILD | WS_VISIBLE);
    CheckedChanged.Bind(this, &LogList::OnChecked);
    ItemRenamed.Bind(this, &LogList::OnRenamed);
    FocusedItemChanged.Listeners.Bind(this, &LogList::OnFocus);
  }
  void OnChecked(Object*&, ItemEventArgs& args) { log.push_back("checked " + std::to_string(args.Index)); }
  void OnRenamed(Object*&, ItemEventArgs& args) {
    log.push_back("renamed " + std::to_string(args.Index) + ":" + Narrow(args.Text));
  }
  void OnFocus(Object*&, EventArgs&) { ++focusReports; }
  std::vector<std::string> log;
  int focusReports = 0;
};

// Rows of 18 pixels in a list 72 pixels high: room for 4.
struct Rows {
  // The final pump lets posted work settle, so a test starts with the rows, their texts and the
  // scroll bar in place.
  explicit Rows(int count, int height = 72) {
    form = ShowForm(200, 200);
    list.Attach(new LogList());
    list->Parent_Set(form);
    list->SetBounds(0, 0, 200, height);
    for (int i = 0; i < count; ++i) list->InsertItem(i)->Text_Set((L"row " + std::to_wstring(i)).c_str());
    Pump();
  }
  // Runs also when an assertion ends the test early, so a key state set by Click does not reach
  // the next test.
  ~Rows() {
    ReleaseKeys();
    list->Parent_Set(nullptr);
  }
  static void Pump() { EXPECT_TRUE(testsupport::PumpUntilIdle()); }
  // A failed assertion here returns from this helper only; the calling test goes on with the
  // failure recorded.
  void Activate() {
    list->SetFocus(true);
    Pump();
    ASSERT_TRUE(list->ActiveWithin);
  }
  void Key(UINT key) {
    KeyArgs args;
    args.Key = key;
    list->OnKeyDown(args);
    EXPECT_TRUE(args.Handled);
  }
  // Aims at the middle of the row as currently scrolled: row 3 with TopRow 0 gives 3 * 18 + 9 =
  // 63, and so does row 9 with TopRow 6. The real cursor is moved to the same point, so the
  // arguments and the cursor position agree.
  MouseArgs At(int row, int x) {
    MouseArgs args;
    args.X = x;
    args.Y = (row - list->TopRow) * 18 + 9;
    POINT p = list->ClientToScreen(args.X, args.Y);
    SetCursorPos(p.x, p.y);
    return args;
  }
  // The left button reads as down during the press and as up again before the release is handled,
  // the order a real click has.
  void Click(int row, int x) {
    MouseArgs args = At(row, x);
    SetKeyDown(VK_LBUTTON, true);
    list->OnMouseDown(args);
    SetKeyDown(VK_LBUTTON, false);
    list->OnMouseUp(args);
  }
  // Declared before the list, so the list's reference is dropped first.
  RefPtr<wintest::LogForm> form;
  RefPtr<LogList> list;
};

TEST(CheckBoxList, KeysWheelAndScrollBars) {
  Rows r(10);
  r.Activate();
  EXPECT_EQ(r.list->VisibleRows, 4);
  r.Key(VK_END);
  EXPECT_EQ(r.list->FocusedIndex(), 9);
  // With 10 rows and room for 4, the last possible top row is 10 - 4 = 6. Page Up then moves the
  // focus from row 9 to row 6, the first one in view.
  EXPECT_EQ(r.list->TopRow, 6);
  r.Key(VK_PRIOR);
  EXPECT_EQ(r.list->FocusedIndex(), 6);
  r.Key(VK_HOME);
  EXPECT_EQ(r.list->FocusedIndex(), 0);
  EXPECT_EQ(r.list->TopRow, 0);
  MouseArgs wheel;
  wheel.Delta = 1;
  r.list->OnMouseWheel(wheel);  // at the top: nothing moves
  EXPECT_EQ(r.list->TopRow, 0);
  wheel.Delta = -1;
  r.list->OnMouseWheel(wheel);
  EXPECT_EQ(r.list->TopRow, 3);
  EXPECT_TRUE(r.list->Style_Get() & WS_VSCROLL);

  // Four rows of 18 fill the 72 pixels exactly, so no scroll bar may appear until a fifth row is
  // added.
  Rows exact(4);
  EXPECT_FALSE(exact.list->Style_Get() & WS_VSCROLL);
  exact.list->InsertItem(4)->Text_Set(L"one more");
  Rows::Pump();
  EXPECT_TRUE(exact.list->Style_Get() & WS_VSCROLL);
}

TEST(CheckBoxList, BoxClicksFocusAndToggle) {
  Rows r(5);
  r.Click(1, 8);  // on the box
  EXPECT_EQ(r.list->FocusedIndex(), 1);
  EXPECT_TRUE(r.list->Items[1]->Checked);
  r.Click(2, 60);  // on the text
  EXPECT_EQ(r.list->FocusedIndex(), 2);
  EXPECT_FALSE(r.list->Items[2]->Checked);
  MouseArgs box = r.At(3, 8);
  r.list->OnMouseDown(box);
  r.list->OnMouseUp(box);
  // Windows reports the second press of a double click as a double-click message in place of a
  // button-down, so the list must toggle there as well. Otherwise two quick clicks would toggle
  // the box once.
  r.list->OnMouseDoubleClick(box);
  r.list->OnMouseUp(box);
  EXPECT_FALSE(r.list->Items[3]->Checked);  // toggled twice
  EXPECT_EQ(r.list->log, (std::vector<std::string>{"checked 1", "checked 3", "checked 3"}));
}

TEST(CheckBoxList, RenameRules) {
  struct Case {
    const char* name;
    bool secondClick;  // false: only the click that focused the row
    const wchar_t* typed;
    UINT endKey;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"same text still renamed", true, L"row 2", VK_RETURN, {"renamed 2:row 2"}},
      {"new text", true, L"other", VK_RETURN, {"renamed 2:other"}},
      {"cancelled", true, L"other", VK_ESCAPE, {}},
      {"the focusing click", false, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    Rows r(5);
    // Created before the clicks, so the rename delay they start is measured on the fake time.
    FakeClock clock;
    r.list->Editable = true;
    r.Activate();
    r.Click(2, 25);
    if (c.secondClick) r.Click(2, 25);
    // Advancing the clock only makes the delay expire; the direct TimerProc call runs the timer,
    // so no real waiting is needed.
    clock.Advance(CheckBoxList::RenameDelay);
    TimerManager::TimerProc(nullptr, 0, 0, 0);
    EXPECT_EQ(r.list->IsEditing(), c.secondClick) << c.name;
    // Keeps the case without an edit, whose typed text is null, away from the label editor.
    if (r.list->IsEditing()) {
      SetWindowTextW(r.list->LabelEditor.Peek()->Handle_Get(), c.typed);
      SendKey(*r.list->LabelEditor.Peek(), c.endKey);
      Rows::Pump();
    }
    EXPECT_EQ(r.list->log, c.log) << c.name;
  }
}

TEST(CheckBoxList, RowChangesRenumberAndFocusReportsById) {
  Rows r(5);
  // Rows 0 1 2 3 4 become 1 2 3 0 4 by the move and 1 3 0 4 by the removal, so "row 0" ends at
  // index 2 and each Index must match its new place.
  r.list->Items.Move(0, 3);
  r.list->Items.RemoveAt(1);
  for (int i = 0; i < r.list->Items.Count_Get(); ++i) EXPECT_EQ(r.list->Items[i]->Index, i);
  EXPECT_EQ(Narrow(r.list->Items[2]->Text), "row 0");
  r.list->FocusedIndex_Set(2);
  Rows::Pump();
  // Taken after the pump, so the report for focusing row 2 is already counted. The removal and the
  // new focus below then add a single report, though the focused index is 2 before and after.
  int reports = r.list->focusReports;
  // The focused row goes and a new one, perhaps at its address, takes the focus at once.
  r.list->Items.RemoveAt(2);
  r.list->FocusedItem_Set(r.list->InsertItem(2));
  Rows::Pump();
  EXPECT_EQ(r.list->focusReports, reports + 1);
  EXPECT_EQ(r.list->FocusedIndex(), 2);
  // A click on a row below the rows hits nothing.
  EXPECT_EQ(r.list->RowFromPoint(10, 5 * 18 + 2), -1);
}

// A tree with lines, check boxes, images, a selected and a focused node beside a check-box list.
class SquareImages : public Object {
public:
  void Draw(Object*&, UserTreeView::ImageDrawArgs& args) {
    RECT box = args.ImageBox;
    // Centres a 12 pixel high square: a box from 0 to 18 has its middle at 9, so the square runs
    // from 3 to 15.
    int top = (box.top + box.bottom) / 2 - 6;
    COLORREF colour = args.Node->HasChildren() ? RGB(230, 180, 40) : RGB(70, 140, 200);
    args.Dc->FillSolidRect(RECT{box.left + 2, top, box.right - 2, top + 12}, colour);
  }
};

TEST(CheckBoxList, PictureBesideTheTreeAndNoGdiLeft) {
  RefPtr<wintest::LogForm> form = ShowForm(480, 240);
  int before = -1;  // once the first control has painted: the runtime's first paint settles its own objects
  {
    RefPtr<LogTree> tree;
    tree.Attach(new LogTree());
    tree->Parent_Set(form);
    tree->SetBounds(0, 0, 260, 240);
    RefPtr<SquareImages> images;
    images.Attach(new SquareImages());
    tree->ImageDraw.Bind(images.Get(), &SquareImages::Draw);
    tree->EnableCheckBoxes();
    tree->MultiSelect = true;
    UserTreeViewNodeList& top = tree->Root->Children;
    UserTreeViewNode* docs = top.Insert(0, L"Documents");
    UserTreeViewNode* letters = docs->Children.Insert(0, L"Letters");
    letters->Children.Insert(0, L"2026");
    docs->Children.Insert(1, L"Invoices");
    docs->Children.Insert(2, L"Scans");
    UserTreeViewNode* music = top.Insert(1, L"Music");
    music->Children.Insert(0, L"Albums");
    top.Insert(2, L"Pictures")->CheckState = true;
    top.Insert(3, L"a folder name wider than the tree itself");
    docs->Expanded_Set(true);
    letters->Expanded_Set(true);
    docs->CheckState = true;
    Rows::Pump();
    // The baseline is read with the tree painted but the list not yet created, so handles the list
    // leaves behind show up as a difference at the end.
    before = GdiHandleMap::Count_Get();
    tree->SetFocus(true);
    tree->AddSelected(docs->Children.GetAt(1));
    tree->AddSelected(docs->Children.GetAt(2));
    tree->SetFocusedNode(docs->Children.GetAt(2));

    RefPtr<LogList> list;
    list.Attach(new LogList());
    list->Parent_Set(form);
    list->SetBounds(270, 0, 480, 110);
    const wchar_t* names[] = {L"Back", L"Forward", L"Up", L"Refresh", L"Copy", L"Move", L"Delete"};
    for (int i = 0; i < 7; ++i) list->InsertItem(i)->Text_Set(names[i]);
    list->Items[0]->Checked_Set(true);
    list->Items[2]->Checked_Set(true);
    list->FocusedIndex_Set(1);
    Rows::Pump();
    // Seven rows need 7 * 18 = 126 pixels and the list is 110 high.
    EXPECT_TRUE(list->Style_Get() & WS_VSCROLL);
    EXPECT_TRUE(CaptureWindow(*form, L"tree-and-checkboxlist.png"));
    // Repeated painting makes even one handle lost per paint stand out in the final count.
    for (int i = 0; i < 200; ++i) {
      tree->Invalidate();
      list->Invalidate();
      UpdateWindow(form->Handle_Get());
    }
    tree->Parent_Set(nullptr);
    list->Parent_Set(nullptr);
  }
  // The inner block has dropped its references by now; pumping runs work still posted before the
  // handles are counted.
  Rows::Pump();
  EXPECT_EQ(GdiHandleMap::Count_Get(), before);
}

}  // namespace
