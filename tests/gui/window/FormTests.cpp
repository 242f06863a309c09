// Popups and their own loop, the minimise answer, and window placements in XML.
#include "WindowTestSupport.h"

#include <functional>

#include "foundation/XmlNode.h"
#include "gui/FormPlacement.h"
#include "gui/GuiForm.h"
#include "gui/PopupForm.h"
#include "gui/resources/GuiResourceManager.h"
#include "support/Screenshot.h"

using namespace wintest;

namespace {

// Content of a popup that does one thing once its window exists.
class ActingContent : public LogWindow {
public:
  explicit ActingContent(std::function<void(ActingContent*)> act) : LogWindow("content", nullptr), _act(act) {}
  // Runs while the popup is still being built. The actions therefore post their messages, which
  // wait in the queue until the popup's loop picks them up.
  void OnCreate() override {
    LogWindow::OnCreate();
    _act(this);
  }

private:
  std::function<void(ActingContent*)> _act;
};

// ShowPopup returns after the popup has closed, so the action must cause the closing or the test
// hangs. The window has to be gone by then, while the popup object lives on and can still be asked
// for its bounds.
int RunPopup(std::function<void(ActingContent*)> act, RECT* bounds = nullptr) {
  RefPtr<PopupForm> popup;
  popup.Attach(new PopupForm());
  RefPtr<ActingContent> content;
  content.Attach(new ActingContent(act));
  int result = popup->ShowPopup(content, 100, 100, 200, 120);
  if (bounds) *bounds = popup->PopupBounds_Get();
  EXPECT_EQ(popup->Handle_Get(), nullptr);
  return result;
}

TEST(Popups, CloseByKeyFocusLossAndQuit) {
  // A window of this thread outside the popup. SetFocus reaches windows of the calling thread's
  // own queue, so another process's window would not do.
  HWND other = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Moves the focus away when asked.
  struct Mover : Object {
    HWND target = nullptr;
    void On(Object*&, WndMsgArgs& args) {
      // The focus moves in answer to a posted message, which means the popup is already up and its
      // loop running when it loses the focus.
      if (args.Msg == WM_USER + 60) SetFocus(target);
    }
  };
  RefPtr<Mover> mover;
  mover.Attach(new Mover());
  mover->target = other;
  struct Case {
    const char* name;
    std::function<void(ActingContent*)> act;
    int expected;
  } cases[] = {
      {"escape", [](ActingContent* c) { PostMessageW(c->Handle_Get(), WM_KEYDOWN, VK_ESCAPE, 0); }, 2},
      {"return", [](ActingContent* c) { PostMessageW(c->Handle_Get(), WM_KEYDOWN, VK_RETURN, 0); }, 1},
      {"focus lost", [](ActingContent* c) { PostMessageW(c->Handle_Get(), WM_USER + 60, 0, 0); }, 2},
      {"quit", [](ActingContent*) { PostQuitMessage(5); }, 2},
  };
  // The quit case has to stay last. Its WM_QUIT is posted again after the popup closes, and a
  // popup opened after it would take that message and close at once.
  for (const Case& c : cases) {
    std::function<void(ActingContent*)> act = c.act;
    if (std::string(c.name) == "focus lost") {
      // Replaces the table's action, which posts the message but has nobody to act on it.
      // Capturing mover by reference is fine, as the action runs inside RunPopup while mover is
      // still alive.
      act = [&mover](ActingContent* content) {
        content->Message.Bind(mover.Get(), &Mover::On);
        PostMessageW(content->Handle_Get(), WM_USER + 60, 0, 0);
      };
    }
    EXPECT_EQ(RunPopup(act), c.expected) << c.name;
  }
  // The quit was taken by the popup's loop and posted again for the thread's own loop.
  MSG msg;
  // Removing the message also keeps the quit from ending the loop of a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  DestroyWindow(other);
  testsupport::PumpUntilIdle();
}

// The popup is asked to start 50 pixels before the right edge with a width of 200. It is shifted,
// not shrunk: on a screen 1920 wide the request spans 1870 to 2070 and the result 1720 to 1920.
TEST(Popups, BoundsFittedIntoTheMonitor) {
  RECT bounds{};
  int width = GetSystemMetrics(SM_CXSCREEN);
  RefPtr<PopupForm> popup;
  popup.Attach(new PopupForm());
  RefPtr<ActingContent> content;
  // Escape is already queued when the loop starts, so ShowPopup returns without any user input.
  content.Attach(new ActingContent([](ActingContent* c) { PostMessageW(c->Handle_Get(), WM_KEYDOWN, VK_ESCAPE, 0); }));
  popup->ShowPopup(content, width - 50, 10, 200, 100);
  bounds = popup->PopupBounds_Get();
  EXPECT_EQ(bounds.right, width);
  EXPECT_EQ(bounds.left, width - 200);
  // Closing the popup does not detach the content, which still names the popup as its parent.
  EXPECT_EQ(content->GetParent(), popup.Get());
}

class MinimizingForm : public LogForm {
public:
  // Returning true tells the form that the request is dealt with, so the system's own minimising
  // must not follow.
  bool OnMinimize() override { return true; }
};

TEST(Forms, HandledMinimiseLeavesTheFormAsItWas) {
  RefPtr<MinimizingForm> form;
  form.Attach(new MinimizingForm());
  form->SetStyle(WS_OVERLAPPEDWINDOW);
  form->EnsureHandle();
  ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
  // Sent, not posted, so the command has been carried out by the time the state is checked.
  SendMessageW(form->Handle_Get(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(form->IsMinimized());
  EXPECT_TRUE(form->IsVisible());
  // Not handled: the system minimises, and SetMinimized(false) restores.
  RefPtr<LogForm> plain;
  plain.Attach(new LogForm());
  plain->SetStyle(WS_OVERLAPPEDWINDOW);
  plain->EnsureHandle();
  ShowWindow(plain->Handle_Get(), SW_SHOWNOACTIVATE);
  SendMessageW(plain->Handle_Get(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(plain->IsMinimized());
  plain->SetMinimized(false);
  EXPECT_FALSE(plain->IsMinimized());
}

TEST(Forms, MainProgramFormTakesTheApplicationIcons) {
  // The form is never handed these resources. They are set up before its window is made, so that
  // the icons are there when it looks for them.
  RefPtr<GuiResourceManager> resources;
  resources.Attach(new GuiResourceManager());
  ASSERT_TRUE(resources->AppIconBig.LoadStandard(IDI_APPLICATION));
  // A different picture from the big icon, so swapping the two sizes would be noticed.
  ASSERT_TRUE(resources->AppIconSmall.LoadStandard(IDI_INFORMATION));
  RefPtr<GuiForm> form;
  form.Attach(new GuiForm());
  form->SetStyle(WS_POPUP | WS_CAPTION);
  form->EnsureHandle();
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form->Handle_Get(), WM_GETICON, ICON_BIG, 0)),
            resources->AppIconBig.Handle_Get());
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(form->Handle_Get(), WM_GETICON, ICON_SMALL, 0)),
            resources->AppIconSmall.Handle_Get());
  EXPECT_EQ(form->ButtonHeight, 24);
  // The form goes first, because its window uses icon handles that belong to the resource manager.
  form.Release();
  resources.Release();
}

TEST(Forms, CentredAndKeptOnTheScreen) {
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  // The bounds are edges, not sizes, so this is 401 by 301. The odd sizes are deliberate input for
  // the rounding checked below.
  form->SetBounds(10, 10, 411, 311);
  form->CenterOnMonitor();
  RECT b = form->GetBounds();
  // Each half is rounded down by itself. On a screen 1920 wide that gives 960 - 200 = 760, whereas
  // (1920 - 401) / 2 would give 759.
  EXPECT_EQ(b.left, width / 2 - 401 / 2);
  EXPECT_EQ(b.top, height / 2 - 301 / 2);
  EXPECT_EQ(b.right - b.left, 401);
  // A form of 400 by 300 that reaches 300 pixels past the right edge and 250 below the bottom. It
  // is moved back until both edges touch the screen's.
  form->SetBounds(width - 100, height - 50, width + 300, height + 250);
  form->EnsureOnScreen();
  b = form->GetBounds();
  EXPECT_EQ(b.right, width);
  EXPECT_EQ(b.bottom, height);
  // The same rule at the top left: the rectangle moves by 50 and 20 and keeps its width, so the
  // right edge goes from 150 to 200.
  RECT fitted = Form::FitToMonitor(RECT{-50, -20, 150, 80});
  EXPECT_EQ(fitted.left, 0);
  EXPECT_EQ(fitted.top, 0);
  EXPECT_EQ(fitted.right, 200);
}

// A form that counts the paints of its frame.
class FrameCounter : public LogForm {
public:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_NCPAINT) ++frames;
    return LogForm::WndProc(msg, wParam, lParam);
  }
  int frames = 0;
};

// How many pixels of the screen's row y between left and right are black.
int BlackPixels(int y, int left, int right) {
  // The DC of the whole screen shows what is really visible there, including anything that lies
  // over the form.
  HDC screen = GetDC(nullptr);
  int black = 0;
  for (int x = left; x < right; ++x)
    if (GetPixel(screen, x, y) == RGB(0, 0, 0)) ++black;
  ReleaseDC(nullptr, screen);
  return black;
}

// A shown top-level form that is moved, or moved and resized (as the delete progress window
// re-centres itself once it is up), shows its caption again, not a black band; a hidden one draws
// nothing.
TEST(Forms, AShownTopLevelFormIsDrawnAgainWhenMoved) {
  struct Case {
    const char* name;
    int dx, dy, grow;
    bool shown;
    const wchar_t* picture;
  } cases[] = {
      {"moved", 60, 40, 0, true, L"gui_form_moved_while_shown.png"},
      {"moved and grown", -30, 20, 80, true, L"gui_form_moved_and_grown_while_shown.png"},
      {"hidden", 60, 40, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    RefPtr<FrameCounter> form;
    form.Attach(new FrameCounter());
    form->SetStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    form->SetText(L"Deleting");
    form->SetBounds(120, 100, 440, 260);
    form->EnsureHandle();
    if (c.shown) ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
    // The first paints must be over before they are counted, or they would be taken for paints
    // caused by the move.
    ASSERT_TRUE(testsupport::PumpUntilIdle()) << c.name;
    int before = form->frames;
    // Growth is added to the right and bottom edges on top of the move. The second case goes from
    // 120,100,440,260 to 90,120,490,360, so 320 by 160 becomes 400 by 240.
    form->SetBounds(120 + c.dx, 100 + c.dy, 440 + c.dx + c.grow, 260 + c.dy + c.grow);
    ASSERT_TRUE(testsupport::PumpUntilIdle()) << c.name;
    if (!c.shown) {
      EXPECT_EQ(form->frames, before) << c.name;
      continue;
    }
    // A plain move may carry the drawn pixels along without a frame paint, so a new WM_NCPAINT is
    // demanded just for a change of size.
    if (c.grow) {
      EXPECT_GT(form->frames, before) << c.name;
    }
    RECT area;
    GetWindowRect(form->Handle_Get(), &area);
    EXPECT_TRUE(testsupport::SaveScreenArea(area, c.picture));
    // The row through the middle of the caption: past the upper frame, then half the caption's
    // height.
    int caption = area.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // Some black is allowed, since the title text may be black. A black band would fill the row:
    // for the moved form, 320 wide, fewer than 160 black pixels pass.
    EXPECT_LT(BlackPixels(caption, area.left + 8, area.right - 8), (area.right - area.left) / 2) << c.name;
  }
}

TEST(Placement, RoundTripAndMissingItems) {
  WINDOWPLACEMENT p{};
  p.length = sizeof(p);
  p.flags = 2;
  p.showCmd = 3;
  p.ptMinPosition = POINT{-32000, -32000};
  p.ptMaxPosition = POINT{-8, -8};
  p.rcNormalPosition = RECT{-100, 20, 900, 700};
  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  WritePlacementXml(element, p);
  WritePlacementXml(element, p);  // overwrites, adds nothing
  // One child for each of the two points and the rectangle; the flags and the show command are
  // attributes.
  EXPECT_EQ(element->children.Count_Get(), 3);
  EXPECT_EQ(element->attributes.Count_Get(), 2);
  WINDOWPLACEMENT back = ReadPlacementXml(element);
  // The length is not among the stored items. Reading fills in the structure's size, 3 * 4 + 2 * 8
  // + 16 = 44, which SetWindowPlacement requires.
  EXPECT_EQ(back.length, 44u);
  EXPECT_EQ(back.flags, 2u);
  EXPECT_EQ(back.showCmd, 3u);
  EXPECT_EQ(back.ptMinPosition.x, -32000);
  EXPECT_EQ(back.ptMaxPosition.y, -8);
  EXPECT_EQ(back.rcNormalPosition.left, -100);
  EXPECT_EQ(back.rcNormalPosition.bottom, 700);
  EXPECT_TRUE(XmlNode::FindItem(element->attributes, L"Flags")->value.Equals(L"2"));
  RefPtr<XmlNode> bare;
  bare.Attach(new XmlNode());
  XmlNode::SetAttribute(bare->attributes, L"ShowCmd", L"1");
  // Items absent from the XML come back as zero and do not make the reading fail.
  WINDOWPLACEMENT partial = ReadPlacementXml(bare);
  EXPECT_EQ(partial.showCmd, 1u);
  EXPECT_EQ(partial.flags, 0u);
  EXPECT_EQ(partial.rcNormalPosition.right, 0);
}

}  // namespace
