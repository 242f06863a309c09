// F5 and F6 as a person uses them in a running korvx: the left panel shows the sources, the right
// one the target, the probe puts the focus on a row, and the keys and clicks are real input. The
// copy dialog, the question about an existing file and the progress window are answered as a
// person answers them, and every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "e2e/PanelScenario.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Exists;
using e2e::Holds;
using e2e::Listing;
using uidriver::Program;
using uidriver::State;

namespace {

class CopyCmdsScenario : public e2e::PanelScenario {
protected:
  CopyCmdsScenario() : PanelScenario(L"e2e-copycmds") {}
  void SetUp() override {
    testsupport::DefineDriveLetter(testsupport::OtherVolumeRoot());
    PanelScenario::SetUp();
  }

  // A fresh folder of that name holding src\report.txt and an empty dst, staged with report.txt
  // selected on the left and dst on the right.
  bool StageReport(const wchar_t* name, std::wstring& src, std::wstring& dst) {
    std::wstring data = testsupport::FreshDir(name);
    src = data + L"\\src";
    dst = data + L"\\dst";
    CreateDirectoryW(src.c_str(), nullptr);
    CreateDirectoryW(dst.c_str(), nullptr);
    testsupport::WriteFileBytes(src + L"\\report.txt", "quarterly report");
    return Stage(src, dst, L"report.txt");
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
  std::wstring src, dst;
  ASSERT_TRUE(StageReport(L"e2e-copycmds-f5", src, dst));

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

// F5, a new title and Enter typed in one go, before the dialog shows: the keys wait for it and land
// in the path box with its title selected, as when typed after it shows.
TEST_F(CopyCmdsScenario, NameTypedAheadOfTheDialogIsKept) {
  std::wstring src, dst;
  ASSERT_TRUE(StageReport(L"e2e-copycmds-ahead", src, dst));

  program.Keys({VK_F5});
  Type("summary");
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && Exists(dst + L"\\summary.txt"); })) << testsupport::Narrow(Listing(dst).c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Listing(dst), L"summary.txt");
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\summary.txt"), "quarterly report");
  EXPECT_EQ(program.Box(), nullptr);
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
  ASSERT_TRUE(Answer(overwrite)) << "the question stays";
  HWND after = nullptr;
  Wait([&] { return (after = program.Box()) != nullptr || Panel().Int(L"tasks") == 0; });
  ASSERT_EQ(after, nullptr) << testsupport::Narrow(Program::BoxText(after).c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "the new plan, longer than the old one");
  EXPECT_EQ(Listing(dst), L"plan.txt") << "no temporary file is left";
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\plan.txt"), "the new plan, longer than the old one");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copycmds-exists-overwritten.png"));
}

BOOL CALLBACK AddText(HWND h, LPARAM param) {
  wchar_t text[1024] = {};
  GetWindowTextW(h, text, 1024);
  *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + L"\n";
  return TRUE;
}

// The texts of a window's controls, one a line.
std::wstring Texts(HWND window) {
  std::wstring texts;
  EnumChildWindows(window, AddText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Overwrite agreed for a file that is a link to a file elsewhere: the error question names the
// link, Skip leaves the link and the file it leads to as they were, and the source stays.
TEST_F(CopyCmdsScenario, OverwritingALinkKeepsTheFileItLeadsTo) {
  std::wstring data = testsupport::SandboxRoot() + L"\\e2e-copycmds-link";
  std::wstring src = data + L"\\src", dst = data + L"\\dst", victim = data + L"\\outside\\plan.txt";
  ASSERT_EQ(testsupport::ReadFileBytes(victim), "the plan kept elsewhere") << "setup-copycmds.sh did not run";
  ASSERT_TRUE(Stage(src, dst, L"plan.txt"));
  CopyAsShown(VK_F5, L"e2e-copycmds-link-dialog.png");
  HWND overwrite = WaitButton(L"&Overwrite");
  ASSERT_NE(overwrite, nullptr);
  ASSERT_TRUE(Answer(overwrite)) << "the question stays";
  HWND skip = WaitButton(L"&Skip");
  ASSERT_NE(skip, nullptr);
  HWND question = GetAncestor(skip, GA_ROOT);
  EXPECT_NE(Texts(question).find(L"is a link"), std::wstring::npos) << testsupport::Narrow(Texts(question).c_str());
  EXPECT_TRUE(Shoot(question, L"e2e-copycmds-link-question.png"));
  Press(skip);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(victim), "the plan kept elsewhere");
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "the plan kept elsewhere") << "the link stays";
  EXPECT_EQ(Listing(dst), L"plan.txt") << "no temporary file is left";
  EXPECT_EQ(testsupport::ReadFileBytes(src + L"\\plan.txt"), "the new plan, longer than the old one");
}

BOOL CALLBACK CountBox(HWND h, LPARAM param) {
  auto* c = reinterpret_cast<std::pair<DWORD, int>*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (owner == c->first && IsWindowVisible(h) && lstrcmpW(cls, L"#32770") == 0) ++c->second;
  return TRUE;
}

// The visible dialog boxes of the process.
int Boxes(DWORD pid) {
  std::pair<DWORD, int> count(pid, 0);
  EnumWindows(CountBox, reinterpret_cast<LPARAM>(&count));
  return count.second;
}

// The window that has the keyboard focus on window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Keys only, as a person who never touches the mouse: Enter on the copy dialog, Enter on the
// question with its first button, Overwrite, focused. The file is replaced. The next F5's dialog
// is owned by the main window, in front of it and the one window that takes input: a click on
// the panel and another F5 open no second dialog, and Escape closes it.
TEST_F(CopyCmdsScenario, EnterOverwritesAndTheNextDialogStaysInFront) {
  std::wstring src, dst;
  MakeExisting(src, dst);
  ASSERT_TRUE(Stage(src, dst, L"plan.txt"));
  CopyAsShown(VK_F5, L"e2e-copycmds-enter-dialog.png");
  HWND overwrite = WaitButton(L"&Overwrite");
  ASSERT_NE(overwrite, nullptr);
  HWND question = GetAncestor(overwrite, GA_ROOT);
  ASSERT_TRUE(Wait([&] { return FocusOf(question) == overwrite; }));
  program.BringToFront(question);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return !IsWindow(question) && Panel().Int(L"tasks") == 0; }));
  ASSERT_EQ(program.Box(), nullptr) << testsupport::Narrow(Program::BoxText(program.Box()).c_str());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "the new plan, longer than the old one");
  EXPECT_EQ(Listing(dst), L"plan.txt") << "no temporary file is left";

  HWND main = program.MainWindow();
  program.BringToFront(main);
  program.Keys({VK_F5});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(GetWindow(box, GW_OWNER), main);
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_EQ(GetForegroundWindow(), box);
  bool mainBelow = false;
  for (HWND h = GetWindow(box, GW_HWNDNEXT); h && !mainBelow; h = GetWindow(h, GW_HWNDNEXT)) mainBelow = h == main;
  EXPECT_TRUE(mainBelow) << "the main window lies behind the dialog";
  EXPECT_TRUE(Shoot(main, L"e2e-copycmds-enter-again.png"));

  RECT list = program.Query().Rect(L"panel.1.rect");
  program.Click(list.left + 30, list.top + 60);
  program.Keys({VK_F5});
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(Boxes(program.ProcessId()), 1);
  program.Keys({VK_ESCAPE});
  EXPECT_TRUE(Wait([&] { return Boxes(program.ProcessId()) == 0; }));
  EXPECT_TRUE(IsWindowEnabled(main));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(dst + L"\\plan.txt"), "the new plan, longer than the old one");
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
