// The roll-up section: its height folded, unfolded and empty, the ancestors' relayout, the header
// repaint, the header click, replacing the contained control, and a picture of real sections.
#include <windows.h>

#include "ControlShots.h"
#include "gui/window/WindowTestSupport.h"

#include "controls/Label.h"
#include "controls/RollupContainer.h"
#include "gui/draw/GdiObject.h"

using namespace wintest;

namespace {

// A control that settles on a height of its own, as the sections' contents do.
class FixedHeightCtrl : public Control {
public:
  explicit FixedHeightCtrl(int height) : _height(height) { SetStyle(WS_CHILD | WS_VISIBLE); }
  void SetBounds(int left, int top, int right, int) override { Control::SetBounds(left, top, right, top + _height); }

private:
  int _height;
};

class CountingRollup : public RollupContainer {
public:
  void InvalidateRect(const RECT& rect) override {
    ++invalidations;
    RollupContainer::InvalidateRect(rect);
  }
  int invalidations = 0;
};

struct Counter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

struct Section {
  RefPtr<LogForm> form;
  RefPtr<LogWindow> middle;
  RefPtr<CountingRollup> rollup;
  Section() {
    form.Attach(new LogForm());
    form->SetBounds(100, 100, 400, 400);
    middle.Attach(new LogWindow("middle", nullptr));
    middle->SetBounds(0, 0, 300, 300);
    middle->Parent_Set(form);
    rollup.Attach(new CountingRollup());
    rollup->SetStyle(WS_CHILD | WS_VISIBLE);
    rollup->SetBounds(10, 10, 210, 110);
    rollup->Parent_Set(middle);
  }
  int Height() { return rollup->GetSize().cy; }
  // A contained control of that height, laid out.
  RefPtr<FixedHeightCtrl> Fill(int height) {
    RefPtr<FixedHeightCtrl> content;
    content.Attach(new FixedHeightCtrl(height));
    rollup->Ctrl_Set(content);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    return content;
  }
};

TEST(RollupTest, HeightFollowsTheSection) {
  Section s;
  RefPtr<FixedHeightCtrl> content;
  content.Attach(new FixedHeightCtrl(50));
  struct Step {
    const char* what;
    bool withControl;
    bool expanded;
    int height;
  } steps[] = {
      {"empty, unfolded", false, true, 20},
      {"empty, folded", false, false, 20},
      {"empty, unfolded again", false, true, 20},
      {"with a control", true, true, 50 + 21},
      {"folded", true, false, 20},
      {"unfolded", true, true, 50 + 21},
  };
  for (const Step& step : steps) {
    if (step.withControl) s.rollup->Ctrl_Set(content);
    s.rollup->Expanded_Set(step.expanded);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(s.Height(), step.height) << step.what;
    if (step.withControl) {
      EXPECT_EQ(content->IsVisible(), step.expanded) << step.what;
      if (step.expanded) {
        RECT b = content->GetBounds();
        EXPECT_EQ(b.left, 1) << step.what;
        EXPECT_EQ(b.top, 20) << step.what;
        EXPECT_EQ(b.right, 199) << step.what;
        EXPECT_EQ(b.bottom - b.top, 50) << step.what;
      }
    }
  }
}

TEST(RollupTest, FoldingRelaysOutTheAncestors) {
  Section s;
  RefPtr<FixedHeightCtrl> content = s.Fill(40);
  Counter layouts;
  s.middle->LayoutEvent.Bind(&layouts, &Counter::On);
  s.rollup->Expanded_Set(true);  // unchanged: nothing
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(layouts.count, 0);
  s.rollup->Expanded_Set(false);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(layouts.count, 1);
  s.rollup->Expanded_Set(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(layouts.count, 2);
  EXPECT_EQ(s.Height(), 61);
}

TEST(RollupTest, TheSameCaptionRepaintsOnce) {
  Section s;
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  s.rollup->invalidations = 0;
  s.rollup->Caption_Set(L"Search in");
  s.rollup->Caption_Set(L"Search in");
  EXPECT_EQ(s.rollup->invalidations, 1);
  EXPECT_TRUE(s.rollup->Caption_Get().Equals(L"Search in"));
  s.rollup->Caption_Set(L"Other");
  EXPECT_EQ(s.rollup->invalidations, 2);
}

TEST(RollupTest, AReplacedControlIsDetachedNotDestroyed) {
  Section s;
  RefPtr<FixedHeightCtrl> first, second;
  first.Attach(new FixedHeightCtrl(30));
  second.Attach(new FixedHeightCtrl(60));
  s.rollup->Ctrl_Set(first);
  EXPECT_EQ(first->GetParent(), s.rollup.Get());
  s.rollup->Ctrl_Set(second);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_FALSE(first->Disposed_Get());
  EXPECT_TRUE(IsWindow(first->Handle_Get()));
  EXPECT_EQ(second->GetParent(), s.rollup.Get());
  EXPECT_EQ(s.rollup->Ctrl_Get(), second.Get());
  EXPECT_EQ(s.Height(), 81);
  // A contained control that goes away leaves an empty section behind.
  second.Release();
  EXPECT_EQ(s.rollup->Ctrl_Get(), nullptr);
  s.rollup->DoLayout();
  EXPECT_EQ(s.Height(), 20);
}

// Left-button presses and double-clicks in the header toggle; elsewhere, or with the right button,
// nothing changes.
TEST(RollupTest, TheHeaderToggles) {
  Section s;
  RefPtr<FixedHeightCtrl> content = s.Fill(50);
  HWND handle = s.rollup->Handle_Get();
  struct Press {
    UINT msg;
    WPARAM keys;
    int x, y;
    bool expanded;
  } presses[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, 30, 10, false},
      {WM_LBUTTONDOWN, MK_LBUTTON, 30, 10, true},
      {WM_RBUTTONDOWN, MK_RBUTTON, 30, 10, true},
      {WM_LBUTTONDOWN, MK_LBUTTON, 0, 70, true},  // the bottom margin, below the header
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 100, 19, false},
  };
  int n = 0;
  for (const Press& p : presses) {
    PostMessageW(handle, p.msg, p.keys, MAKELPARAM(p.x, p.y));
    PostMessageW(handle, p.msg == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(s.rollup->Expanded_Get(), p.expanded) << "press " << n;
    ++n;
  }
}

// The header's button toggles as the header does, and shows which way the section will go.
TEST(RollupTest, TheHeaderButtonToggles) {
  Section s;
  RefPtr<FixedHeightCtrl> content = s.Fill(50);
  Button* button = s.rollup->HeaderButton_Get();
  ASSERT_NE(button->Handle_Get(), nullptr);
  EXPECT_EQ(GetParent(button->Handle_Get()), s.rollup->Handle_Get());
  RECT b = button->GetBounds();
  EXPECT_EQ(b.left, 200 - 4 - 16);
  EXPECT_EQ(b.top, 2);
  EXPECT_EQ(b.right, 200 - 4);
  EXPECT_EQ(b.bottom, 18);
  EXPECT_TRUE(button->GetText().Equals(L"<"));
  SendMessageW(button->Handle_Get(), BM_CLICK, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(s.rollup->Expanded_Get());
  EXPECT_TRUE(button->GetText().Equals(L">"));
  EXPECT_EQ(s.Height(), 20);
  SendMessageW(button->Handle_Get(), BM_CLICK, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(s.rollup->Expanded_Get());
  EXPECT_TRUE(button->GetText().Equals(L"<"));
  EXPECT_EQ(s.Height(), 71);
}

// Two sections on a real form, the second folded; shot names the picture to write, if any.
void ShowSections(const wchar_t* shot) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  form->SetStyle(WS_OVERLAPPED | WS_CAPTION);
  form->SetText(L"Roll-up sections");
  form->BackgroundFill = true;
  form->SetBounds(60, 60, 380, 280);
  RefPtr<RollupContainer> open, folded;
  RefPtr<Label> label;
  open.Attach(new RollupContainer());
  folded.Attach(new RollupContainer());
  for (RollupContainer* r : {open.Get(), folded.Get()}) {
    r->SetStyle(WS_CHILD | WS_VISIBLE);
    r->Parent_Set(form);
  }
  open->Caption_Set(L"Unfolded section");
  folded->Caption_Set(L"Folded section");
  label.Attach(new Label());
  label->SetStyle(WS_CHILD | WS_VISIBLE);
  label->SetText(L"The contained control");
  label->Parent_Set(form);
  open->Ctrl_Set(label);
  folded->Expanded_Set(false);
  // The bounds after the contents: a section lays out at once to the height its control settles on.
  open->SetBounds(10, 10, 290, 120);
  folded->SetBounds(10, 130, 290, 230);
  form->SetVisible(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(open->GetSize().cy, 110);
  EXPECT_EQ(folded->GetSize().cy, 20);
  if (!shot) return;
  DibMemDc picture;
  ASSERT_TRUE(controltest::ShootClient(form->Handle_Get(), picture, shot));
  // The header strips in the inactive caption colour; the frame's bottom edge of the open one.
  COLORREF header = GetSysColor(COLOR_INACTIVECAPTION);
  EXPECT_EQ(picture.GetPixel(288, 12), header);
  EXPECT_EQ(picture.GetPixel(288, 132), header);
  EXPECT_EQ(picture.GetPixel(150, 119), header);
  EXPECT_NE(picture.GetPixel(150, 121), header);
}

// The first round makes what the toolkit and the picture keep for the process; the second must
// give back every GDI object it made.
TEST(RollupTest, PictureOfFoldedAndUnfoldedSections) {
  ShowSections(L"controls-rollup.png");
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  int gdi = GdiHandleMap::Count_Get();
  ShowSections(L"controls-rollup.png");
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdi);
}

}  // namespace
