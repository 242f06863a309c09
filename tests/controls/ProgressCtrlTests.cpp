// The "Loading..." panel: its parts stacked and centred, its own size centred in its parent, a
// burst of Cancel clicks reaching the listeners once, and its picture.
#include <windows.h>

#include "ControlShots.h"
#include "gui/window/WindowTestSupport.h"

#include "controls/ProgressCtrl.h"
#include "gui/draw/GdiObject.h"

using namespace wintest;

namespace {

struct Counter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

// A form of 400 x 300 with the panel as its child. The panel gets no bounds here: it takes its
// size and place from the requested layout, so a test has to pump the messages before it measures
// anything.
struct Panel {
  RefPtr<LogForm> form;
  RefPtr<ProgressCtrl> ctrl;
  Panel() {
    form.Attach(new LogForm());
    form->SetStyle(WS_OVERLAPPED | WS_CAPTION);
    form->SetText(L"Loading panel");
    form->BackgroundFill = true;
    form->SetBounds(80, 80, 480, 380);
    ctrl.Attach(new ProgressCtrl());
    ctrl->SetStyle(WS_CHILD | WS_VISIBLE);
    ctrl->Parent_Set(form);
    ctrl->RequestLayout();
    form->SetVisible(true);
  }
};

TEST(ProgressCtrlTest, PartsStackedAndCentredInTheParent) {
  Panel p;
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  SIZE text = p.ctrl->TextSize_Get();
  ASSERT_GT(text.cx, 0);
  ASSERT_GT(text.cy, 0);
  GlyphProgress* glyph = p.ctrl->Glyph_Get();
  int fw = glyph->FrameWidth_Get(), fh = glyph->FrameHeight_Get();
  ASSERT_EQ(fw, 100);
  ASSERT_EQ(fh, 13);
  RECT own = p.ctrl->GetBounds();
  // The wider of text and glyph sets the width, with 4 on either side: a text narrower than 100
  // gives a panel of 108 with the glyph at 4.
  int width = (text.cx > fw ? text.cx : fw) + 8;
  EXPECT_EQ(own.right - own.left, width);
  EXPECT_EQ(own.bottom - own.top, text.cy + fh + 20 + 8);
  RECT parent = p.form->GetClientRect();
  // Each half is rounded down by itself. A parent 384 wide and a panel 109 wide give 192 - 54 =
  // 138, where halving the difference would give 137.
  EXPECT_EQ(own.left, parent.right / 2 - width / 2);
  EXPECT_EQ(own.top, parent.bottom / 2 - (text.cy + fh + 28) / 2);
  RECT g = glyph->GetBounds();
  EXPECT_EQ(g.left, (width - fw) / 2);
  EXPECT_EQ(g.top, text.cy + 4);
  EXPECT_EQ(g.right - g.left, fw);
  RECT b = p.ctrl->CancelButton_Get()->GetBounds();
  EXPECT_EQ(b.top, g.bottom + 4);
  EXPECT_EQ(b.right - b.left, 75);
  EXPECT_EQ(b.bottom - b.top, 20);
  // The difference is negative and the division rounds toward zero: -25 / 2 is -12, so the button
  // starts 12 to the right of the glyph's left edge and ends 13 before its right one.
  EXPECT_EQ(b.left, g.left - (75 - fw) / 2);
  EXPECT_TRUE(p.ctrl->CancelButton_Get()->GetText().Equals(L"Cancel"));
  EXPECT_TRUE((GetWindowLongW(p.ctrl->Handle_Get(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0);
}

TEST(ProgressCtrlTest, CancelClicksReachTheListenersOnce) {
  Panel p;
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HWND button = p.ctrl->CancelButton_Get()->Handle_Get();
  SendMessageW(button, BM_CLICK, 0, 0);  // nobody listens yet: nothing is posted
  EXPECT_FALSE(p.ctrl->CancelClicked.IsPending());
  Counter cancels;
  p.ctrl->CancelClicked.Listeners.Bind(&cancels, &Counter::On);
  // Two clicks before the messages are pumped leave a single pending event, so the listener hears
  // of them once. After delivery the next click posts a new one, which brings the count to 2.
  SendMessageW(button, BM_CLICK, 0, 0);
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(cancels.count, 0);  // posted, not called
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cancels.count, 1);
  SendMessageW(button, BM_CLICK, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cancels.count, 2);
}

TEST(ProgressCtrlTest, PictureOfThePanel) {
  {
    // A first panel is shown and drawn before counting, so that objects kept for the whole process
    // are not mistaken for a leak of the second one.
    Panel warm;
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(warm.form->Handle_Get(), shot, L"controls-loading-panel.png"));
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  // Both counts are taken with the panel and the picture out of scope and the messages drained, so
  // they compare like with like.
  int gdi = GdiHandleMap::Count_Get();
  {
    Panel p;
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(p.form->Handle_Get(), shot, L"controls-loading-panel.png"));
    // The text is drawn in the window text colour somewhere along its row.
    RECT own = p.ctrl->GetBounds();
    int dark = 0;
    // The panel's bounds are relative to the form's client area, which is also what the picture
    // holds, so they index its pixels directly. Each exact match adds one; blended edge pixels of
    // the letters don't count.
    for (int x = own.left; x < own.right; ++x)
      for (int y = own.top; y < own.top + p.ctrl->TextSize_Get().cy; ++y)
        dark += shot.GetPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(dark, 20);
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdi);
}

}  // namespace
