// Inner dock panes on a real form: the list of docked controls and which one shows, the caption
// buttons, the caption cut before the buttons, and a caption drag and double click by real input.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/docking/InnerDocker.h"
#include "gui/draw/SkinManager.h"
#include "gui/window/WindowTestSupport.h"
#include "tests/controls/InnerDockTestSupport.h"
#include "support/Screenshot.h"

using namespace wintest;
using namespace innerdock;

namespace {

// Drives one pane of 200 by 150 on a shown form through its methods, real clicks and window
// messages. The fixture makes three tools but leaves them outside the pane; each test inserts the
// ones it needs. Order sums up the list and the shown control in a text such as "A* B G". Events
// end up in one shared log, and since changes of the active control are reported only when
// messages are pumped, tests pump before reading it and clear it before they look for other
// events.
class Tool : public InnerDockCtrl {
public:
  explicit Tool(const wchar_t* caption) { UserInfo->Caption_Set(caption); }
};

struct LayoutCounter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

class InnerDockerTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Make<LogForm>();
    form->SetBounds(100, 100, 400, 300);
    pane = Make<InnerDocker>();
    pane->Parent_Set(form);
    pane->SetBounds(10, 10, 210, 160);
    pane->SetVisible(true);
    form->SetVisible(true);
    SetForegroundWindow(form->Handle_Get());
    // The captions start with different letters, which is what lets Order tell the tools apart.
    for (const wchar_t* c : {L"Alpha", L"Beta", L"Gamma"}) tools.push_back(Make<Tool>(c));
    log = Make<EventLog>();
    active = Make<NamedListener>(log.Get(), "active");
    // Bound for every test, so each insertion also leaves "active" in the log.
    pane->Ctrls.Listeners.Bind(active.Get(), &NamedListener::On);
    testsupport::PumpUntilIdle();
  }
  void TearDown() override { form->SetVisible(false); }
  // The names of the pane's controls in order, the shown one marked with *.
  std::string Order() {
    // Each control's own visibility is asked, not the pane's idea of the active one, so two
    // controls shown at once would give two stars.
    std::string s;
    for (int i = 0; i < pane->Count_Get(); ++i) {
      InnerDockCtrl* c = pane->Ctrl_Get(i);
      if (!s.empty()) s += " ";
      s += std::string(1, static_cast<char>(c->UserInfo->Caption_Get().Text()[0]));
      if (c->IsVisible()) s += "*";
    }
    return s;
  }

  RefPtr<LogForm> form;
  RefPtr<InnerDocker> pane;
  std::vector<RefPtr<Tool>> tools;
  RefPtr<EventLog> log;
  RefPtr<NamedListener> active;
};

TEST_F(InnerDockerTest, InsertMoveRemoveAndTheActiveControl) {
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* order;
    const wchar_t* caption;
  };
  RefPtr<InnerDocker> other = Make<InnerDocker>();
  other->Parent_Set(form);
  // The steps run in this order on the same pane, each starting from the state the last one left.
  // InsertCtrl on a control already inside moves it and keeps the shown one: Gamma to 0 gives "G A
  // B*". Index 9 is past the end and means last, while SetActiveIndex(7) falls back to the first.
  // Removing the active Alpha shows Beta, and inserting Beta elsewhere takes it out of this pane.
  // CaptionFixed_Set changes the text the pane shows but not Caption_Get, so Order still says G.
  const std::vector<Step> steps = {
    {"append three", [&] { for (auto& t : tools) pane->InsertCtrl(-1, t); }, "A* B G", L"Alpha"},
    {"choose Beta", [&] { pane->SetActiveCtrl(tools[1]); }, "A B* G", L"Beta"},
    {"move Gamma to the front", [&] { pane->InsertCtrl(0, tools[2]); }, "G A B*", L"Beta"},
    {"move past the end", [&] { pane->InsertCtrl(9, tools[2]); }, "A B* G", L"Beta"},
    {"index 2", [&] { pane->SetActiveIndex(2); }, "A B G*", L"Gamma"},
    {"out of range: the first", [&] { pane->SetActiveIndex(7); }, "A* B G", L"Alpha"},
    {"remove the active", [&] { pane->RemoveCtrl(tools[0]); }, "B* G", L"Beta"},
    {"re-parent to another pane", [&] { other->InsertCtrl(0, tools[1]); }, "G*", L"Gamma"},
    {"renamed", [&] { tools[2]->UserInfo->CaptionFixed_Set(L"Mine"); }, "G*", L"Mine"},
    {"remove the last", [&] { pane->RemoveCtrl(tools[2]); }, "", L""},
    {"remove one not in the pane", [&] { pane->RemoveCtrl(tools[0]); }, "", L""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Order(), s.order);
    EXPECT_STREQ(pane->CaptionText_Get().Text(), s.caption);
  }
  EXPECT_EQ(other->Count_Get(), 1);
  EXPECT_EQ(tools[1]->GetParent(), other.Get());
  // Removing a control clears its parent but does not destroy it; the fixture's list still holds a
  // reference.
  EXPECT_EQ(tools[0]->GetParent(), nullptr);
}

TEST_F(InnerDockerTest, ChangesBeforeTheMessengerRunsGiveOneNotification) {
  // Three insertions and two selections make five changes, with no message handled in between, so
  // they share a single notification.
  for (auto& t : tools) pane->InsertCtrl(-1, t);
  pane->SetActiveIndex(1);
  pane->SetActiveIndex(2);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(log->names.size(), 1u);
}

TEST_F(InnerDockerTest, InsertingAtItsOwnIndexDoesNotRelayOut) {
  for (auto& t : tools) pane->InsertCtrl(-1, t);
  // The layouts caused by the insertions must be over before the counter is bound, or they would
  // be counted too.
  testsupport::PumpUntilIdle();
  RefPtr<LayoutCounter> layouts = Make<LayoutCounter>();
  pane->LayoutEvent.Bind(layouts.Get(), &LayoutCounter::On);
  // Beta is already at index 1, so nothing moves. The later insertion at 0 is a real move and
  // costs exactly one layout.
  pane->InsertCtrl(1, tools[1]);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(layouts->count, 0);
  pane->InsertCtrl(0, tools[1]);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(layouts->count, 1);
}

TEST_F(InnerDockerTest, ButtonsSitInTheCaptionAndBodyBelowIt) {
  for (auto& t : tools) pane->InsertCtrl(-1, t);
  testsupport::PumpUntilIdle();
  // The pane is 200 wide and its caption 20 high. Both buttons are 14 square and 3 below the top:
  // Close ends 2 pixels before the right edge, and Minimize ends 2 pixels before Close, at 182.
  // The body takes all that is left below the caption.
  RECT close = pane->CloseButton_Get()->GetBounds(), minimize = pane->MinimizeButton_Get()->GetBounds();
  EXPECT_EQ((std::vector<LONG>{close.left, close.top, close.right, close.bottom}), (std::vector<LONG>{184, 3, 198, 17}));
  EXPECT_EQ((std::vector<LONG>{minimize.left, minimize.top, minimize.right, minimize.bottom}),
            (std::vector<LONG>{168, 3, 182, 17}));
  RECT body = tools[0]->GetBounds();
  EXPECT_EQ((std::vector<LONG>{body.left, body.top, body.right, body.bottom}), (std::vector<LONG>{0, 20, 200, 150}));
  EXPECT_STREQ(pane->MinimizeButton_Get()->ToolTip_Get().Text(), L"Minimize");
  EXPECT_STREQ(pane->CloseButton_Get()->ToolTip_Get().Text(), L"Close");
  EXPECT_FALSE(pane->PinButton_Get()->IsVisible());
}

TEST_F(InnerDockerTest, ButtonsMinimizeAndCloseByRealClicks) {
  for (auto& t : tools) pane->InsertCtrl(-1, t);
  RefPtr<NamedListener> minimized = Make<NamedListener>(log.Get(), "minimize");
  pane->MinimizeClicked.Bind(minimized.Get(), &NamedListener::On);
  testsupport::PumpUntilIdle();
  // Drops the "active" entry of the insertions, so the log holds only what the click causes.
  log->names.clear();
  // x = 173 lies in the Minimize button, 168 to 182, and 191 in Close, 184 to 198.
  POINT m = pane->ClientToScreen(173, 10), c = pane->ClientToScreen(191, 10);
  MouseAt(m, MOUSEEVENTF_LEFTDOWN);
  MouseAt(m, MOUSEEVENTF_LEFTUP);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(log->Joined(), "minimize");
  MouseAt(c, MOUSEEVENTF_LEFTDOWN);
  MouseAt(c, MOUSEEVENTF_LEFTUP);
  testsupport::PumpUntilIdle();
  // Close removes the shown control, Alpha, and not the whole pane; the next one takes its place.
  EXPECT_EQ(Order(), "B* G");
}

TEST_F(InnerDockerTest, ACaptionDragPastTheDragDistanceStartsOnceAndADoubleClickMinimizes) {
  pane->InsertCtrl(-1, tools[0]);
  RefPtr<NamedListener> drag = Make<NamedListener>(log.Get(), "drag");
  RefPtr<NamedListener> minimized = Make<NamedListener>(log.Get(), "minimize");
  pane->CaptionDragStarted.Bind(drag.Get(), &NamedListener::On);
  pane->MinimizeClicked.Bind(minimized.Get(), &NamedListener::On);
  testsupport::PumpUntilIdle();
  log->names.clear();
  MouseAt(pane->ClientToScreen(50, 10), MOUSEEVENTF_LEFTDOWN);
  // The press alone captures the mouse, before it is known whether a drag will follow.
  EXPECT_TRUE(pane->IsCaptured());
  MouseAt(pane->ClientToScreen(51, 10));  // inside the drag rectangle
  EXPECT_EQ(log->Joined(), "");
  // 20 pixels from the press is outside the drag rectangle and starts the drag. The next move, to
  // 90, is further still but must not report it again.
  MouseAt(pane->ClientToScreen(70, 14));
  MouseAt(pane->ClientToScreen(90, 14));
  MouseAt(pane->ClientToScreen(90, 14), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "drag");
  EXPECT_FALSE(pane->IsCaptured());
  // A press in the body is no caption press.
  MouseAt(pane->ClientToScreen(50, 80), MOUSEEVENTF_LEFTDOWN);
  MouseAt(pane->ClientToScreen(90, 80));
  MouseAt(pane->ClientToScreen(90, 80), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(log->Joined(), "drag");
  log->names.clear();
  // The messages go straight to the window, so the result does not depend on the system's
  // double-click time. The second double click, at y = 80, hits the body and must add nothing: the
  // log ends with one "minimize".
  SendMessageW(pane->Handle_Get(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 10));
  SendMessageW(pane->Handle_Get(), WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
  SendMessageW(pane->Handle_Get(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 80));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(log->Joined(), "minimize");
}

TEST_F(InnerDockerTest, ALongCaptionIsCutBeforeTheButtonsAndAnEmptyPaneIsFaceColoured) {
  pane->InsertCtrl(-1, tools[0]);
  RECT minimize = pane->MinimizeButton_Get()->GetBounds();
  // The strip between the text's end and the Minimize button, on the screen.
  RECT strip = pane->ClientToScreenRect(RECT{minimize.left - 2, 2, minimize.left, 18});
  // Repaints the pane at once and reads the pixels back from the screen, so the two pictures
  // compare what was really drawn.
  auto shot = [&] {
    pane->InvalidateAll();
    RedrawWindow(pane->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpUntilIdle();
    return ReadScreen(strip);
  };
  std::vector<uint32_t> plain = shot();
  tools[0]->UserInfo->Caption_Set(L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  testsupport::PumpUntilIdle();
  // "Alpha" does not reach the 2 pixels before the button, so the first picture shows bare
  // caption. The long row of W would run through them if it were not cut; equal pixels prove that
  // it was.
  EXPECT_EQ(shot(), plain);
  pane->RemoveCtrl(tools[0]);
  testsupport::PumpUntilIdle();
  RECT body = pane->ClientToScreenRect(RECT{50, 60, 60, 70});
  RedrawWindow(pane->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  COLORREF face = GetCurrentSkin()->GetFaceColor();
  // A COLORREF keeps red in its lowest byte, while the screen pixels have blue there, so the bytes
  // are put together in the other order: RGB(1, 2, 3) is 0x030201 and becomes 0x010203. The mask
  // below drops the top byte, which is no part of the colour.
  uint32_t expected = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  // ASSERT stops at the first wrong pixel instead of reporting up to 100 of them.
  for (uint32_t p : ReadScreen(body)) ASSERT_EQ(p & 0xFFFFFF, expected);
  EXPECT_STREQ(pane->CaptionText_Get().Text(), L"");
}

}  // namespace

namespace {

TEST_F(InnerDockerTest, Screenshot) {
  for (auto& t : tools) pane->InsertCtrl(-1, t);
  // Choosing the middle control makes the picture show a pane whose active control is not its
  // first.
  pane->SetActiveIndex(1);
  testsupport::PumpUntilIdle();
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(testsupport::SaveScreenArea(form->GetScreenBounds(), L"inner_dock_pane.png"));
}

}  // namespace
