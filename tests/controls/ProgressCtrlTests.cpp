// The "Loading..." panel: its parts stacked and centred, its own size centred in its parent, a
// burst of mouse clicks on the Cancel glyph reaching the listeners once, and its picture.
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
  int width = (text.cx > fw ? text.cx : fw) + 8;
  EXPECT_EQ(own.right - own.left, width);
  EXPECT_EQ(own.bottom - own.top, text.cy + fh + 20 + 8);
  RECT parent = p.form->GetClientRect();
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
  EXPECT_EQ(b.left, g.left - (75 - fw) / 2);
  EXPECT_TRUE(p.ctrl->CancelButton_Get()->GetText().Equals(L"Cancel"));
  EXPECT_TRUE((GetWindowLongW(p.ctrl->Handle_Get(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0);
}

// A click of the mouse in the panel's window, at the centre of the Cancel glyph.
void ClickCancel(ProgressCtrl& ctrl) {
  RECT b = ctrl.CancelButton_Get()->GetBounds();
  int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
  POINT s = ctrl.ClientToScreen(x, y);
  SetCursorPos(s.x, s.y);
  HWND window = ctrl.Handle_Get();
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(ProgressCtrlTest, CancelClicksReachTheListenersOnce) {
  Panel p;
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ClickCancel(*p.ctrl);  // nobody listens yet: nothing is posted
  EXPECT_FALSE(p.ctrl->CancelClicked.IsPending());
  Counter cancels, clicks;
  p.ctrl->CancelClicked.Listeners.Bind(&cancels, &Counter::On);
  p.ctrl->CancelButton_Get()->Click.Bind(&clicks, &Counter::On);
  ClickCancel(*p.ctrl);
  ClickCancel(*p.ctrl);
  EXPECT_EQ(clicks.count, 2);    // the glyph heard both clicks
  EXPECT_EQ(cancels.count, 0);   // posted, not called
  EXPECT_FALSE(p.ctrl->CancelButton_Get()->IsCaptured());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cancels.count, 1);
  ClickCancel(*p.ctrl);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cancels.count, 2);
  // A press on the glyph released beside it cancels nothing.
  RECT b = p.ctrl->CancelButton_Get()->GetBounds();
  HWND window = p.ctrl->Handle_Get();
  POINT inside = p.ctrl->ClientToScreen(b.left + 5, b.top + 5);
  SetCursorPos(inside.x, inside.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.left + 5, b.top + 5));
  POINT beside = p.ctrl->ClientToScreen(b.left + 5, b.top - 10);
  SetCursorPos(beside.x, beside.y);
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.left + 5, b.top - 10));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(b.left + 5, b.top - 10));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(cancels.count, 2);
}

TEST(ProgressCtrlTest, PictureOfThePanel) {
  {
    Panel warm;
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(warm.form->Handle_Get(), shot, L"controls-loading-panel.png"));
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  int gdi = GdiHandleMap::Count_Get();
  {
    Panel p;
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(p.form->Handle_Get(), shot, L"controls-loading-panel.png"));
    // The text is drawn in the window text colour somewhere along its row.
    RECT own = p.ctrl->GetBounds();
    int dark = 0;
    for (int x = own.left; x < own.right; ++x)
      for (int y = own.top; y < own.top + p.ctrl->TextSize_Get().cy; ++y)
        dark += shot.GetPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(dark, 20);
    // The Cancel glyph paints its caption in the panel's own window.
    RECT b = p.ctrl->CancelButton_Get()->GetBounds();
    int caption = 0;
    for (int x = own.left + b.left; x < own.left + b.right; ++x)
      for (int y = own.top + b.top; y < own.top + b.bottom; ++y)
        caption += shot.GetPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(caption, 10);
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdi);
}

}  // namespace
