// Glyph buttons: press, move and release sequences to clicks through the owner window's mouse
// routing, auto-repeat on a stand-in clock, the paint states of each kind, and a command button
// whose clicks within one timer pass run its command once.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/GlyphButtons.h"
#include "controls/GlyphCmdButton.h"
#include "controls/commands/CmdList.h"
#include "foundation/MsgrManager.h"
#include "foundation/Timer.h"
#include "support/PumpUntilIdle.h"
#include "tests/controls/DockTestSupport.h"

using namespace wintest;
using docktest::Make;

namespace {

struct ClickCounter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

DWORD fakeNow = 0;
DWORD WINAPI FakeTicks() { return fakeNow; }

class GlyphButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(200, 200, 400, 300);
    form->SetVisible(true);
    counter = Make<ClickCounter>();
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    Window::ReleaseMouseCapture();
    form->SetVisible(false);
    TimerManager::TickSource_Set(nullptr);
  }
  template <class B> RefPtr<B> Add() {
    RefPtr<B> b = Make<B>();
    b->SetBounds(10, 10, 60, 34);
    b->Parent_Set(form);
    b->Click.Bind(counter.Get(), &ClickCounter::On);
    return b;
  }
  // Puts the cursor at the form's client point and sends the message there.
  void At(UINT msg, int x, int y) {
    POINT s = form->ClientToScreen(x, y);
    SetCursorPos(s.x, s.y);
    WPARAM keys = msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    if (msg == WM_MOUSEMOVE && !held) keys = 0;
    ::SendMessageW(form->Handle_Get(), msg, keys, MAKELPARAM(x, y));
    if (msg == WM_LBUTTONDOWN) held = true;
    if (msg == WM_LBUTTONUP) held = false;
  }
  void Sequence(const std::string& steps) {
    // d = down inside, o = move outside, i = move inside, u = up where the cursor is.
    POINT where{20, 20};
    for (char c : steps) {
      if (c == 'd') At(WM_LBUTTONDOWN, where.x = 20, where.y = 20);
      if (c == 'o') At(WM_MOUSEMOVE, where.x = 150, where.y = 80);
      if (c == 'i') At(WM_MOUSEMOVE, where.x = 30, where.y = 20);
      if (c == 'u') At(WM_LBUTTONUP, where.x, where.y);
    }
  }

  RefPtr<LogForm> form;
  RefPtr<ClickCounter> counter;
  bool held = false;
};

TEST_F(GlyphButtonTest, PressMoveReleaseSequences) {
  struct Case {
    const char* steps;
    int clicks;
  };
  const Case cases[] = {{"du", 1}, {"dou", 0}, {"doiu", 1}, {"dudu", 2}, {"ou", 0}};
  RefPtr<GlyphButton> button = Add<GlyphButton>();
  for (const Case& c : cases) {
    counter->count = 0;
    Sequence(c.steps);
    EXPECT_EQ(counter->count, c.clicks) << c.steps;
    EXPECT_FALSE(button->IsCaptured()) << c.steps;
  }
  // A disabled button takes no capture and never clicks.
  button->SetEnabled(false);
  counter->count = 0;
  Sequence("du");
  EXPECT_EQ(counter->count, 0);
}

TEST_F(GlyphButtonTest, AutoRepeatOnTheClock) {
  fakeNow = 10000;
  TimerManager::TickSource_Set(&FakeTicks);
  RefPtr<GlyphButton> button = Add<GlyphButton>();
  button->AutoRepeat = true;
  std::vector<int> clickedAt;
  uint64_t base = TimerManager::GetTicks();
  auto pass = [&](int ms) {
    fakeNow = static_cast<DWORD>(10000 + ms);
    int before = counter->count;
    TimerManager::TimerProc(nullptr, WM_TIMER, 0, 0);
    for (int i = before; i < counter->count; ++i) clickedAt.push_back(ms);
  };
  (void)base;
  Sequence("d");
  EXPECT_EQ(counter->count, 1);  // the press clicks
  clickedAt.push_back(0);
  for (int ms = 100; ms <= 1000; ms += 100) pass(ms);
  EXPECT_EQ(clickedAt, (std::vector<int>{0, 500, 600, 700, 800, 900, 1000}));
  // Outside the clicks pause while the timer runs on.
  Sequence("o");
  pass(1100);
  pass(1200);
  EXPECT_EQ(counter->count, 7);
  EXPECT_TRUE(button->RepeatTimer_Get().IsRunning());
  Sequence("i");
  pass(1300);
  EXPECT_EQ(counter->count, 8);
  // The release adds no click; the next tick stops the timer.
  Sequence("u");
  EXPECT_EQ(counter->count, 8);
  pass(1400);
  EXPECT_FALSE(button->RepeatTimer_Get().IsRunning());
  EXPECT_EQ(counter->count, 8);
}

TEST_F(GlyphButtonTest, PaintStatesPerKind) {
  RefPtr<GlyphButton> push = Add<GlyphButton>();
  RefPtr<GlyphToolButton> tool = Add<GlyphToolButton>();
  tool->SetBounds(70, 10, 100, 34);
  RefPtr<GlyphComboBoxButton> combo = Add<GlyphComboBoxButton>();
  combo->SetBounds(110, 10, 130, 34);
  SetCursorPos(0, 0);
  EXPECT_EQ(push->PaintState(), 1);
  EXPECT_EQ(tool->PaintState(), 1);
  EXPECT_EQ(combo->PaintState(), 5);
  tool->Checked_Set(true);
  EXPECT_EQ(tool->PaintState(), 5);
  POINT p = form->ClientToScreen(80, 20);
  SetCursorPos(p.x, p.y);
  EXPECT_EQ(tool->PaintState(), 6);  // checked and hot
  At(WM_LBUTTONDOWN, 80, 20);
  EXPECT_EQ(tool->PaintState(), 6);  // checked and pressed
  At(WM_LBUTTONUP, 80, 20);
  tool->Checked_Set(false);
  At(WM_LBUTTONDOWN, 80, 20);
  EXPECT_EQ(tool->PaintState(), 3);
  At(WM_LBUTTONUP, 80, 20);
  EXPECT_EQ(tool->PaintState(), 2);
  At(WM_LBUTTONDOWN, 120, 20);
  EXPECT_EQ(combo->PaintState(), 7);
  At(WM_LBUTTONUP, 120, 20);
  EXPECT_EQ(combo->PaintState(), 6);
  At(WM_LBUTTONDOWN, 20, 20);
  EXPECT_EQ(push->PaintState(), 3);
  At(WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(push->PaintState(), 2);
  // Disabled: the push button 4, a checked tool button 1, the arrow looks normal (hot here).
  tool->Checked_Set(true);
  for (Widget* w : std::initializer_list<Widget*>{push, tool, combo}) w->SetEnabled(false);
  EXPECT_EQ(push->PaintState(), 4);
  EXPECT_EQ(tool->PaintState(), 1);
  SetCursorPos(0, 0);
  EXPECT_EQ(combo->PaintState(), 5);
  // Painting each state into a window draws without failing.
  form->Invalidate();
  EXPECT_TRUE(testsupport::PumpUntilIdle());
}

struct Invoked : Object {
  std::vector<CmdType> ids;
  void On(Object*&, CommandArgs& args) { ids.push_back(args.Command ? args.Command->Id_Get() : CmdType::None); }
};

TEST_F(GlyphButtonTest, CommandButtonRunsItsCommandOncePerPass) {
  RefPtr<CmdList> list;
  list.Attach(new CmdList());
  ASSERT_EQ(CmdList::Instance(), list.Get());
  RefPtr<Invoked> invoked = Make<Invoked>();
  list->CommandInvoked.Bind(invoked.Get(), &Invoked::On);
  CmdType id = CmdType::Refresh;
  ASSERT_NE(list->FindById(id), nullptr);
  RefPtr<GlyphCmdButton> button = Add<GlyphCmdButton>();
  button->CmdType_Set(id);
  EXPECT_EQ(button->Command_Get(), list->FindById(id));
  Sequence("dudu");
  EXPECT_EQ(counter->count, 2);
  EXPECT_TRUE(invoked->ids.empty());  // deferred
  testsupport::PumpUntilIdle();
  EXPECT_EQ(invoked->ids, std::vector<CmdType>{id});
  // An id the list does not know: no command, no image, an empty tip; id 0 posts nothing.
  button->CmdType_Set(static_cast<CmdType>(987654));
  EXPECT_EQ(button->Command_Get(), nullptr);
  EXPECT_TRUE(button->Image_Get().IsEmpty());
  EXPECT_TRUE(button->ToolTip_Get().IsEmpty());
  button->CmdType_Set(CmdType::None);
  Sequence("du");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(invoked->ids.size(), 1u);
}

}  // namespace
