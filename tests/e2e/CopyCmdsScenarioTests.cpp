// F5 and F6 as a person uses them in a running korvx: the left panel shows the sources, the right
// one the target, the probe puts the focus on a row, and the keys and clicks are real input. The
// copy dialog, the question about an existing file and the progress window are answered as a
// person answers them, and every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Exists;
using uidriver::Program;
using uidriver::State;

namespace {

// The names in a folder, "|"-joined, so a temporary or partial file shows in a failure message.
std::wstring Listing(const std::wstring& folder) {
  std::wstring out;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return out;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") out += (out.empty() ? L"" : L"|") + name;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return out;
}

// A button of that caption in a shown window of the process.
struct ButtonSearch {
  DWORD pid;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK FindButtonChild(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<ButtonSearch*>(param);
  wchar_t cls[16] = {}, text[64] = {};
  GetClassNameW(h, cls, 16);
  GetWindowTextW(h, text, 64);
  if (lstrcmpiW(cls, L"Button") == 0 && lstrcmpW(text, s->caption) == 0 && IsWindowVisible(h)) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindButtonTop(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<ButtonSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == s->pid && IsWindowVisible(h)) EnumChildWindows(h, FindButtonChild, param);
  return s->found ? FALSE : TRUE;
}

class CopyCmdsScenario : public e2e::ProgramScenario {
protected:
  CopyCmdsScenario() : ProgramScenario(L"e2e-copycmds") {}
  void SetUp() override {
    testsupport::DefineDriveLetter(testsupport::OtherVolumeRoot());
    ProgramScenario::SetUp();
  }

  HWND WaitButton(const wchar_t* caption) {
    ButtonSearch s{program.ProcessId(), caption, nullptr};
    Wait([&] {
      s.found = nullptr;
      EnumWindows(FindButtonTop, reinterpret_cast<LPARAM>(&s));
      return s.found != nullptr;
    });
    return s.found;
  }
  // A real click on the button's middle, its window brought to the front first. A box found while
  // its thread still lays it out may move its buttons: the click waits until a round trip through
  // that thread leaves the button where it was.
  void Press(HWND button) {
    HWND root = GetAncestor(button, GA_ROOT);
    program.BringToFront(root);
    RECT r = {}, before = {};
    DWORD start = GetTickCount();
    do {
      before = r;
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(root, WM_NULL, 0, 0, SMTO_BLOCK, Program::Patience, &ignored);
      GetWindowRect(button, &r);
    } while (!EqualRect(&r, &before) && GetTickCount() - start < Program::Patience);
    program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The left panel shows source, the right one target, and the left list has the focus with the
  // row selected alone: F5 and F6 then go from left to right.
  bool Stage(const std::wstring& source, const std::wstring& target, const std::wstring& row) {
    bool shown = Wait([&] {
      if (program.Ask(L"navigate 2 " + target) != L"ok\n" || program.Ask(L"navigate 1 " + source) != L"ok\n") return false;
      program.WaitIdle();
      State s = program.SyncQuery();
      return s.Get(L"panel.1.folder") == source && s.Get(L"panel.2.folder") == target;
    });
    EXPECT_TRUE(shown) << testsupport::Narrow(source.c_str());
    if (!shown || !program.BringToFront(program.MainWindow())) return false;
    RECT r = program.SyncQuery().Rect(L"panel.1.rect");
    program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    std::wstring answer;
    Wait([&] { return (answer = program.Ask(L"active focus " + row)) == L"ok\n"; });
    EXPECT_EQ(answer, L"ok\n") << testsupport::Narrow(row.c_str());
    return answer == L"ok\n" && WaitPanel([&](const State& s) {
             return s.Get(L"active.folder") == source && s.Get(L"active.selected") == row;
           }) &&
           program.BringToFront(program.MainWindow());
  }
  // A picture of a window of the program once what it has yet to paint is painted: a box found at
  // once may still wait for its first paint.
  static bool Shoot(HWND window, const wchar_t* name) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Program::Screenshot(window, name);
  }
  // F5 or F6 on the focused row, the copy dialog's path as given, Enter.
  void CopyAsShown(WORD key, const wchar_t* shot) {
    program.Keys({key});
    HWND box = WaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shoot(box, shot));
    program.BringToFront(box);
    program.Keys({VK_RETURN});
  }
};

// F5 on a file, a new title typed over the selected one: the copy has the typed name beside the
// original's folder on the other side, and the original stays.
TEST_F(CopyCmdsScenario, F5CopiesAFileUnderATypedName) {
  std::wstring data = testsupport::FreshDir(L"e2e-copycmds-f5");
  std::wstring src = data + L"\\src", dst = data + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(dst.c_str(), nullptr);
  testsupport::WriteFileBytes(src + L"\\report.txt", "quarterly report");
  ASSERT_TRUE(Stage(src, dst, L"report.txt"));

  program.Keys({VK_F5});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shoot(box, L"e2e-copycmds-f5-dialog.png"));
  // The title is selected: typing replaces it and keeps the extension.
  Type("summary");
  EXPECT_TRUE(Shoot(box, L"e2e-copycmds-f5-typed.png"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && Exists(dst + L"\\summary.txt"); })) << testsupport::Narrow(Listing(dst).c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\summary.txt"), "quarterly report");
  EXPECT_EQ(Listing(dst), L"summary.txt");
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\report.txt"), "quarterly report");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-f5-copied.png"));
}

// A source folder with plan.txt and a target folder with an older, shorter plan.txt.
void MakeExisting(std::wstring& src, std::wstring& dst) {
  std::wstring data = testsupport::FreshDir(L"e2e-copycmds-exists");
  src = data + L"\\src";
  dst = data + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(dst.c_str(), nullptr);
  testsupport::WriteFileBytes(src + L"\\plan.txt", "the new plan, longer than the old one");
  testsupport::WriteFileBytes(dst + L"\\plan.txt", "old plan");
}

// An existing target: Skip keeps it as it was.
TEST_F(CopyCmdsScenario, ExistingFileSkipped) {
  std::wstring src, dst;
  MakeExisting(src, dst);
  ASSERT_TRUE(Stage(src, dst, L"plan.txt"));

  CopyAsShown(VK_F5, L"e2e-copycmds-exists-dialog.png");
  HWND skip = WaitButton(L"&Skip");
  ASSERT_NE(skip, nullptr);
  EXPECT_TRUE(Shoot(GetAncestor(skip, GA_ROOT), L"e2e-copycmds-exists-question.png"));
  Press(skip);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "old plan");
  EXPECT_EQ(Listing(dst), L"plan.txt") << "no temporary file is left";
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-exists-skipped.png"));
}

// Overwrite replaces the existing target wholly. The click comes as soon as the question shows,
// on its first button, which shows itself pressed: the click counts all the same.
TEST_F(CopyCmdsScenario, ExistingFileOverwritten) {
  std::wstring src, dst;
  MakeExisting(src, dst);
  ASSERT_TRUE(Stage(src, dst, L"plan.txt"));
  CopyAsShown(VK_F5, L"e2e-copycmds-exists-dialog-again.png");
  HWND overwrite = WaitButton(L"&Overwrite");
  ASSERT_NE(overwrite, nullptr);
  Press(overwrite);
  HWND after = nullptr;
  Wait([&] { return (after = program.Box()) != nullptr || Panel().Int(L"tasks") == 0; });
  ASSERT_EQ(after, nullptr) << testsupport::Narrow(Program::BoxText(after).c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "the new plan, longer than the old one");
  EXPECT_EQ(Listing(dst), L"plan.txt") << "no temporary file is left";
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\plan.txt"), "the new plan, longer than the old one");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-exists-overwritten.png"));
}

// F6 of a folder to the other drive (another Linux file system, so no rename can serve): the tree
// arrives whole and the source is gone.
TEST_F(CopyCmdsScenario, F6MovesAFolderToTheOtherDrive) {
  std::wstring other = testsupport::OtherVolumeRoot();
  ASSERT_FALSE(other.empty());
  std::wstring src = testsupport::FreshDir(L"e2e-copycmds-f6");
  std::wstring dst = testsupport::FreshDirOn(other, L"e2e-copycmds-f6");
  CreateDirectoryW((src + L"\\album").c_str(), nullptr);
  CreateDirectoryW((src + L"\\album\\disc2").c_str(), nullptr);
  testsupport::WriteFileBytes(src + L"\\album\\one.txt", "track one");
  testsupport::WriteFileBytes(src + L"\\album\\disc2\\two.txt", std::string(100000, 'x'));
  ASSERT_TRUE(Stage(src, dst, L"album"));

  CopyAsShown(VK_F6, L"e2e-copycmds-f6-dialog.png");
  ASSERT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && !Exists(src + L"\\album"); })) << testsupport::Narrow(Listing(src).c_str());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\album\\one.txt"), "track one");
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\album\\disc2\\two.txt"), std::string(100000, 'x'));
  EXPECT_EQ(Listing(dst + L"\\album"), L"disc2|one.txt");
  EXPECT_EQ(Listing(src), L"");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-f6-moved.png"));
}

// The driver's holds on the program: the copy's blocks (a semaphore the test build's stream seam
// waits on) and a busy spell of the GUI thread. Whatever the test's outcome, they are let go
// before the program is closed.
struct Holds {
  std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
  std::wstring blocksName = L"korv-copy-blocks-" + tag, busyName = L"korv-busy-" + tag;
  HANDLE blocks = CreateSemaphoreW(nullptr, 0, 1 << 20, blocksName.c_str());
  HANDLE busyStarted = CreateEventW(nullptr, TRUE, FALSE, (busyName + L"-started").c_str());
  HANDLE busyEnds = CreateEventW(nullptr, TRUE, FALSE, (busyName + L"-ends").c_str());
  void LetGo() {
    SetEvent(busyEnds);
    ReleaseSemaphore(blocks, 1 << 19, nullptr);
  }
  ~Holds() {
    LetGo();
    for (HANDLE h : {blocks, busyStarted, busyEnds}) CloseHandle(h);
  }
};

// Cancel in the progress window of a copy held at a block by the seam (so no machine copies it
// before the click): "Canceled by user!", and neither the file nor a temporary one is left in
// the target. The task ends once the message is answered, though its worker went on meanwhile.
TEST_F(CopyCmdsScenario, CancelInALargeCopyLeavesNoPartialFile) {
  std::wstring data = testsupport::FreshDir(L"e2e-copycmds-cancel");
  std::wstring src = data + L"\\src", dst = data + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(dst.c_str(), nullptr);
  testsupport::WriteFileBytes(src + L"\\big.bin", std::string(8 << 20, 'b'));
  Holds holds;
  ASSERT_EQ(program.Ask(L"copy hold " + holds.blocksName), L"ok\n");
  ASSERT_TRUE(Stage(src, dst, L"big.bin"));

  CopyAsShown(VK_F5, L"e2e-copycmds-cancel-dialog.png");
  ReleaseSemaphore(holds.blocks, 2, nullptr);
  ASSERT_TRUE(Wait([&] { return program.Ask(L"copy held") == L"held=1\nblocks=2\n"; })) << testsupport::Narrow(program.Ask(L"copy held").c_str());
  HWND cancel = WaitButton(L"&Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(Shoot(GetAncestor(cancel, GA_ROOT), L"e2e-copycmds-cancel-progress.png"));
  Press(cancel);
  HWND box = nullptr;
  ASSERT_TRUE(Wait([&] { return (box = program.Box()) != nullptr && Program::BoxText(box) == L"Canceled by user!"; }))
      << testsupport::Narrow(box ? Program::BoxText(box).c_str() : L"no box");
  EXPECT_TRUE(Shoot(box, L"e2e-copycmds-cancel-answered.png"));
  holds.LetGo();
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  EXPECT_TRUE(Wait([&] { return program.Box() == nullptr; })) << "the message stays";
  ASSERT_TRUE(Idle()) << testsupport::Narrow(Listing(dst).c_str()) << " tasks " << Panel().Int(L"tasks");
  EXPECT_EQ(Listing(dst), L"") << "the cancelled copy leaves nothing behind";
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\big.bin").size(), static_cast<size_t>(8 << 20));
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-cancelled.png"));
}

// The driver's clock for event stamps, in milliseconds.
double Stamp() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Cancel while the copy's worker stands at a block held by the seam and the GUI thread is busy:
// "Canceled by user!" comes from the progress window's own thread, so it shows while both are
// still held, stamped on the driver's clock from the click. Once both go on, the task ends and
// the cancelled copy leaves nothing.
TEST_F(CopyCmdsScenario, CancelIsAnsweredWhileTheWorkerAndTheGuiThreadAreHeld) {
  std::wstring data = testsupport::FreshDir(L"e2e-copycmds-held");
  std::wstring src = data + L"\\src", dst = data + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(dst.c_str(), nullptr);
  testsupport::WriteFileBytes(src + L"\\film.mkv", std::string(4 << 20, 'f'));
  Holds holds;
  ASSERT_EQ(program.Ask(L"copy hold " + holds.blocksName), L"ok\n");
  ASSERT_TRUE(Stage(src, dst, L"film.mkv"));

  CopyAsShown(VK_F5, L"e2e-copycmds-held-dialog.png");
  // Three blocks go through; the worker then stands at the fourth.
  ReleaseSemaphore(holds.blocks, 3, nullptr);
  ASSERT_TRUE(Wait([&] { return program.Ask(L"copy held") == L"held=1\nblocks=3\n"; })) << testsupport::Narrow(program.Ask(L"copy held").c_str());
  HWND cancel = WaitButton(L"&Cancel");
  ASSERT_NE(cancel, nullptr);
  HWND progress = GetAncestor(cancel, GA_ROOT);
  ASSERT_TRUE(program.BringToFront(progress));
  EXPECT_TRUE(Shoot(progress, L"e2e-copycmds-held-progress.png"));
  RECT r;
  GetWindowRect(cancel, &r);
  // From here on nothing may ask the GUI thread: it is busy until the test lets it go.
  ASSERT_EQ(program.Ask(L"busy " + holds.busyName + L"-started " + holds.busyName + L"-ends"), L"ok\n");
  ASSERT_EQ(WaitForSingleObject(holds.busyStarted, Program::Patience), WAIT_OBJECT_0);

  double clicked = Stamp();
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  HWND box = nullptr;
  double shown = 0;
  while (Stamp() - clicked < Program::Patience) {
    box = program.Box();
    if (box && Program::BoxText(box) == L"Canceled by user!") {
      shown = Stamp();
      break;
    }
    box = nullptr;
  }
  ASSERT_NE(box, nullptr) << "no answer to Cancel while the worker and the GUI thread are held";
  double answeredIn = shown - clicked;
  // Printed, not asserted: a bound on time would fail with the machine's load, not with the code.
  // That the answer came at all while both threads were held is what the test holds to.
  printf("Cancel answered in %.1f ms on the driver's clock\n", answeredIn);
  RecordProperty("cancel_answered_ms", static_cast<int>(answeredIn));
  EXPECT_EQ(WaitForSingleObject(holds.busyEnds, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the GUI thread was held throughout";
  EXPECT_TRUE(Shoot(box, L"e2e-copycmds-held-answered.png"));

  holds.LetGo();
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Idle()) << testsupport::Narrow(Listing(dst).c_str());
  EXPECT_EQ(Listing(dst), L"") << "the cancelled copy leaves nothing behind";
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\film.mkv").size(), static_cast<size_t>(4 << 20));
  EXPECT_EQ(program.Ask(L"copy held").substr(0, 7), L"held=0\n");
}

}  // namespace
