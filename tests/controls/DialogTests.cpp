// Dialogs on real windows: how they end (keys, commands, refusals, a quit in their loop), the
// navigation keys of the thread's keyboard hook, the OK/Cancel/Apply row and the input dialog.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>

#include "DialogTestSupport.h"
#include "controls/GuiDialog.h"
#include "controls/InputDlg.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "foundation/Thread.h"
#include "gui/window/WindowTestSupport.h"

using dlgtest::Script;
using testsupport::PumpUntil;
using testsupport::PumpUntilIdle;

namespace {

// The dialog under test for most cases: it counts what the base class asks of it and answers by
// its flags. The flags are set from outside, before the run or by a script step in the middle of
// it, and the counters also count the requests that were refused.
class TestDialog : public Dialog {
public:
  TestDialog() { Edit->SetBounds(10, 10, 200, 32); }
  ~TestDialog() override { DisposeOnce(); }

  void OnCreate() override {
    Dialog::OnCreate();
    Edit->Parent_Set(this);
    Edit->SetVisible(true);
    if (setBounds) SetBounds(100, 120, 500, 360);
  }
  // Asked before OnOk and OnCancel: with refuseEnd set, a posted Enter leaves oks at 0, as the
  // "end refused, then allowed" case expects.
  bool CanEnd(int id) override {
    ++canEnds;
    return refuseEnd ? false : Dialog::CanEnd(id);
  }
  bool OnOk() override {
    ++oks;
    return !refuseOk;
  }
  bool OnCancel() override {
    ++cancels;
    return !refuseCancel;
  }
  // Records a key as its decimal code and direction, so VK_RIGHT (0x27) gives "39down" and "39up".
  // Returning true takes the key away from the focused control.
  bool OnNavigationKey(unsigned key) override {
    keys.push_back(std::to_string(key) + (KeyIsDown ? "down" : "up"));
    return takeKeys;
  }
  // Focuses the edit and posts it a key, as the queue would deliver a typed key.
  void PostKey(WPARAM key) {
    // The key is posted and not sent because the modal loop has to take it from the queue to treat
    // Enter and Escape as dialog keys. A sent message would go straight to the edit's window
    // procedure. The focus comes first so that the edit is also where a typed key would arrive.
    Edit->SetFocus(true);
    PostMessageW(Edit->Handle_Get(), WM_KEYDOWN, key, 1);
  }
  // Script steps begin with this check because the timer already runs before ShowModal has made
  // the window. The handle is null again once the dialog has ended.
  bool Open() { return Handle_Get() && IsWindowVisible(Handle_Get()); }

  Holder<TextBox> Edit;
  bool refuseEnd = false, refuseOk = false, refuseCancel = false, setBounds = false, takeKeys = false;
  int canEnds = 0, oks = 0, cancels = 0;
  std::vector<std::string> keys;
};

RefPtr<TestDialog> MakeDialog() {
  RefPtr<TestDialog> dialog;
  dialog.Attach(new TestDialog());
  return dialog;
}

// Posts the inputs of each case into the modal loop and checks the result together with the number
// of OnOk and OnCancel calls. Yes and No end the dialog with their own ids and call neither. The
// close box counts as a cancel.
TEST(DialogEnd, KeysAndCommandsEndItUnlessRefused) {
  struct Case {
    const char* name;
    std::function<void(TestDialog&)> prepare;
    // Command ids are stored with 0x10000 added, so IDYES (6) becomes 0x10006 and can't be
    // mistaken for a virtual key. Two values have a meaning of their own: 0 lifts the refusal and
    // then presses Escape, and 0x20000 closes the window.
    std::vector<WPARAM> posted;  // keys (VK_) or, above 0x10000, commands
    int result, oks, cancels;
  } cases[] = {
      {"escape", nullptr, {VK_ESCAPE}, IDCANCEL, 0, 1},
      {"enter", nullptr, {VK_RETURN}, IDOK, 1, 0},
      {"cancel refused, then enter", [](TestDialog& d) { d.refuseCancel = true; }, {VK_ESCAPE, VK_RETURN}, IDOK, 1, 1},
      {"end refused, then allowed", [](TestDialog& d) { d.refuseEnd = true; }, {VK_RETURN, 0}, IDCANCEL, 0, 1},
      {"yes", nullptr, {0x10000 + IDYES}, IDYES, 0, 0},
      {"no", nullptr, {0x10000 + IDNO}, IDNO, 0, 0},
      {"close box", nullptr, {0x20000}, IDCANCEL, 0, 1},
  };
  for (const Case& c : cases) {
    RefPtr<TestDialog> dialog = MakeDialog();
    if (c.prepare) c.prepare(*dialog);
    std::vector<Script::Step> steps;
    for (size_t i = 0; i < c.posted.size(); ++i) {
      WPARAM what = c.posted[i];
      // Captures by value: the steps run later, inside ShowModal, when this loop's variables are
      // gone.
      steps.push_back([dialog, what, i] {
        if (!dialog->Open()) return false;
        if (what == 0) {
          dialog->refuseEnd = false;  // allows the end again and asks for it
          dialog->PostKey(VK_ESCAPE);
        } else if (what == 0x20000) {
          // This value is also above 0x10000, so it has to be tested before the branch for
          // commands, which would otherwise post it as one.
          PostMessageW(dialog->Handle_Get(), WM_CLOSE, 0, 0);
        } else if (what > 0x10000) {
          PostMessageW(dialog->Handle_Get(), WM_COMMAND, what - 0x10000, 0);
        } else {
          dialog->PostKey(what);
        }
        (void)i;
        return true;
      });
      // The dialog stays open after a refused step until the next one.
      if (i + 1 < c.posted.size()) steps.push_back([dialog] { return PumpUntilIdle(0), dialog->Open(); });
    }
    // The script must exist before ShowModal, which doesn't return until the dialog ends. If a
    // step runs out of patience, the dialog is ended with IDABORT, a result no case expects, so
    // the test fails and doesn't hang.
    Script script(steps, [dialog] { EndDialog(dialog->Handle_Get(), IDABORT); });
    int result = dialog->ShowModal(nullptr);
    EXPECT_FALSE(script.GaveUp()) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(dialog->ResultCode, c.result) << c.name;
    EXPECT_EQ(dialog->oks, c.oks) << c.name;
    EXPECT_EQ(dialog->cancels, c.cancels) << c.name;
    // The window is destroyed by the time ShowModal returns, while the dialog object and its
    // counters can still be read.
    EXPECT_EQ(dialog->Handle_Get(), nullptr) << c.name;
  }
}

// A notification's answer reaches the control that asked (a refused label edit, a custom-draw
// request): the dialog's own answer value, not only "handled".
TEST(DialogEnd, ANotificationsAnswerReachesTheSender) {
  class Answering : public TestDialog {
  public:
    // A dialog procedure's return value only tells the system that a message was handled; the
    // sender's answer travels separately, as DWLP_MSGRESULT. A distinctive 1234 tells the real
    // answer from a plain TRUE, which would arrive as 1.
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      if (msg == WM_NOTIFY) return 1234;
      return TestDialog::WndProc(msg, wParam, lParam);
    }
  };
  RefPtr<Answering> dialog;
  dialog.Attach(new Answering());
  LRESULT answer = 0;
  Script script({[&] {
    if (!dialog->Open()) return false;
    NMHDR header{dialog->Edit->Handle_Get(), 1, static_cast<UINT>(LVN_BEGINLABELEDITW)};
    // Sent, not posted, since only a sent message brings an answer back. The step then posts
    // Cancel to end the loop.
    answer = SendMessageW(dialog->Handle_Get(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
    PostMessageW(dialog->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
    return true;
  }},
                [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
  dialog->ShowModal(nullptr);
  EXPECT_FALSE(script.GaveUp());
  EXPECT_EQ(1234, answer);
}

// A quit ends the modal loop as a cancel without asking OnOk, and the message must still be there
// for the loop outside the dialog, with its exit code.
TEST(DialogEnd, QuitInTheLoopIsNoConfirmationAndStaysQueued) {
  RefPtr<TestDialog> dialog = MakeDialog();
  Script script({[dialog] {
    if (!dialog->Open()) return false;
    PostQuitMessage(7);
    return true;
  }});
  EXPECT_EQ(dialog->ShowModal(nullptr), IDCANCEL);
  EXPECT_EQ(dialog->oks, 0);
  MSG msg{};
  // Besides checking the message, PM_REMOVE takes it off the queue. Left there, it would end the
  // next message loop run on this thread.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(dialog->Handle_Get(), nullptr);
}

// Compares the window's rectangle on screen with the bounds the object had before it was shown or,
// if OnCreate sets them, with those. SetBounds takes edges and not sizes: 100, 120, 500, 360 is a
// window 400 wide and 240 high.
TEST(DialogBounds, CentredUnlessSetInOnCreateAndShownAgain) {
  for (bool set : {false, true}) {
    RefPtr<TestDialog> dialog = MakeDialog();
    dialog->setBounds = set;
    RECT constructed = dialog->GetBounds();
    EXPECT_EQ(constructed.right - constructed.left, 400);
    EXPECT_EQ(constructed.bottom - constructed.top, 300);
    // The same object is shown twice, so the second run proves that the position doesn't drift and
    // that a new window can be made after the first is gone. Each run needs its own Script, as a
    // finished one has stopped its timer.
    for (int run = 0; run < 2; ++run) {
      RECT seen{};
      Script script({[&] {
        if (!dialog->Open()) return false;
        GetWindowRect(dialog->Handle_Get(), &seen);
        SendMessageW(dialog->Handle_Get(), WM_COMMAND, IDOK, 0);
        return true;
      }});
      ASSERT_EQ(dialog->ShowModal(nullptr), IDOK);
      RECT expected = set ? RECT{100, 120, 500, 360} : constructed;
      EXPECT_TRUE(EqualRect(&seen, &expected)) << "set " << set << " run " << run << ": " << seen.left << ","
                                               << seen.top << "," << seen.right << "," << seen.bottom;
    }
  }
}

// Checks both sides of the keyboard hook's choice: first a key pressed in an ordinary form while a
// dialog object merely exists, then the same key while a dialog is shown over that form.
TEST(DialogKeys, NavigationKeysReachOnlyTheShownDialogThatHoldsTheFocus) {
  // A dialog object that is not shown while another window has the focus.
  RefPtr<wintest::LogForm> form;
  form.Attach(new wintest::LogForm());
  form->SetStyle(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  form->SetBounds(100, 100, 400, 300);
  RefPtr<TextBox> edit;
  edit.Attach(new TextBox());
  edit->Parent_Set(form);
  edit->SetVisible(true);
  RefPtr<TestDialog> idle = MakeDialog();
  // The idle dialog would take any key it was offered. If the hook wrongly asked it, the form's
  // edit would miss the key and rights would stay 0.
  idle->takeKeys = true;
  int rights = 0;
  struct KeySeen : Object {
    int* count;
    void On(Object*&, WndMsgArgs& a) {
      // Counts presses and not releases, so one PressKey adds exactly 1.
      if (a.Msg == WM_KEYDOWN && a.WParam == VK_RIGHT) ++*count;
    }
  } seen;
  seen.count = &rights;
  edit->Message.Bind(&seen, &KeySeen::On);
  edit->SetFocus(true);
  // PressKeyInto sends nothing until the form is in the foreground, so repeating it until it
  // returns true sends the key once. The arrival is awaited separately, because the input queue
  // delivers it later.
  ASSERT_TRUE(PumpUntil([&] { return dlgtest::PressKeyInto(form->Handle_Get(), VK_RIGHT); }));
  ASSERT_TRUE(PumpUntil([&] { return rights == 1; }));
  EXPECT_TRUE(idle->keys.empty());

  // The shown dialog sees the press and the release once each, with the key's direction.
  RefPtr<TestDialog> dialog = MakeDialog();
  dialog->takeKeys = true;
  Script script(
      {[dialog] {
         if (!dialog->Open()) return false;
         dialog->Edit->SetFocus(true);
         return dlgtest::PressKeyInto(dialog->Handle_Get(), VK_RIGHT);
       },
       [dialog] {
         // Waits for both the press and the release before ending the dialog; ending it after the
         // first entry could lose the second.
         if (dialog->keys.size() < 2) return false;
         SendMessageW(dialog->Handle_Get(), WM_COMMAND, IDOK, 0);
         return true;
       }},
      [dialog] { EndDialog(dialog->Handle_Get(), IDABORT); });
  EXPECT_EQ(dialog->ShowModal(form), IDOK);
  EXPECT_EQ(dialog->keys, (std::vector<std::string>{"39down", "39up"}));
  EXPECT_TRUE(idle->keys.empty());
  EXPECT_EQ(rights, 1);  // the dialog took the key: the form's edit never saw it
}

// A dialog with the OK, Cancel and Apply row. OK and Cancel both post a marker message as they
// accept the end, which lets a test find out whether messages posted at that moment survive.
class RowDialog : public GuiDialog {
public:
  ~RowDialog() override { DisposeOnce(); }
  void OnCreate() override {
    GuiDialog::OnCreate();
    OkButton->SetVisible(true);
    CancelButton->SetVisible(true);
    ApplyButton->SetVisible(showApply);
  }
  void OnApply() override { ++applies; }
  // Work the end of the dialog posts, as a messenger's wake-up would be.
  bool OnOk() override {
    PostThreadMessageW(GetCurrentThreadId(), EndPosted, 0, 0);
    return true;
  }
  // Shares OnOk's work only; the dialog still ends with IDCANCEL, as the "Cancel" case below
  // checks.
  bool OnCancel() override { return OnOk(); }
  static constexpr UINT EndPosted = WM_APP + 7;
  bool showApply = true;
  int applies = 0;
};

// The rectangles are read inside the modal loop, while the windows exist, and compared after it.
// Buttons are 80 by 24, with 8 pixels between them and to the client's edges.
TEST(GuiDialogRow, ButtonsRightAlignedAndHiddenOnesTakeNoPlace) {
  for (bool apply : {true, false}) {
    RefPtr<RowDialog> dialog;
    dialog.Attach(new RowDialog());
    dialog->showApply = apply;
    RECT client{}, ok{}, cancel{}, applyRect{}, content{};
    std::wstring caption;
    Script script({[&] {
                     if (!dialog->Handle_Get() || !IsWindowVisible(dialog->Handle_Get())) return false;
                     PumpUntilIdle(0);
                     client = dialog->GetClientRect();
                     ok = dialog->OkButton->GetBounds();
                     cancel = dialog->CancelButton->GetBounds();
                     applyRect = dialog->ApplyButton->GetBounds();
                     content = dialog->GetContentRect();
                     wchar_t text[64] = {};
                     GetWindowTextW(dialog->Handle_Get(), text, 64);
                     caption = text;
                     dialog->ApplyButton->SendMessage(BM_CLICK, 0, 0);
                     return true;
                   },
                   [&] {
                     // Apply leaves the dialog open, so a step of its own clicks OK to end it.
                     dialog->OkButton->SendMessage(BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_EQ(dialog->ShowModal(nullptr), IDOK) << apply;
    // The test sets no caption, so the dialog shows the program's name, which the test services
    // put in ProgramInfo.
    EXPECT_EQ(caption, L"Korvane");
    int top = client.bottom - 8 - 24;
    int right = client.right - 8;
    RECT wantOk, wantCancel;
    if (apply) {
      RECT wantApply{right - 80, top, right, top + 24};
      EXPECT_TRUE(EqualRect(&applyRect, &wantApply));
      // One button and its gap, 80 + 8. For a client R wide, Cancel spans R-176 to R-96 beside a
      // shown Apply and R-88 to R-8 when Apply is hidden; OK stands 88 further left in both.
      right -= 88;
      EXPECT_EQ(dialog->applies, 1);
    }
    wantCancel = RECT{right - 80, top, right, top + 24};
    wantOk = RECT{right - 168, top, right - 88, top + 24};
    EXPECT_TRUE(EqualRect(&cancel, &wantCancel)) << apply << ": " << cancel.left << "," << cancel.top;
    EXPECT_TRUE(EqualRect(&ok, &wantOk)) << apply << ": " << ok.left << "," << ok.top;
    // The content ends 8 pixels above the buttons: their top is at bottom - 32, the content's
    // lower edge at bottom - 40.
    RECT wantContent{8, 8, client.right - 8, client.bottom - 8 - 32};
    EXPECT_TRUE(EqualRect(&content, &wantContent)) << apply;
  }
}

// Enter presses whichever button of the row has the focus: the system's dialog loop alone would
// take it for OK every time. A message posted while the press ends the dialog is not lost: a
// dialog ended from inside the loop's taking of a key drops the next message the loop takes.
TEST(DialogKeys, EnterPressesTheFocusedButton) {
  const struct {
    const char* name;
    int button;  // 0 OK, 1 Cancel, 2 Apply
    int result, applies;
  } cases[] = {{"OK", 0, IDOK, 0}, {"Cancel", 1, IDCANCEL, 0}, {"Apply", 2, IDOK, 1}};
  for (const auto& c : cases) {
    RefPtr<RowDialog> dialog;
    dialog.Attach(new RowDialog());
    // In the order of the table's button numbers, which index this array.
    Button* buttons[] = {dialog->OkButton.Get(), dialog->CancelButton.Get(), dialog->ApplyButton.Get()};
    Script script({[&] {
                     if (!dialog->Handle_Get() || !IsWindowVisible(dialog->Handle_Get())) return false;
                     buttons[c.button]->SetFocus(true);
                     return PumpUntilIdle(0);
                   },
                   [&] { return dlgtest::PressKeyInto(dialog->Handle_Get(), VK_RETURN); },
                   // Apply keeps the dialog open: OK ends it.
                   [&] { return dialog->applies == c.applies && PumpUntilIdle(0); },
                   [&] {
                     // The Enter of the OK and Cancel cases may have ended the dialog already, and
                     // then there is no window to click in.
                     if (dialog->Handle_Get()) dialog->OkButton->SendMessage(BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_EQ(dialog->ShowModal(nullptr), c.result) << c.name;
    EXPECT_EQ(dialog->applies, c.applies) << c.name;
    // Asks GaveUp and not Done: when Enter itself ends the dialog, the loop may stop before the
    // remaining steps have run.
    EXPECT_FALSE(script.GaveUp()) << c.name;
    MSG posted{};
    // The marker went to the thread and not to a window, so it is looked for with a null window.
    // The filter is exactly this message, leaving others in the queue.
    EXPECT_TRUE(PeekMessageW(&posted, nullptr, RowDialog::EndPosted, RowDialog::EndPosted, PM_REMOVE)) << c.name;
  }
}

// A dialog whose own code puts the focus nowhere opens with it on its first control that takes
// the keyboard, in the order the controls were made with the button row last: here the first text
// box, or the row's OK when the boxes are disabled. A focus the dialog set is kept; Escape
// reaches the dialog in every case.
TEST(DialogFocus, ItOpensOnItsFirstControl) {
  // A label and two text boxes, given their parent in that order. The label comes first but takes
  // no keyboard, so the focus has to pass over it.
  class FieldsDialog : public GuiDialog {
  public:
    ~FieldsDialog() override { DisposeOnce(); }
    void OnCreate() override {
      GuiDialog::OnCreate();
      // The buttons are shown before the fields get their parent, and yet the first case expects
      // the focus on First: the row counts as last.
      ShowOkAndCancel();
      Window* controls[] = {Caption.Get(), First.Get(), Second.Get()};
      int top = 8;
      for (Window* control : controls) {
        control->Parent_Set(this);
        if (!inputs && control != Caption.Get()) control->SetEnabledSelf(false);
        control->SetBounds(8, top, 200, top + 22);
        control->SetVisible(true);
        top += 30;
      }
      // Comes after the loop because a control needs its parent and its window before it can hold
      // the focus.
      if (focusSecond) Second->SetFocus(true);
    }
    Holder<Label> Caption;
    Holder<TextBox> First, Second;
    bool inputs = true, focusSecond = false;
  };
  const struct {
    const char* name;
    bool inputs, focusSecond;
    int focused;  // 1 First, 2 Second, 3 OK
  } cases[] = {{"first text box", true, false, 1}, {"set by the dialog", true, true, 2}, {"boxes disabled", false, false, 3}};
  for (const auto& c : cases) {
    RefPtr<FieldsDialog> dialog;
    dialog.Attach(new FieldsDialog());
    dialog->inputs = c.inputs;
    dialog->focusSecond = c.focusSecond;
    int focused = -1;  // none, or a window the dialog does not hold
    Script script({[&] {
                     if (!dialog->Handle_Get() || !IsWindowVisible(dialog->Handle_Get())) return false;
                     PumpUntilIdle(0);
                     // The position in this array is the number the cases use: 1 First, 2 Second,
                     // 3 OK. Index 0, the dialog itself, matches no case, so a focus left on the
                     // frame fails.
                     HWND windows[] = {dialog->Handle_Get(), dialog->First->Handle_Get(), dialog->Second->Handle_Get(),
                                       dialog->OkButton->Handle_Get()};
                     for (int i = 0; i < 4; ++i)
                       if (GetFocus() == windows[i]) focused = i;
                     return true;
                   },
                   // Escape reaches the dialog wherever the focus went.
                   [&] { return dlgtest::PressKeyInto(dialog->Handle_Get(), VK_ESCAPE); }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_EQ(dialog->ShowModal(nullptr), IDCANCEL) << c.name;
    EXPECT_FALSE(script.GaveUp()) << c.name;
    EXPECT_EQ(focused, c.focused) << c.name;
  }
}

// Shown without an owner on the thread of the program's main form, a dialog is owned by it: in
// front of it, with the form taking no input until the dialog ends. Without a main form, or on
// another thread, it stands alone.
TEST(DialogOwner, AnOwnerlessDialogIsOwnedByTheMainForm) {
  RefPtr<wintest::LogForm> main = dlgtest::ShownForm();
  // Static because the hook is a plain function: a lambda with captures doesn't convert to a
  // function pointer, while a static can be used without capturing it.
  static Window* mainForm = nullptr;
  mainForm = main.Get();
  for (bool hook : {true, false}) {
    // The plus sign turns the lambda into a function pointer, which gives both branches of the
    // conditional a common type.
    Dialog::DefaultOwner = hook ? +[]() -> Window* { return mainForm; } : nullptr;
    RefPtr<TestDialog> dialog = MakeDialog();
    HWND owner = nullptr;
    bool mainEnabled = true;
    Script script({[&] {
                     if (!dialog->Open()) return false;
                     owner = GetWindow(dialog->Handle_Get(), GW_OWNER);
                     // Read while the dialog is open, the one time the owner is disabled. After
                     // ShowModal the form must take input again, with the hook or without it.
                     mainEnabled = IsWindowEnabled(main->Handle_Get()) != FALSE;
                     SendMessageW(dialog->Handle_Get(), WM_COMMAND, IDOK, 0);
                     return true;
                   }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_EQ(dialog->ShowModal(nullptr), IDOK) << hook;
    EXPECT_EQ(owner, hook ? main->Handle_Get() : nullptr) << hook;
    EXPECT_EQ(mainEnabled, !hook) << hook;
    EXPECT_TRUE(IsWindowEnabled(main->Handle_Get()));
  }

  // A form of another thread is no owner.
  struct OnThread : IRunnable {
    void Run() override {
      // Made on this thread because a window belongs to the thread that creates it, and the test
      // needs a dialog foreign to the main form's thread.
      RefPtr<TestDialog> dialog = MakeDialog();
      result = dialog->ShowModal(nullptr);
    }
    // Written by the dialog's thread and polled by the test's. 0 means "not ended yet", which
    // works because IDOK is 1.
    std::atomic<int> result{0};
  } body;
  // The last pass of the loop above cleared the hook. It has to be set here, or the missing owner
  // would prove nothing about threads.
  Dialog::DefaultOwner = +[]() -> Window* { return mainForm; };
  RefPtr<Thread> thread;
  thread.Attach(new Thread());
  ASSERT_TRUE(thread->Start(&body));
  HWND shown = nullptr;
  // #32770 is the system's window class for dialogs.
  EXPECT_TRUE(PumpUntil([&] { return (shown = dlgtest::FindThreadWindow(thread->Id(), L"#32770")) != nullptr; }));
  EXPECT_EQ(GetWindow(shown, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowEnabled(main->Handle_Get()));
  PostMessageW(shown, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(PumpUntil([&] { return body.result != 0; }));
  thread->Stop();
  // The hook is global and mainForm holds no reference, so a later dialog without an owner would
  // be given a form that this test has released.
  Dialog::DefaultOwner = nullptr;
  EXPECT_EQ(body.result, IDOK);
}

// Rows are 40 apart, a 16-pixel label over a 24-pixel box, and each adds 48 to the height. With
// three rows the client is 48 * 3 + 40 = 184 high, the last box ends at 128 and the buttons stand
// from 152 to 176. With none, it is 40 high and the buttons start at 8.
TEST(InputDialog, LayoutOfItsRows) {
  for (int n : {0, 1, 3}) {
    RefPtr<InputDlg> dialog;
    dialog.Attach(new InputDlg());
    for (int i = 0; i < n; ++i) dialog->AddQuery(L"Name:", L"value");
    RECT client{}, ok{}, cancel{};
    std::vector<RECT> labels, boxes;
    HWND focus = nullptr;
    Script script({[&] {
                     if (!dialog->Handle_Get() || !IsWindowVisible(dialog->Handle_Get())) return false;
                     PumpUntilIdle(0);
                     client = dialog->GetClientRect();
                     ok = dialog->Ok->GetBounds();
                     cancel = dialog->Cancel->GetBounds();
                     for (int i = 0; i < n; ++i) {
                       labels.push_back(dialog->Rows[i]->CaptionLabel->GetBounds());
                       boxes.push_back(dialog->Rows[i]->TextBoxHolder->GetBounds());
                     }
                     // Kept only if the first row's box has the focus, so a focus anywhere else
                     // counts as none in the check below.
                     focus = n > 0 && GetFocus() == dialog->Rows[0]->Box->Handle_Get() ? GetFocus() : nullptr;
                     SendMessageW(dialog->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
                     return true;
                   }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_FALSE(dialog->Execute(nullptr, L"Rows"));
    ASSERT_TRUE(script.Done()) << n;
    // Must stop the test on a mismatch: the loop below indexes both vectors up to n.
    ASSERT_EQ(labels.size(), static_cast<size_t>(n));
    EXPECT_EQ(client.right, 300) << n;
    EXPECT_EQ(client.bottom, 48 * n + 40) << n;
    RECT wantOk{156, 48 * n + 8, 220, 48 * n + 32}, wantCancel{228, 48 * n + 8, 292, 48 * n + 32};
    EXPECT_TRUE(EqualRect(&ok, &wantOk)) << n;
    EXPECT_TRUE(EqualRect(&cancel, &wantCancel)) << n;
    for (int i = 0; i < n; ++i) {
      RECT wantLabel{8, 8 + 40 * i, 292, 24 + 40 * i}, wantBox{8, 24 + 40 * i, 292, 48 + 40 * i};
      EXPECT_TRUE(EqualRect(&labels[i], &wantLabel)) << n << " row " << i;
      EXPECT_TRUE(EqualRect(&boxes[i], &wantBox)) << n << " row " << i;
    }
    EXPECT_EQ(focus != nullptr, n > 0) << n;  // the first row's box took the focus
  }
}

// Edits two rows and then clicks OK or Cancel. The row pointers stay in use after Execute, since
// the dialog object that holds the rows is still alive.
TEST(InputDialog, ConfirmedRowsTakeTheTextsCancelledOnesKeepTheirs) {
  for (bool confirm : {true, false}) {
    RefPtr<InputDlg> dialog;
    dialog.Attach(new InputDlg());
    InputDlg::QueryParam* name = dialog->AddQuery(L"New name of the tab:", L"Folders");
    InputDlg::QueryParam* note = dialog->AddQuery(L"Only a caption", L"kept");
    // A row of this kind shows no text box: Box stays null and Value keeps "kept" however the
    // dialog ends.
    note->Kind = 2;
    InputDlg::QueryParam* group = dialog->AddQuery(L"Group:", L"first");
    group->SelectAll = true;
    std::wstring caption;
    // Start with values the check doesn't accept, so an EM_GETSEL that filled in nothing would
    // fail.
    DWORD selStart = 1, selEnd = 0;
    Script script({[&] {
                     if (!dialog->Handle_Get() || !IsWindowVisible(dialog->Handle_Get())) return false;
                     PumpUntilIdle(0);
                     wchar_t text[64] = {};
                     GetWindowTextW(dialog->Handle_Get(), text, 64);
                     caption = text;
                     SendMessageW(name->Box->Handle_Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                                  reinterpret_cast<LPARAM>(&selEnd));
                     // The boxes are changed in both runs; the cancelled one thereby proves that
                     // edited text stays out of Value.
                     SetWindowTextW(name->Box->Handle_Get(), L"Documents");
                     SetWindowTextW(group->Box->Handle_Get(), L"second");
                     // This pumps messages for a while inside the step. The script's timer keeps
                     // ticking meanwhile, but its running flag stops the step from being entered
                     // again.
                     if (confirm) dlgtest::ShootWindow(dialog->Handle_Get(), L"input-dialog-rows.png");
                     (confirm ? static_cast<Button*>(dialog->Ok) : dialog->Cancel)->SendMessage(BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dialog->Handle_Get(), IDABORT); });
    EXPECT_EQ(dialog->Execute(nullptr, nullptr), confirm);
    EXPECT_EQ(caption, L"Korvane");
    EXPECT_EQ(selStart, 0u);
    // "Folders" has 7 characters, so the whole text is selected, although this row doesn't set
    // SelectAll.
    EXPECT_EQ(selEnd, 7u);
    EXPECT_STREQ(name->Value.Text(), confirm ? L"Documents" : L"Folders");
    EXPECT_STREQ(group->Value.Text(), confirm ? L"second" : L"first");
    EXPECT_STREQ(note->Value.Text(), L"kept");
    EXPECT_EQ(note->Box, nullptr);
  }
}

}  // namespace
