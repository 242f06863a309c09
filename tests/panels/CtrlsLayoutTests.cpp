// The rows-and-columns layout on a real owner window: the arithmetic of rows, columns and their
// 4-pixel splitters, the weight floor, splitter drags with their 10-pixel clamps, and layout
// requests only for an owner that can lay out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "PanelFormSupport.h"
#include "gui/draw/DC.h"
#include "panels/CtrlsLayout.h"

namespace {

// Paints white with a one-pixel line along the top and bottom edges, so that the borders between
// rows can be told in the picture.
class Pane : public Control {
public:
  Pane() { SetStyle(WS_CHILD | WS_VISIBLE); }
  void Paint(DC& dc, const RECT& updateRect) override {
    RECT c = GetClientRect();
    dc.FillSolidRect(c, RGB(255, 255, 255));
    dc.FillSolidRect(RECT{c.left, c.top, c.right, c.top + 1}, RGB(90, 90, 160));
    dc.FillSolidRect(RECT{c.left, c.bottom - 1, c.right, c.bottom}, RGB(90, 90, 160));
    Control::Paint(dc, updateRect);
  }
};

// Counts the layouts that reach it and then passes them on to Control, so the tests can tell how
// many requests led to a real layout.
class Owner : public Control {
public:
  Owner() {
    SetStyle(WS_CHILD | WS_VISIBLE);
    BackgroundFill = true;
  }
  void OnLayout() override {
    ++layouts;
    Control::OnLayout();
  }
  int layouts = 0;
};

// Gives the bounds along one axis as "start-end". The end is exclusive: "0-200" is 200 pixels
// wide, and a splitter beginning at 200 touches it without overlap.
std::string Span(Widget* w, bool horizontal) {
  RECT r = w->GetBounds();
  return horizontal ? std::to_string(r.left) + "-" + std::to_string(r.right)
                    : std::to_string(r.top) + "-" + std::to_string(r.bottom);
}

class CtrlsLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = paneltest::ShowForm(420, 220);
    owner.Attach(new Owner());
    owner->Parent_Set(form);
    // With a width of 404, two equal columns get 200 pixels each once the 4-pixel splitter is
    // taken off.
    owner->SetBounds(0, 0, 404, 200);
    layout.Attach(new CtrlsLayout());
    layout->SetOwner(owner);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  // A row of n columns, each holding a new pane.
  CtrlsLayout::Row* Row(int n) {
    CtrlsLayout::Row* row = layout->AddRow();
    for (int i = 0; i < n; ++i) {
      // panes runs on over all rows: after Row(2) and Row(1), the second row's pane is panes[2].
      panes.push_back(Make<Pane>());
      layout->SetControl(layout->AddColumn(row), panes.back());
    }
    return row;
  }
  void Arrange() {
    // Lays out at once, then lets requests posted by earlier changes run, so that they are not
    // counted against a later step.
    owner->DoLayout();
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }

  RefPtr<Form> form;
  RefPtr<Owner> owner;
  RefPtr<CtrlsLayout> layout;
  std::vector<RefPtr<Pane>> panes;
};

}  // namespace

TEST_F(CtrlsLayoutTest, ColumnsRowsAndSplitters) {
  CtrlsLayout::Row* row = Row(2);
  Arrange();
  EXPECT_EQ(Span(panes[0], true), "0-200");
  EXPECT_EQ(Span(row->Splitters[0], true), "200-204");
  EXPECT_EQ(Span(panes[1], true), "204-404");
  EXPECT_EQ(panes[0]->GetParent(), owner.Get());

  // A column without a control still takes its share. Of 100 pixels, two splitters leave 92; a
  // third of that is 30.67, cut to 30, and the last column gets the remaining 32.
  layout->SetControl(layout->AddColumn(row), nullptr);
  owner->SetBounds(0, 0, 100, 200);
  Arrange();
  EXPECT_EQ(Span(panes[0], true), "0-30");
  EXPECT_EQ(Span(row->Splitters[0], true), "30-34");
  EXPECT_EQ(Span(panes[1], true), "34-64");
  EXPECT_EQ(Span(row->Splitters[1], true), "64-68") << "the last column takes the remainder: 68-100";

  // A second row below, with margins: the rows share the height the same way.
  Row(1);
  // The top margin leaves 180 of 200 pixels and the row splitter 176, so each row is 88 high:
  // 20-108 and 112-200.
  layout->SetMargins(0, 20, 0, 0);
  Arrange();
  EXPECT_EQ(layout->RowSplitters.Count_Get(), 1);
  EXPECT_EQ(Span(panes[0], false), "20-108");
  EXPECT_EQ(Span(layout->RowSplitters[0], false), "108-112");
  EXPECT_EQ(Span(panes[2], false), "112-200");
  EXPECT_EQ(Span(panes[2], true), "0-100") << "a single column takes the row's width";

  EXPECT_TRUE(paneltest::ShootClient(owner->Handle_Get(), L"panels-rows-and-columns.png"));

  layout->RemoveColumn(row, 0);
  EXPECT_EQ(panes[0]->GetParent(), nullptr) << "the removed column's control is detached";
  EXPECT_EQ(row->Splitters.Count_Get(), 1);
}

TEST_F(CtrlsLayoutTest, WeightsKeepAFloorAndDragsKeepTenPixels) {
  CtrlsLayout::Row* row = Row(2);
  // A weight of zero is raised to 0.01, so a column cannot lose its share altogether. It is then
  // set back to 1 to give the drags an even start, with a sum of 2.
  layout->SetColumnWeight(row->Columns[0], 0);
  EXPECT_DOUBLE_EQ(row->Columns[0]->Weight_Get(), 0.01);
  layout->SetColumnWeight(row->Columns[0], 1);
  Arrange();

  struct Drag {
    const char* name;
    int d;
    const char* splitter;
  };
  // The drags build on each other, so their order matters. From 200, +50 gives 250; +500 is held
  // at 390, where 10 of the 404 pixels remain to the right of the splitter; -190 leads back to
  // 200, and -500 is held at 10.
  const Drag drags[] = {
      {"right by 50", 50, "250-254"},
      {"far right stops 10 short", 500, "390-394"},
      {"towards a 10-pixel space: nothing", 5, "390-394"},
      {"back left still works", -190, "200-204"},
      {"far left stops 10 short", -500, "10-14"},
      {"towards the left edge again: nothing", -1, "10-14"},
  };
  for (const Drag& d : drags) {
    layout->DragSplitter(row->Splitters[0], d.d);
    // Read without pumping messages: a drag has to move the splitter before it returns.
    EXPECT_EQ(Span(row->Splitters[0], true), d.splitter) << d.name;
    double sum = row->Columns[0]->Weight_Get() + row->Columns[1]->Weight_Get();
    EXPECT_NEAR(sum, 2.0, 1e-9) << d.name << ": the pair keeps its sum";
  }
}

TEST_F(CtrlsLayoutTest, LayoutRequestsOnlyForAnOwnerThatCanLayOut) {
  CtrlsLayout::Row* row = Row(2);
  Arrange();
  // Taken after Arrange, so the layouts of the set-up do not count. Three changes follow before
  // messages are pumped, and they must share one layout.
  int before = owner->layouts;
  layout->SetColumnWeight(row->Columns[0], 3);
  layout->SetColumnWeight(row->Columns[1], 2);
  layout->SetMargins(1, 1, 1, 1);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(owner->layouts, before + 1) << "one posted layout per burst";
  // Margins of 1 leave 402 pixels and the splitter 398; three fifths of that is 238.8, cut to 238,
  // so the first pane spans 1-239.
  EXPECT_EQ(Span(panes[0], true), "1-239");

  ShowWindow(form->Handle_Get(), SW_MINIMIZE);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  before = owner->layouts;
  layout->SetColumnWeight(row->Columns[0], 1);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(owner->layouts, before) << "a minimised owner gets no layout";
  EXPECT_DOUBLE_EQ(row->Columns[0]->Weight_Get(), 1) << "the weight is stored";
  ShowWindow(form->Handle_Get(), SW_RESTORE);

  // Without an owner there is nothing to lay out: weights are still stored, Arrange can be called,
  // and the content rectangle has no width.
  RefPtr<CtrlsLayout> detached;
  detached.Attach(new CtrlsLayout());
  CtrlsLayout::Row* lone = detached->AddRow();
  detached->SetColumnWeight(detached->AddColumn(lone), 0.5);
  EXPECT_DOUBLE_EQ(lone->Columns[0]->Weight_Get(), 0.5);
  detached->Arrange();
  RECT empty = detached->GetContentRect();
  EXPECT_EQ(empty.right - empty.left, 0);
}
