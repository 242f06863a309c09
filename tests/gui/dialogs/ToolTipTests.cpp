// The tool-tip window on a clock of the test's own and the real cursor: when it shows, where,
// how big, and what hides it.
#include <windows.h>

#include "controls/DialogTestSupport.h"
#include "gui/draw/DC.h"
#include "gui/resources/ToolTipManager.h"
#include "gui/window/WindowTestSupport.h"

using testsupport::PumpUntilIdle;
using wintest::LogForm;

namespace {

DWORD fakeNow = 1000;
DWORD WINAPI FakeTicks() { return fakeNow; }

class ToolTipTest : public ::testing::Test {
protected:
  void SetUp() override {
    TimerManager::TickSource_Set(&FakeTicks);
    form = dlgtest::ShownForm();
    SetForegroundWindow(form->Handle_Get());
    RECT b = form->GetBounds();
    cursor = POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    SetCursorPos(cursor.x, cursor.y);
    ASSERT_TRUE(PumpUntilIdle());
  }
  void TearDown() override {
    tips->Hide();
    TimerManager::TickSource_Set(nullptr);
  }
  // Moves the clock to ms after the request and runs one tick, then the posted layout.
  void At(DWORD ms) {
    fakeNow = start + ms;
    Object* sender = nullptr;
    EventArgs args;
    tips->OnTick(sender, args);
    PumpUntilIdle();
  }
  void Show(const wchar_t* text, int delay) {
    start = fakeNow;
    tips->Show(form, cursor.x, cursor.y, text, delay);
  }
  bool TipShown() { return tips->Tip_Get()->IsVisible(); }

  ToolTipManager* tips = ToolTipManager::Instance();
  RefPtr<LogForm> form;
  POINT cursor{};
  DWORD start = 0;
};

TEST_F(ToolTipTest, ShownAfterTheDelayBelowTheCursorAndGoneAfterItsTime) {
  Show(L"Refresh the list", -1);
  At(499);
  EXPECT_FALSE(TipShown());
  At(500);
  ASSERT_TRUE(TipShown());
  RECT b = tips->Tip_Get()->GetBounds();
  EXPECT_EQ(b.left, cursor.x);
  EXPECT_EQ(b.top, cursor.y + 24);
  dlgtest::ShootWindow(tips->Tip_Get()->Handle_Get(), L"tooltip.png", dlgtest::ShotSource::Window);
  At(500 + 14999);
  EXPECT_TRUE(TipShown());
  At(500 + 15000);
  EXPECT_FALSE(TipShown());
  EXPECT_FALSE(tips->Visible_Get());
}

TEST_F(ToolTipTest, HiddenWhenTheCursorLeavesTheOwnerOrASecondRequestComes) {
  Show(L"first", 0);
  At(0);
  ASSERT_TRUE(TipShown());
  At(200);  // moving within the owner keeps it
  EXPECT_TRUE(TipShown());
  Show(L"second", 300);  // hides at once and waits again
  EXPECT_FALSE(TipShown());
  At(299);
  EXPECT_FALSE(TipShown());
  At(300);
  ASSERT_TRUE(TipShown());
  EXPECT_STREQ(tips->Tip_Get()->Label->GetText().Text(), L"second");
  RECT b = form->GetBounds();
  SetCursorPos(b.right + 40, b.bottom + 40);  // off the owner's window
  At(310);
  EXPECT_FALSE(TipShown());
  EXPECT_FALSE(tips->Visible_Get());
}

TEST_F(ToolTipTest, ThreeLinesAreAsHighAsTheirLinesPlusSix) {
  Show(L"Name: report.txt\nSize: 12 KB\nModified: today", 0);
  At(0);
  ASSERT_TRUE(TipShown());
  ToolTipCtrl* tip = tips->Tip_Get();
  ClientDC dc(tip->Handle_Get());
  Font& font = tip->Label->GetFont();
  int line = dc.GetTextHeight(&font);
  int widest = 0;
  for (const wchar_t* text : {L"Name: report.txt", L"Size: 12 KB", L"Modified: today"}) {
    int width = dc.GetTextExtent(text, -1, &font).cx;
    if (width > widest) widest = width;
  }
  RECT c = tip->GetClientRect();
  EXPECT_EQ(c.bottom, 3 * line + 6);
  EXPECT_EQ(c.right, widest + 6);
}

}  // namespace
