// The message box with a grid of buttons and the confirmation of the file operations: the grid
// for any number of buttons, the answer bits and their captions, Escape, the arrow keys through
// the keyboard hook, and a box shown on a thread of its own.
#include <windows.h>

#include <atomic>
#include <string>

#include "DialogTestSupport.h"
#include "controls/ButtonsMessageBox.h"
#include "foundation/Thread.h"

using dlgtest::Script;
using testsupport::PumpUntil;
using testsupport::PumpUntilIdle;

namespace {

// Script steps can run before the box has a window, so a null handle counts as not open yet and
// never reaches IsWindowVisible.
bool Open(Dialog& d) { return d.Handle_Get() && IsWindowVisible(d.Handle_Get()); }

TEST(ButtonsMessageBoxTest, GridForAnyNumberOfButtons) {
  // The expected shape of the grid: one or three buttons stay in a single row, four make a 2 x 2
  // square, and the larger counts fill three columns. So 7 buttons need 3 rows, with two places of
  // the last one left empty, and 10 need 4.
  struct Case {
    int buttons, rows, columns;
  } cases[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 2}, {7, 3, 3}, {10, 4, 3}, {14, 5, 3}};
  for (const Case& c : cases) {
    RefPtr<ButtonsMessageBox> box;
    box.Attach(new ButtonsMessageBox());
    box->Text = L"Which one?";
    for (int i = 0; i < c.buttons; ++i) box->AddButton((L"B" + std::to_wstring(i)).c_str(), i + 1);
    RECT client{};
    std::vector<RECT> bounds;
    int focused = -1;
    // ShowModal returns only when the box has ended, so whatever needs live windows is handed over
    // beforehand as a script. A step that returns false is tried again; when the script gives up,
    // EndDialog lets ShowModal return, and the test fails instead of hanging.
    Script script({[&] {
                     if (!Open(*box)) return false;
                     ButtonsMessageBox::ButtonInfo* f = box->FocusedButton();
                     if (!f) return false;  // the first button takes the focus shortly
                     focused = f->Index;
                     client = box->GetClientRect();
                     // Copied while the buttons' windows exist, because the comparison is made
                     // after the box has closed.
                     for (int i = 0; i < c.buttons; ++i) bounds.push_back(box->Buttons[i]->ButtonHolder->GetBounds());
                     SendMessageW(box->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
                     return true;
                   }},
                  [&] { EndDialog(box->Handle_Get(), IDABORT); });
    int result = box->ShowModal(nullptr);
    ASSERT_FALSE(script.GaveUp()) << c.buttons;
    ASSERT_TRUE(script.Done()) << c.buttons << " buttons: ended by itself with " << result;
    // Guards bounds[0] and the loop below, which index one rectangle per button.
    ASSERT_EQ(bounds.size(), static_cast<size_t>(c.buttons));
    EXPECT_EQ(box->Rows, c.rows) << c.buttons;
    EXPECT_EQ(box->Columns, c.columns) << c.buttons;
    EXPECT_EQ(focused, 0) << c.buttons;
    int gridWidth = 118 * c.columns + 8;
    // A cell is 110 wide plus a gap of 8, with 8 more at the edge: three columns give 362, two
    // give 244, and one would give 126, which the minimum of 200 replaces.
    EXPECT_EQ(client.right, gridWidth > 200 ? gridWidth : 200) << c.buttons;
    int gridLeft = client.right / 2 - (8 * (c.columns - 1) + 110 * c.columns) / 2;
    // The height of the text above the grid isn't fixed here, so the first button's own top serves
    // as the reference for the client height and for the rows after it.
    int buttonsTop = bounds[0].top - 8;
    EXPECT_EQ(client.bottom, 32 * c.rows + buttonsTop + 8) << c.buttons;
    // Buttons fill the grid row by row. With 7 buttons in 3 columns, #6 falls in column 0 of row
    // 2, so it starts 64 below the first button.
    for (int i = 0; i < c.buttons; ++i) {
      RECT want{gridLeft + 118 * (i % c.columns), buttonsTop + 8 + 32 * (i / c.columns), 0, 0};
      want.right = want.left + 110;
      want.bottom = want.top + 24;
      EXPECT_TRUE(EqualRect(&bounds[i], &want)) << c.buttons << " buttons, #" << i;
    }
  }
}

TEST(ConfirmDialogTest, CaptionsInBitOrderAndEscapeIsCancel) {
  EXPECT_STREQ(ButtonCaption(1).Text(), L"&OK");
  EXPECT_STREQ(ButtonCaption(128).Text(), L"Overwrite All O&lder");
  EXPECT_STREQ(ButtonCaption(8192).Text(), L"&Cancel");
  // A caption belongs to exactly one known bit: 16384 has none, and 3 is two bits at once.
  EXPECT_TRUE(ButtonCaption(16384).IsEmpty());
  EXPECT_TRUE(ButtonCaption(3).IsEmpty());

  RefPtr<ConfirmDialog> box;
  box.Attach(new ConfirmDialog());
  std::vector<std::wstring> captions;
  Script script({[&] {
                   if (!Open(*box) || !box->FocusedButton()) return false;
                   for (int i = 0; i < box->Buttons.Count_Get(); ++i)
                     captions.push_back(box->Buttons[i]->ButtonHolder->GetText().Text());
                   dlgtest::ShootWindow(box->Handle_Get(), L"confirm-dialog.png");
                   SendMessageW(box->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
                   return true;
                 }},
                [&] { EndDialog(box->Handle_Get(), IDABORT); });
  // 0x2360 is 32 + 64 + 256 + 512 + 8192. The buttons come in ascending order of these bits, and
  // the five of them make two rows of up to three.
  EXPECT_EQ(box->Show(0x2360, L"The file \"report.txt\" already exists in the target folder.\nOverwrite it?",
                      nullptr, -1),
            8192);
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"&Overwrite", L"Over&write All", L"&Skip", L"S&kip All", L"&Cancel"}));
  EXPECT_EQ(box->Rows, 2);
  EXPECT_EQ(box->Columns, 3);

  // Without Cancel, Escape still answers Cancel; a bit without caption answers itself.
  for (bool escape : {true, false}) {
    // The same box is shown again for each round, so Show has to replace the buttons of the round
    // before. Index 1 is now the button for 16384, no longer "Over&write All".
    Script again({[&] {
                    if (!Open(*box) || !box->FocusedButton()) return false;
                    if (escape) SendMessageW(box->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
                    else PostMessageW(box->Buttons[1]->ButtonHolder->Handle_Get(), BM_CLICK, 0, 0);
                    return true;
                  }},
                 [&] { EndDialog(box->Handle_Get(), IDABORT); });
    // The mask has no 8192 in it, yet Escape must still return that value. Clicking the
    // uncaptioned button returns its own bit, 16384.
    EXPECT_EQ(box->Show(1 | 16384, L"Go on?", nullptr, 50), escape ? 8192 : 16384);
    EXPECT_TRUE(box->Buttons[1]->ButtonHolder->GetText().IsEmpty());
  }
}

TEST(ConfirmDialogTest, RightMovesTheDefaultButtonOncePerPress) {
  RefPtr<ConfirmDialog> box;
  box.Attach(new ConfirmDialog());
  std::vector<int> seen;
  auto focusedIs = [&](int index) {
    ButtonsMessageBox::ButtonInfo* f = box->FocusedButton();
    return f && f->Index == index;
  };
  Script script({[&] { return Open(*box) && focusedIs(0) && dlgtest::PressKeyInto(box->Handle_Get(), VK_RIGHT); },
                 [&] { return focusedIs(1) && PumpUntilIdle(0); },
                 [&] {
                   // The step runs again if the keys could not be pressed, so the index is
                   // recorded on the first run only. Two presses of Left then go from 1 to 0 and
                   // on to 2.
                   if (seen.empty()) seen.push_back(box->FocusedButton()->Index);
                   // From the first wraps to the last.
                   return dlgtest::PressKeyInto(box->Handle_Get(), VK_LEFT, 2);
                 },
                 [&] { return focusedIs(2) && PumpUntilIdle(0); },
                 [&] {
                   seen.push_back(box->FocusedButton()->Index);
                   PostMessageW(box->FocusedButton()->ButtonHolder->Handle_Get(), BM_CLICK, 0, 0);
                   return true;
                 }},
                [&] { EndDialog(box->Handle_Get(), IDABORT); });
  // The bits 1, 2 and 4 sit at the indexes 0, 1 and 2, so the click on the last button answers 4.
  EXPECT_EQ(box->Show(1 | 2 | 4, L"Delete the file?", nullptr, -1), 4);
  EXPECT_FALSE(script.GaveUp());
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// Enter answers with the focused button, wherever the arrow keys left the focus; Escape with
// Cancel. The keys come through the input queue, as a person's do.
TEST(ConfirmDialogTest, EnterAnswersWithTheFocusedButton) {
  // The mask 0x2360 puts 32, 64, 256, 512 and 8192 at the indexes 0 to 4. Three presses of Right
  // therefore reach 512 in the second row, while Escape at index 2 gives 8192 and not the 256
  // under the focus.
  const struct {
    int rights;  // presses of Right from the first button
    WORD key;
    int answer;
  } cases[] = {{0, VK_RETURN, 32}, {1, VK_RETURN, 64}, {3, VK_RETURN, 512}, {4, VK_RETURN, 8192}, {2, VK_ESCAPE, 8192}};
  for (const auto& c : cases) {
    RefPtr<ConfirmDialog> box;
    box.Attach(new ConfirmDialog());
    auto focusedIs = [&](int index) {
      ButtonsMessageBox::ButtonInfo* f = box->FocusedButton();
      return f && f->Index == index;
    };
    // The focus has to arrive at the expected button before the answering key is pressed;
    // otherwise Enter could answer for the button the focus was just leaving.
    Script script({[&] { return Open(*box) && focusedIs(0) && PumpUntilIdle(0); },
                   [&] { return c.rights == 0 || dlgtest::PressKeyInto(box->Handle_Get(), VK_RIGHT, c.rights); },
                   [&] { return focusedIs(c.rights) && PumpUntilIdle(0); },
                   [&] { return dlgtest::PressKeyInto(box->Handle_Get(), c.key); }},
                  [&] { EndDialog(box->Handle_Get(), IDABORT); });
    EXPECT_EQ(box->Show(0x2360, L"Overwrite?", nullptr, -1), c.answer) << c.rights << " " << c.key;
    EXPECT_FALSE(script.GaveUp()) << c.rights << " " << c.key;
  }
}

// Creates and shows the box inside Run, so that its window belongs to the worker and its messages
// are handled there, not by the test's loop.
class ConfirmOnThread : public IRunnable {
public:
  void Run() override {
    RefPtr<ConfirmDialog> box;
    box.Attach(new ConfirmDialog());
    answer = box->Show(2 | 4, L"Asked by a worker's window", nullptr, -1);
  }
  // Written by the worker and polled by the test. Zero means no answer yet, which works because
  // the answers expected here are nonzero bits.
  std::atomic<int> answer{0};
};

TEST(ConfirmDialogTest, AnswersOnAThreadWithItsOwnLoop) {
  // Declared before the thread, so it is destroyed after the thread's reference: Run works on this
  // object through a plain pointer.
  ConfirmOnThread body;
  RefPtr<Thread> thread;
  thread.Attach(new Thread());
  ASSERT_TRUE(thread->Start(&body));
  HWND no = nullptr;
  // The worker makes its window in its own time, and the dialog may be found before its button
  // exists, so both lookups are repeated until the second succeeds. The ampersand is part of the
  // window text and has to be matched too.
  ASSERT_TRUE(PumpUntil([&] {
    HWND dialog = dlgtest::FindThreadWindow(thread->Id(), L"#32770");
    no = dialog ? FindWindowExW(dialog, nullptr, L"Button", L"&No") : nullptr;
    return no != nullptr;
  }));
  // Posted, so the test doesn't wait inside a call into the other thread's window.
  PostMessageW(no, BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return body.answer != 0; }));
  EXPECT_EQ(body.answer, 4);
  thread->Stop();
}

}  // namespace
