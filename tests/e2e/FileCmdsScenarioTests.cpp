// Delete, Shift+Delete, F2 and F7 as a person uses them in a running korvx: the probe opens a
// sandbox folder in the active panel and puts the focus on a row, the keys are real input, the
// dialogs are answered with Enter, and every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "support/Trash.h"

using e2e::Contains;
using e2e::Exists;
using uidriver::Program;
using uidriver::State;

namespace {

// How many entries of the recycle bin came from a path ending in tail.
int TrashedFrom(const std::string& tail) { return testsupport::CountTrashed(testsupport::TrashedPaths(), tail); }

class FileCmdsScenario : public e2e::ProgramScenario {
protected:
  FileCmdsScenario() : ProgramScenario(L"e2e-filecmds") {}

  // The caption of the focused control of the program's GUI thread.
  std::wstring FocusedText() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    DWORD thread = GetWindowThreadProcessId(program.MainWindow(), nullptr);
    if (!GetGUIThreadInfo(thread, &info) || !info.hwndFocus) return L"";
    wchar_t text[64] = {};
    GetWindowTextW(info.hwndFocus, text, 64);
    return text;
  }
};

// Delete on a file: the dialog with Yes focused, Enter, the file in the recycle bin; Shift+Delete
// on a folder: gone for good; F2, a name, Enter: renamed; F7, a name, Enter: the new folder listed.
TEST_F(FileCmdsScenario, DeleteRenameAndNewFolderFromTheKeys) {
  std::wstring data = testsupport::FreshDir(L"e2e-filecmds-data");
  testsupport::WriteFileBytes(data + L"\\doomed.txt", "doomed");
  testsupport::WriteFileBytes(data + L"\\old.txt", "old");
  CreateDirectoryW((data + L"\\gone").c_str(), nullptr);
  testsupport::WriteFileBytes(data + L"\\gone\\inner.txt", "inner");
  ASSERT_TRUE(Open(data, L"doomed.txt")) << testsupport::Narrow(Panel().Get(L"active.rows").c_str());
  // The trash keeps the Linux path, whose last folder is the data folder's own name.
  std::string leaf = "/" + testsupport::Narrow(data.substr(data.rfind(L'\\') + 1).c_str());
  int trashed = TrashedFrom(leaf + "/doomed.txt");

  ASSERT_TRUE(Focus(L"doomed.txt"));
  program.Keys({VK_DELETE});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Program::BoxText(box).empty(), false);
  EXPECT_EQ(FocusedText(), L"&Yes");
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-filecmds-delete-dialog.png"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Int(L"tasks") == 0 && !Contains(s.Get(L"active.rows"), L"doomed.txt"); }));
  EXPECT_FALSE(Exists(data + L"\\doomed.txt"));
  EXPECT_EQ(TrashedFrom(leaf + "/doomed.txt"), trashed + 1) << "the file went to the recycle bin";
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-filecmds-deleted.png"));

  int trashedInner = TrashedFrom(leaf + "/gone/inner.txt");
  ASSERT_TRUE(Focus(L"gone"));
  program.Keys({VK_SHIFT, VK_DELETE});
  box = WaitBox();
  ASSERT_NE(box, nullptr);
  wchar_t caption[64] = {};
  GetWindowTextW(box, caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Delete Directly");
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-filecmds-shift-delete-dialog.png"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Int(L"tasks") == 0 && !Contains(s.Get(L"active.rows"), L"gone"); }));
  EXPECT_FALSE(Exists(data + L"\\gone"));
  EXPECT_EQ(TrashedFrom(leaf + "/gone/inner.txt"), trashedInner) << "deleted for good";

  ASSERT_TRUE(Focus(L"old.txt"));
  program.Keys({VK_F2});
  ASSERT_TRUE(WaitPanel([](const State& s) { return s.Flag(L"active.editing"); }));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-filecmds-rename-in-place.png"));
  program.Keys({VK_HOME});
  program.Keys({VK_SHIFT, VK_END});
  Type("renamed.txt");
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"renamed.txt"); }))
      << testsupport::Narrow(Panel().Get(L"active.rows").c_str());
  EXPECT_EQ(testsupport::ReadFileBytes(data + L"\\renamed.txt"), "old");
  EXPECT_FALSE(Exists(data + L"\\old.txt"));

  program.Keys({VK_F7});
  box = WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-filecmds-new-directory.png"));
  Type("made");
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"made"); })) << testsupport::Narrow(Panel().Get(L"active.rows").c_str());
  EXPECT_TRUE(Exists(data + L"\\made"));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-filecmds-made.png"));
  ASSERT_TRUE(Idle());
}

// A drive's row in My Computer and Delete: "Operation is not supported" before any dialog, and the
// drive keeps its content.
TEST_F(FileCmdsScenario, DeleteOnADriveRowIsRefused) {
  std::wstring marker = testsupport::FreshDir(L"e2e-filecmds-drive");
  testsupport::WriteFileBytes(marker + L"\\kept.txt", "kept");
  wchar_t letter = testsupport::SandboxRoot()[0];
  // My Computer's rows are named by the shell: the drive's row is found by its letter.
  std::wstring row = std::wstring(L"drive ") + letter;
  ASSERT_TRUE(WaitPanel([&](const State&) {
    return Open(L"My Computer", L"") && program.Ask(L"active focus " + row) == L"ok\n";
  }));
  ASSERT_TRUE(Focus(row));
  program.Keys({VK_DELETE});
  // The probe keeps telling of boxes after the start's paint.
  ASSERT_EQ(uidriver::StartOutcome::Box, program.WaitBoxShown());
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Program::BoxText(box), L"Operation is not supported");
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-filecmds-drive-refused.png"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitPanel([&](const State&) { return program.Box() == nullptr; }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(marker + L"\\kept.txt"), "kept");
}

}  // namespace
