// Toolbar: measuring with and without a limit, drop-down parts, the skin flags of checked buttons,
// clicks against drop-down clicks, drop-marker quarters and the tips that ToolTipNeeded cancels or
// replaces.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/commands/Toolbar.h"
#include "gui/DragDropArgs.h"
#include "gui/resources/ToolTipManager.h"
#include "support/PumpUntilIdle.h"
#include "tests/controls/DockTestSupport.h"

using namespace wintest;
using docktest::Make;

namespace {

// Records the calls the tests care about instead of acting on them: neither override passes the
// call on to Toolbar, so a drop-down click or a drop ends in these vectors.
class RecordingBar : public Toolbar {
public:
  void ShowDropDown(ToolButton* button) override { dropDowns.push_back(button->Index); }
  // A drop that hits no item is stored as -1, which no button index equals. drops and markers grow
  // together, so back() of both describes the same call.
  void OnItemDrop(DragDropArgs&, ToolItem* item, int marker) override {
    drops.push_back(item ? item->Index : -1);
    markers.push_back(marker);
  }
  std::vector<int> dropDowns;
  std::vector<int> drops;
  std::vector<int> markers;
};

// cancel and text are what the next OnTip hands back, so a test sets them before it asks for a
// tip; clicks collects the indexes that OnClick receives.
struct BarListener : Object {
  std::vector<int> clicks;
  bool cancel = false;
  String text;
  void OnClick(Object*&, ToolBarArgs& args) { clicks.push_back(args.Item->Index); }
  void OnTip(Object*&, ToolBarArgs& args) {
    args.Cancel = cancel;
    args.Text.Assign(text.Text());
  }
};

class ToolbarTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(100, 100, 500, 300);
    form->SetVisible(true);
    bar = Make<RecordingBar>();
    bar->Side = DockSideTop;
    bar->Parent_Set(form);
    bar->SetBounds(10, 10, 390, 40);
    bar->SetVisible(true);
    listener = Make<BarListener>();
    bar->ButtonClick.Bind(listener.Get(), &BarListener::OnClick);
  }
  // A capture still held after a press is given up before the form goes, so that it cannot reach
  // into the next test.
  void TearDown() override {
    Window::ReleaseMouseCapture();
    form->SetVisible(false);
  }
  void Layout() {
    bar->DoLayout();
    testsupport::PumpUntilIdle();
  }
  // Sends a message to the bar at its client point, with the cursor there.
  void At(UINT msg, int x, int y) {
    // The message carries client coordinates but SetCursorPos needs screen ones. The cursor moves
    // as well because PaintFlags follows the cursor's real position, not the last message.
    POINT s = bar->ClientToScreen(x, y);
    SetCursorPos(s.x, s.y);
    ::SendMessageW(bar->Handle_Get(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }

  RefPtr<LogForm> form;
  RefPtr<RecordingBar> bar;
  RefPtr<BarListener> listener;
};

TEST_F(ToolbarTest, MeasureWithLimitsAndDropDowns) {
  for (int i = 0; i < 10; ++i) bar->InsertButton(i);
  // Buttons are 22 wide and are not cut: a limit of 100 holds four, 4 * 22 = 88. The limit -1
  // means none, so ten give 220, and 50 in the other direction holds two, 44.
  EXPECT_EQ(bar->Measure(1, 100).cx, 88);
  EXPECT_EQ(bar->Measure(1, -1).cx, 220);
  EXPECT_EQ(bar->Measure(2, 50).cy, 44);
  EXPECT_EQ(bar->Item_Get(9)->Index, 9);
  ToolButton* first = static_cast<ToolButton*>(bar->Item_Get(0));
  first->SetText(L"Text");  // no ShowText: not measured
  first->HasDropDown_Set(true);
  // The drop-down part adds 12 to the 22 of the button. On a bar docked left the same 12 goes to
  // the height and the width stays 22.
  EXPECT_EQ(first->GetPreferredSize().cx, 34);
  bar->Side = DockSideLeft;
  EXPECT_EQ(first->GetPreferredSize().cy, 34);
  EXPECT_EQ(first->GetPreferredSize().cx, 22);
  bar->ShowText_Set(true);
  EXPECT_EQ(first->GetPreferredSize().cx, 22);  // vertical: no text
  bar->Side = DockSideTop;
  EXPECT_GT(first->GetPreferredSize().cx, 34 + 5);  // the text's width, gap and space
  // The separator takes index 1 and pushes the later buttons up by one; removing it must number
  // them down again, since Index is what the click and drop records report.
  ToolSeparator* separator = bar->InsertSeparator(1);
  EXPECT_EQ(separator->GetPreferredSize().cx, 7);
  EXPECT_EQ(first->Index, 0);
  EXPECT_EQ(bar->Item_Get(2)->Index, 2);
  bar->RemoveItemAt(1);
  EXPECT_EQ(bar->Count_Get(), 10);
  EXPECT_EQ(bar->Item_Get(1)->Index, 1);
}

TEST_F(ToolbarTest, FlagsClicksAndDropDowns) {
  ToolButton* plain = bar->InsertButton(0);
  ToolButton* menu = bar->InsertButton(1);
  menu->HasDropDown_Set(true);
  Layout();
  // The grip and margins come first along the bar.
  RECT content = bar->GetContentRect();
  int x0 = content.left, y = content.top + 10;
  plain->Checked_Set(true);
  SetCursorPos(0, 0);
  // Checked alone gives 8 and the cursor over the button adds 3, hence 11 below. Disabled gives 1
  // whatever else holds, and a press gives 4.
  EXPECT_EQ(plain->PaintFlags(), 8);
  POINT s = bar->ClientToScreen(x0 + 10, y);
  SetCursorPos(s.x, s.y);
  EXPECT_EQ(plain->PaintFlags(), 11);
  plain->SetEnabled(false);
  EXPECT_EQ(plain->PaintFlags(), 1);
  plain->SetEnabled(true);
  plain->Checked_Set(false);
  EXPECT_EQ(plain->PaintFlags(), 3);
  At(WM_LBUTTONDOWN, x0 + 10, y);
  EXPECT_EQ(plain->PaintFlags(), 4);
  At(WM_LBUTTONUP, x0 + 10, y);
  // Released outside after a press: nothing.
  At(WM_LBUTTONDOWN, x0 + 10, y);
  At(WM_LBUTTONUP, x0 + 200, y);
  // The drop-down part of the second button, then its button part.
  At(WM_LBUTTONDOWN, x0 + 22 + 28, y);
  At(WM_LBUTTONUP, x0 + 22 + 28, y);
  At(WM_LBUTTONDOWN, x0 + 22 + 5, y);
  At(WM_LBUTTONUP, x0 + 22 + 5, y);
  // One full click on the first button gives the 0, and the press released at x0 + 200 adds
  // nothing. The second button starts at 22 and its drop-down part 22 further on, so offset 28
  // goes to dropDowns and offset 5 is the click 1.
  EXPECT_EQ(listener->clicks, (std::vector<int>{0, 1}));
  EXPECT_EQ(bar->dropDowns, std::vector<int>{1});
}

TEST_F(ToolbarTest, DropMarkerQuarters) {
  bar->InsertButton(0);
  bar->InsertButton(1);
  Layout();
  int left = bar->Item_Get(1)->GetBounds().left;
  int y = bar->Item_Get(1)->GetBounds().top + 5;
  struct Case {
    int offset;
    int marker;
  };
  // A quarter of the 22 wide button is 5 in whole pixels: offsets below 5 give marker 2, those
  // from 22 - 5 = 17 on give 3, and the middle gives 1. The cases sit on both sides of the two
  // borders.
  const Case cases[] = {{0, 2}, {4, 2}, {5, 1}, {16, 1}, {17, 3}, {21, 3}};
  for (const Case& c : cases) {
    DragDropArgs args;
    args.Kind = DragDropArgs::DragOver;
    POINT s = bar->ClientToScreen(left + c.offset, y);
    args.X = s.x;
    args.Y = s.y;
    bar->OnDragDrop(args);
    EXPECT_EQ(bar->Item_Get(1)->DropMarker, c.marker) << c.offset;
    EXPECT_EQ(bar->markers.back(), c.marker) << c.offset;
    EXPECT_EQ(bar->drops.back(), 1);
    EXPECT_EQ(bar->DropMarkedItem_Get(), bar->Item_Get(1));
  }
  // Over the first button the second loses its marker; leaving clears every marker.
  DragDropArgs over;
  over.Kind = DragDropArgs::DragOver;
  POINT s = bar->ClientToScreen(bar->Item_Get(0)->GetBounds().left + 10, y);
  over.X = s.x;
  over.Y = s.y;
  bar->OnDragDrop(over);
  EXPECT_EQ(bar->Item_Get(1)->DropMarker, 0);
  EXPECT_EQ(bar->Item_Get(0)->DropMarker, 1);
  over.Kind = DragDropArgs::DragLeave;
  bar->OnDragDrop(over);
  EXPECT_EQ(bar->Item_Get(0)->DropMarker, 0);
  EXPECT_EQ(bar->DropMarkedItem_Get(), nullptr);
}

TEST_F(ToolbarTest, ToolTipNeededCancelsOrReplacesTheTip) {
  ToolButton* tipped = bar->InsertButton(0);
  ToolButton* bare = bar->InsertButton(1);
  tipped->ToolTip_Set(L"Own tip");
  EXPECT_STREQ(bar->TipFor(tipped).Text(), L"Own tip");
  bar->ToolTipNeeded.Bind(listener.Get(), &BarListener::OnTip);
  listener->cancel = true;
  EXPECT_TRUE(bar->TipFor(tipped).IsEmpty());
  listener->cancel = false;
  listener->text.Assign(L"From the listener");
  EXPECT_STREQ(bar->TipFor(bare).Text(), L"From the listener");
  listener->text.Assign(L"");
  // An empty text from the listener does not blank the tip: the button's own one is used again.
  EXPECT_STREQ(bar->TipFor(tipped).Text(), L"Own tip");
  EXPECT_TRUE(bar->TipFor(bar->InsertSeparator(2)).IsEmpty());
  // Shown through the tip manager on entering the button.
  listener->text.Assign(L"Shown");
  bar->ShowItemTip(bare);
  ASSERT_NE(ToolTipManager::Instance(), nullptr);
  EXPECT_STREQ(ToolTipManager::Instance()->Text_Get().Text(), L"Shown");
  // The tip manager is shared through Instance(), so the tip is hidden here and does not outlive
  // the test.
  ToolTipManager::Instance()->Hide();
}

}  // namespace
