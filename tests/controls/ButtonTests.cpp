// Push buttons and the stock captions, the text box's change event, the spin button's range and
// the number box's rules for what is typed.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "support/Texts.h"
#include "controls/NumUpDown.h"
#include "controls/StockButtons.h"
#include "gui/window/DragTestSupport.h"
#include "gui/window/WindowTestSupport.h"
#include "support/Pump.h"

using dlgtest::Counter;
using testsupport::PumpUntilIdle;
using wintest::LogForm;

namespace {

std::wstring WindowText(HWND handle) {
  wchar_t text[256] = {};
  GetWindowTextW(handle, text, 256);
  return text;
}

TEST(StockButtons, CaptionsArriveWithThePostedTextUpdate) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  struct Case {
    std::function<Button*()> make;
    const wchar_t* caption;
  } cases[] = {
      {[] { return new ButtonOK(); }, L"&OK"},           {[] { return new ButtonCancel(); }, L"&Cancel"},
      {[] { return new ButtonApply(); }, L"&Apply"},     {[] { return new ButtonYes(); }, L"&Yes"},
      {[] { return new ButtonNo(); }, L"&No"},           {[] { return new ButtonAdd(); }, L"Add"},
      {[] { return new ButtonRemove(); }, L"Remove"},    {[] { return new ButtonUp(); }, L"Up"},
      {[] { return new ButtonDown(); }, L"Down"},        {[] { return new ButtonRename(); }, L"Rename"},
      {[] { return new ButtonSetDefaults(); }, L"Set Defaults"},
  };
  for (const Case& c : cases) {
    RefPtr<Button> button;
    button.Attach(c.make());
    button->Parent_Set(form);
    EXPECT_EQ(WindowText(button->Handle_Get()), L"") << testsupport::Narrow(c.caption);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(WindowText(button->Handle_Get()), c.caption);
  }
}

TEST(PushButton, SimulatedPressRaisesNoClickUntilItsResetRan) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<Button> button;
  button.Attach(new Button());
  Counter clicks;
  button->Click.Bind(&clicks, &Counter::On);
  button->SimulatePress(true, true);  // no window yet: nothing at all
  EXPECT_FALSE(button->ClickSuppressed);
  button->Parent_Set(form);
  button->SetVisible(true);
  button->SimulatePress(true, true);
  EXPECT_TRUE(button->ClickSuppressed);
  button->SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);  // reflected as the parent would
  button->OnCommandReflect(BN_CLICKED);
  EXPECT_EQ(clicks.count, 0);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_FALSE(button->ClickSuppressed);
  EXPECT_EQ(clicks.count, 0);  // the posted press released outside the button: no click
  button->OnCommandReflect(BN_CLICKED);
  EXPECT_EQ(clicks.count, 1);
  button->OnCommandReflect(BN_DOUBLECLICKED);
  EXPECT_EQ(clicks.count, 1);
}

// A person's click that comes right after the simulated press (a question box appears with its
// first button pressed, and is answered at once) counts: input is taken before the thread's timer,
// so the suppression must not wait for a timer pass.
TEST(PushButton, ARealClickRightAfterASimulatedPressCounts) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<Button> button = dlgtest::AddChild<Button>(form.Get(), 20, 20, 140, 50);
  Counter clicks;
  button->Click.Bind(&clicks, &Counter::On);
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    SetForegroundWindow(form->Handle_Get());
    return GetForegroundWindow() == form->Handle_Get();
  }));
  ASSERT_TRUE(PumpUntilIdle());
  RECT r;
  GetWindowRect(button->Handle_Get(), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  button->SimulatePress(true, true);
  wintest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  wintest::SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, x, y);
  wintest::SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, x, y);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return clicks.count > 0; })) << "the click was swallowed";
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(clicks.count, 1);
  EXPECT_FALSE(button->ClickSuppressed);
}

TEST(PushButton, AutoSizeFollowsTheCaption) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<Button> button;
  button.Attach(new Button());
  button->AutoSize = true;
  button->Parent_Set(form);
  button->SetBounds(10, 10, 200, 34);
  button->DoLayout();
  RECT client = button->GetClientRect();
  EXPECT_EQ(client.right, 12);  // the two margins only
  EXPECT_EQ(client.bottom, 24);
  button->SetText(L"A longer caption");
  button->DoLayout();
  EXPECT_GT(button->GetClientRect().right, 40);
}

TEST(TextBoxTest, ChangeIsPostedOncePerRealChange) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<TextBox> box;
  box.Attach(new TextBox());
  Counter changes;
  box->TextChanged.Listeners.Bind(&changes, &Counter::On);
  int start = 0, end = 0;
  Result result;
  box->GetSelection(start, end, result);
  EXPECT_EQ(result.status, Result::StatusError);
  EXPECT_EQ(testsupport::Reason(result), L"Object not created: ");
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  box->Parent_Set(form);
  box->SetText(L"alpha");
  box->SetText(L"alpha");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(changes.count, 1);
  box->SetText(L"alpha");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(changes.count, 1);
  box->SetText(L"beta");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(changes.count, 2);
  box->Select(1, 3);
  box->Select(0, 2);  // replaces the pending range
  ASSERT_TRUE(PumpUntilIdle());
  box->GetSelection(start, end, result);
  EXPECT_EQ(result.status, Result::StatusSuccess);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
}

NMUPDOWN Delta(int delta) {
  NMUPDOWN n{};
  n.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
  n.iDelta = delta;
  return n;
}

struct SpinLog : Object {
  std::vector<int> deltas;
  void On(Object*&, SpinButton::SpinArgs& args) { deltas.push_back(args.Delta); }
};

TEST(SpinButtonTest, RangeAndStepsAtTheBounds) {
  RefPtr<SpinButton> spin;
  spin.Attach(new SpinButton());
  Counter changes;
  spin->ValueChanged.Listeners.Bind(&changes, &Counter::On);
  SpinLog steps;
  spin->Spin.Bind(&steps, &SpinLog::On);
  spin->SetRange(10, 5);
  EXPECT_EQ(spin->Minimum, 10);
  EXPECT_EQ(spin->Maximum, 10);
  EXPECT_EQ(spin->Value, 10);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(changes.count, 1);
  spin->SetRange(10, 10);  // the same bounds: nothing
  spin->SetRange(0, 3);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(changes.count, 2);  // 10 is clamped to 3
  EXPECT_EQ(spin->Value, 3);
  // The window's up arrow reports -1 under its default range: the value goes up.
  struct Case {
    int delta, value, changes;
  } cases[] = {{-1, 3, 2}, {1, 2, 3}, {1, 1, 4}, {1, 0, 5}, {1, 0, 5}, {-5, 3, 6}};
  // from 3: up at the top stays; down to 0; down at the bottom stays; a big step up clamps
  int index = 0;
  for (const Case& c : cases) {
    NMUPDOWN n = Delta(c.delta);
    EXPECT_EQ(spin->OnNotifyReflect(&n.hdr, n.hdr.code), 0);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(spin->Value, c.value) << "case " << index;
    EXPECT_EQ(changes.count, c.changes) << "case " << index;
    ++index;
  }
  EXPECT_EQ(steps.deltas, (std::vector<int>{1, -1, -1, -1, -1, 5}));  // raised at the bounds too
}

TEST(NumUpDownTest, TypedTextBecomesTheClampedNumber) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<NumUpDown> box = dlgtest::AddChild<NumUpDown>(form, 10, 10, 110, 32);
  Counter changes;
  box->ValueChanged.Bind(&changes, &Counter::On);
  ASSERT_TRUE(PumpUntilIdle());
  box->Spinner->SetRange(0, 500);
  ASSERT_TRUE(PumpUntilIdle());
  struct Case {
    const wchar_t* typed;
    const wchar_t* shown;
    int value, changes;
  } cases[] = {
      {L"abc", L"0", 0, 0},  {L"42", L"42", 42, 1}, {L"-5", L"0", 0, 2},    {L"007", L"7", 7, 3},
      {L"7", L"7", 7, 3},    {L"999", L"500", 500, 4}, {L"  12x", L"12", 12, 5},
  };
  for (const Case& c : cases) {
    SetWindowTextW(box->Edit->Handle_Get(), c.typed);  // as typing does: EN_CHANGE
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(WindowText(box->Edit->Handle_Get()), c.shown) << testsupport::Narrow(c.typed);
    EXPECT_EQ(box->Value_Get(), c.value) << testsupport::Narrow(c.typed);
    EXPECT_EQ(changes.count, c.changes) << testsupport::Narrow(c.typed);
  }
  box->Value_Set(300);
  EXPECT_EQ(WindowText(box->Edit->Handle_Get()), L"12");  // follows when the posted change runs
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(WindowText(box->Edit->Handle_Get()), L"300");
  EXPECT_EQ(changes.count, 6);
  RECT edit = box->Edit->GetBounds();
  RECT spin = box->Spinner->GetBounds();
  EXPECT_EQ(edit.right, spin.left);
  EXPECT_EQ(spin.right - spin.left, 12);
}

// Keys typed one by one over a selected text: each digit lands after the one before, also when
// the box rewrites its text to a number it can hold.
TEST(NumUpDownTest, DigitsTypedOneByOneStayInOrder) {
  RefPtr<LogForm> form = dlgtest::ShownForm();
  RefPtr<NumUpDown> box = dlgtest::AddChild<NumUpDown>(form, 10, 10, 110, 32);
  box->Spinner->SetRange(0, 50000);
  box->Value_Set(21);
  ASSERT_TRUE(PumpUntilIdle());
  struct Case {
    const char* typed;
    const wchar_t* shown;
    int value;
  } cases[] = {{"40965", L"40965", 40965}, {"0042", L"42", 42}, {"700001", L"50000", 50000}};
  HWND edit = box->Edit->Handle_Get();
  for (const Case& c : cases) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const char* k = c.typed; *k; ++k) {
      SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(*k), 0);
      ASSERT_TRUE(PumpUntilIdle());
    }
    EXPECT_EQ(WindowText(edit), c.shown) << c.typed;
    EXPECT_EQ(box->Value_Get(), c.value) << c.typed;
  }
}

}  // namespace
