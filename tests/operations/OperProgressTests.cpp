// The progress windows: bars scaled for 32 bits, the redraw rule on a hand-moved clock, each
// family's layout, a window fed from another thread while it lives on a thread of its own, and
// pictures of the copy-and-move and delete windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <atomic>

#include "foundation/Thread.h"
#include "gui/draw/DC.h"
#include "operations/OperProgressForm.h"
#include "operations/OperTaskParams.h"
#include "support/HandClock.h"
#include "controls/DialogTestSupport.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

using testsupport::PumpUntilIdle;

namespace {

// A stand-in for a task: its code, its progress record and the count of cancels it was asked for.
class TestTask : public IOperProgressOwner {
public:
  explicit TestTask(int32_t code) : code(code) {}
  int32_t Code_Get() const override { return code; }
  OperProgressInfo& Progress_Get() override { return progress; }
  void Cancel() override { ++cancels; }

  int32_t code;
  OperProgressInfo progress;
  std::atomic<int> cancels{0};
};

struct Window {
  TestTask task;
  RefPtr<OperProgressForm> form;
  explicit Window(int32_t code) : task(code) {
    form.Attach(OperProgressForm::CreateFor(&task));
    form->SetVisible(true);
  }
  ~Window() {
    if (form->Handle_Get()) form->DestroyHandle();
  }
};

int BarRange(ProgressBar* bar) { return static_cast<int>(bar->SendMessage(PBM_GETRANGE, FALSE, 0)); }
int BarPos(ProgressBar* bar) { return static_cast<int>(bar->SendMessage(PBM_GETPOS, 0, 0)); }

bool Shoot(HWND window, const std::wstring& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpUntilIdle();
  RECT area;
  GetWindowRect(window, &area);
  return testsupport::SaveScreenArea(area, name);
}

TEST(OperProgressBars, RangesFromTwoBillionAreShownInKilobytes) {
  struct Case {
    uint64_t range, position;
    int barRange, barPosition;
  } cases[] = {
      {3221225472ull, 1073741824ull, 3145728, 1048576},  // 3 GB
      {2040109465ull, 2040109465ull, 1992294, 1992294},  // 1.9 GB: above the limit in bytes
      {1900000000ull, 950000000ull, 1900000000, 950000000},
      {1999999999ull, 1999999999ull, 1999999999, 1999999999},
      {2000000000ull, 1024ull, 1953125, 1},
      {7, 7, 7, 7},
      {0, 0, 0, 0},
      {100, 250, 100, 100},  // a position past the range stops at its end
  };
  for (const Case& c : cases) {
    int range = -1, position = -1;
    OperProgressForm::ScaleForBar(c.range, c.position, range, position);
    EXPECT_EQ(range, c.barRange) << c.range;
    EXPECT_EQ(position, c.barPosition) << c.range;
  }
}

// 10,000 changes inside one interval of the clock draw once; the next tick draws the final values.
TEST(OperProgressRedraw, AtMostOncePerIntervalEndingOnTheLatestValues) {
  testsupport::HandClock clock;
  Window w(OperCodeCopy);
  ASSERT_TRUE(PumpUntilIdle());
  int first = w.form->RedrawCount_Get();
  EXPECT_EQ(first, 1) << "the window draws what it has when it opens";
  OperProgressInfo& info = w.task.progress;
  info.OverallSize_Set(3221225472ull);
  info.ItemSize_Set(10000 * 65536ull);
  info.ToText_Set(L"C:\\target");
  for (int i = 0; i < 10000; ++i) {
    info.AddDone(65536);
    if (i % 1000 == 0) info.CurrentName_Set(i == 0 ? L"first.bin" : L"last.bin");
  }
  testsupport::PumpWaiting();  // the redraw now waits for the clock: never idle before it
  EXPECT_EQ(w.form->RedrawCount_Get(), first) << "too soon after the first drawing";
  clock.Pass(10);
  testsupport::PumpWaiting();
  EXPECT_EQ(w.form->RedrawCount_Get(), first);
  clock.Pass(40);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(w.form->RedrawCount_Get(), first + 1);
  const OperProgressInfo& shown = w.form->ShownInfo_Get();
  EXPECT_EQ(shown.OverallDone_Get(), 10000 * 65536ull);
  EXPECT_TRUE(shown.CurrentName_Get().Equals(L"last.bin"));
  EXPECT_EQ(BarRange(w.form->OverallBar_Get()), 3145728);
  EXPECT_EQ(BarPos(w.form->OverallBar_Get()), 640000);
  EXPECT_TRUE(w.form->NameLabel_Get()->GetText().Equals(L"last.bin"));
  EXPECT_TRUE(w.form->ToLabel_Get()->GetText().Equals(L"C:\\target\\"));
  // Nothing changed: later ticks draw nothing; a change after a quiet interval draws at once.
  clock.Pass(100);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(w.form->RedrawCount_Get(), first + 1);
  info.ItemDone_Set(5);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(w.form->RedrawCount_Get(), first + 2);
}

TEST(OperProgressLayout, EachFamilyShowsItsControlsAndFitsAroundThem) {
  struct Case {
    int32_t code;
    const wchar_t* caption;
    bool copyControls, deleteControls;
  } cases[] = {
      {1, L"Deleting...", false, true},   {2, L"Copying...", true, true},     {4, L"Moving...", true, true},
      {6, L"Unpacking...", true, true},  {7, L"Packing...", true, true},     {8, L"Splitting...", true, true},
      {9, L"Combining...", true, true},  {3, L"", false, false},           {10, L"", false, false},
  };
  for (const Case& c : cases) {
    Window w(c.code);
    ASSERT_TRUE(PumpUntilIdle());
    OperProgressForm* f = w.form.Get();
    EXPECT_TRUE(f->CaptionLabel_Get()->GetText().Equals(c.caption)) << c.code;
    EXPECT_EQ(f->NameLabel_Get()->IsVisible(), c.copyControls) << c.code;
    EXPECT_EQ(f->ItemBar_Get()->IsVisible(), c.copyControls) << c.code;
    EXPECT_EQ(f->ToTitle_Get()->IsVisible(), c.copyControls) << c.code;
    EXPECT_EQ(f->FromLabel_Get()->IsVisible(), c.deleteControls) << c.code;
    EXPECT_EQ(f->OverallBar_Get()->IsVisible(), c.deleteControls) << c.code;
    EXPECT_TRUE(f->CancelButton_Get()->IsVisible()) << c.code;
    EXPECT_TRUE((GetWindowLongW(f->OverallBar_Get()->Handle_Get(), GWL_STYLE) & PBS_SMOOTH) != 0) << c.code;
    EXPECT_TRUE((GetWindowLongW(f->FromLabel_Get()->Handle_Get(), GWL_STYLE) & SS_PATHELLIPSIS) != 0) << c.code;

    RECT client = f->GetClientRect();
    RECT button = f->CancelButton_Get()->GetBounds();
    RECT caption = f->CaptionLabel_Get()->GetBounds();
    EXPECT_EQ(caption.top, f->Margin) << c.code;
    EXPECT_EQ(button.right - button.left, f->ButtonWidth) << c.code;
    EXPECT_EQ(button.bottom - button.top, f->ButtonHeight) << c.code;
    EXPECT_LE(std::abs((button.left + button.right) - (client.left + client.right)), 1) << c.code;
    EXPECT_EQ(client.bottom, button.bottom + f->Margin) << "client ends one margin below the button, code " << c.code;
    RECT bodyBottom = c.deleteControls ? f->OverallBar_Get()->GetBounds() : caption;
    EXPECT_EQ(button.top, bodyBottom.bottom + f->Margin) << c.code;
    if (c.copyControls) {
      RECT name = f->NameLabel_Get()->GetBounds(), from = f->FromLabel_Get()->GetBounds();
      RECT to = f->ToLabel_Get()->GetBounds(), item = f->ItemBar_Get()->GetBounds();
      RECT overall = f->OverallBar_Get()->GetBounds();
      EXPECT_EQ(name.top, caption.bottom + f->Margin) << c.code;
      EXPECT_EQ(from.top, name.bottom + f->Spacing) << c.code;
      EXPECT_EQ(to.top, from.bottom + f->Spacing) << c.code;
      EXPECT_EQ(item.top, to.bottom + f->Spacing) << c.code;
      EXPECT_EQ(overall.top, item.bottom + f->Spacing) << c.code;
      EXPECT_EQ(f->FromTitle_Get()->GetBounds().right, from.left) << c.code;
    }
  }
}

TEST(OperProgressDelete, SevenItemsMoveTheBarToSeven) {
  Window w(OperCodeDelete);
  ASSERT_TRUE(PumpUntilIdle());
  OperProgressInfo& info = w.task.progress;
  info.OverallSize_Set(7);
  for (int i = 1; i <= 7; ++i) {
    info.FromText_Set(i == 7 ? L"C:\\data\\last folder" : L"C:\\data\\file.txt");
    info.AddDone(1);
    testsupport::PumpUntil([&] { return w.form->ShownInfo_Get().OverallDone_Get() == static_cast<uint64_t>(i); });
  }
  EXPECT_EQ(BarRange(w.form->OverallBar_Get()), 7);
  EXPECT_EQ(BarPos(w.form->OverallBar_Get()), 7);
  EXPECT_TRUE(w.form->FromLabel_Get()->GetText().Equals(L"C:\\data\\last folder"));
  EXPECT_TRUE(Shoot(w.form->Handle_Get(), L"operations_delete_progress.png"));
}

// The window on a thread of its own, as an operation runs it, fed by this thread as its worker.
TEST(OperProgressThread, AWindowOnItsOwnThreadFollowsTheWorker) {
  struct Body : Object {
    TestTask task{OperCodeCopy};
    RefPtr<OperProgressForm> form;
    std::atomic<HWND> window{nullptr};
    void Run(Object*&, EventArgs&) {
      form.Attach(OperProgressForm::CreateFor(&task));
      form->SetVisible(true);
      window.store(form->Handle_Get());
      RunMessageLoop();
      form->DestroyHandle();
      form.Attach(nullptr);
      done.store(true);
    }
    std::atomic<bool> done{false};
  };
  RefPtr<Body> body;
  body.Attach(new Body());
  Holder<Thread> thread;
  thread->Execute.Bind(body.Get(), &Body::Run);
  ASSERT_TRUE(thread->Start());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return body->window.load() != nullptr; }));
  OperProgressInfo& info = body->task.progress;
  info.CurrentName_Set(L"holiday video.mkv");
  info.FromText_Set(L"C:\\Users\\Public\\Videos");
  info.ToText_Set(L"D:\\Backup\\Videos\\2026");
  info.OverallSize_Set(3221225472ull);
  info.ItemSize_Set(2147483648ull);
  for (int i = 0; i < 16384; ++i) info.AddDone(65536);  // 1 GB in 64 KB blocks
  HWND overall = body->form->OverallBar_Get()->Handle_Get();
  HWND item = body->form->ItemBar_Get()->Handle_Get();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return SendMessageW(overall, PBM_GETPOS, 0, 0) == 1048576; }));
  EXPECT_EQ(SendMessageW(overall, PBM_GETRANGE, FALSE, 0), 3145728);
  EXPECT_EQ(SendMessageW(item, PBM_GETRANGE, FALSE, 0), 2097152);
  EXPECT_EQ(SendMessageW(item, PBM_GETPOS, 0, 0), 1048576);
  EXPECT_LT(body->form->RedrawCount_Get(), 100) << "redraws follow the clock, not the blocks";
  EXPECT_TRUE(Shoot(body->window.load(), L"operations_copy_progress.png"));
  // Closing the window may send activation messages to this thread: pump until the body returned.
  PostThreadMessageW(thread->Id(), WM_QUIT, 0, 0);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return body->done.load(); }));
  thread->Stop();
}

BOOL CALLBACK TakeShownBox(HWND h, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (IsWindowVisible(h) && lstrcmpW(cls, L"#32770") == 0) *reinterpret_cast<HWND*>(found) = h;
  return TRUE;
}

// The task finishes while "Canceled by user!" still shows: its request to close the window comes
// inside the cancel handler and is put off, and the window closes once the message is answered
// (else the task's wait for the window never ends).
TEST(OperProgressCancel, ACloseAskedWhileTheCancelMessageShowsClosesTheWindowAfterIt) {
  Window w(OperCodeCopy);
  HWND box = nullptr;
  dlgtest::Script script(
      {[&] {
         box = nullptr;
         EnumThreadWindows(GetCurrentThreadId(), TakeShownBox, reinterpret_cast<LPARAM>(&box));
         if (!box) return false;
         w.form->RequestClose();
         return true;
       },
       [&] {
         // The close request was taken meanwhile (ticks come after posted messages).
         EXPECT_NE(w.form->Handle_Get(), nullptr) << "closed under the message";
         PostMessageW(box, WM_COMMAND, IDOK, 0);
         return true;
       }},
      [&] { PostMessageW(box, WM_COMMAND, IDOK, 0); });
  SendMessageW(w.form->CancelButton_Get()->Handle_Get(), BM_CLICK, 0, 0);
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(script.GaveUp());
  EXPECT_EQ(w.task.cancels.load(), 1);
  EXPECT_TRUE(w.form->CancelRequested_Get());
  EXPECT_TRUE(testsupport::PumpUntil([&] { return w.form->Handle_Get() == nullptr; }, 5000))
      << "the window stays after the message";
}

}  // namespace
