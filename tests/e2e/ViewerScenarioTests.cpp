// The viewer as a person uses it in a running korvx: F3 on a UTF-16 text opens a locked text viewer
// in the other panel; Ctrl+A and Ctrl+C put the text on the clipboard; unlocked, it follows the
// focus to a photo (actual size: scroll bars) and to a binary file (hex); the Text button shows
// that file as text. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Clipboard.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::ShownMenu;
using testsupport::ClipboardUnicode;
using uidriver::Program;
using uidriver::State;

namespace {

class ViewerScenario : public e2e::ProgramScenario {
protected:
  ViewerScenario() : ProgramScenario(L"e2e-viewer") {}
  State Now() { return State(program.Ask(L"state")); }
  bool WaitViewer(const std::wstring& expected) {
    return Wait([&] { return Now().Get(L"panel.2.viewer") == expected; });
  }
  void ClickAt(const RECT& r) { program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
};

TEST_F(ViewerScenario, ViewCopyFollowAndSwitchModes) {
  std::wstring data = testsupport::FreshDir(L"e2e-viewer-data");
  const std::wstring text = L"\x041F\x0440\x0438\x0432\x0435\x0442 world\r\nsecond line";
  std::string bytes("\xFF\xFE", 2);
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  testsupport::WriteFileBytes(data + L"\\note.txt", bytes);
  testsupport::WriteFileBytes(data + L"\\data.bin", std::string("\x01\x02\x03\xFE\xFF binary", 12));
  ASSERT_TRUE(CopyFileW((testsupport::SandboxRoot() + L"\\viewer-fixtures\\photo.jpg").c_str(),
                        (data + L"\\photo.jpg").c_str(), FALSE));
  ASSERT_TRUE(Open(data, L"note.txt"));

  // F3: a locked text viewer on the right.
  ASSERT_TRUE(Focus(L"note.txt"));
  program.Keys({VK_F3});
  ASSERT_TRUE(WaitViewer(L"1,1,3,note.txt")) << testsupport::Narrow(Now().Get(L"panel.2.viewer").c_str());
  EXPECT_EQ(Now().Get(L"panel.2"), L"Viewer");
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-viewer-text.png"));

  // Select all and copy from the canvas.
  ClickAt(Now().Rect(L"panel.2.viewer.canvas"));
  program.Keys({VK_CONTROL, 'A'});
  program.Keys({VK_CONTROL, 'C'});
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(ClipboardUnicode(), text);
  RECT canvas = Now().Rect(L"panel.2.viewer.canvas");
  program.RightClick((canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2);
  HWND menu = nullptr;
  ASSERT_TRUE(Wait([&] { return (menu = ShownMenu(program.ProcessId())) != nullptr; }));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-viewer-text-menu.png"));
  program.Keys({VK_ESCAPE});
  EXPECT_TRUE(Wait([&] { return ShownMenu(program.ProcessId()) == nullptr; }));

  // Unlocked, it follows the left panel's focus: the photo at actual size has scroll bars.
  ClickAt(Now().Rect(L"panel.2.viewer.lock"));
  ASSERT_TRUE(WaitViewer(L"1,0,3,note.txt"));
  ASSERT_TRUE(Focus(L"photo.jpg"));
  ASSERT_TRUE(WaitViewer(L"1,0,2,photo.jpg")) << testsupport::Narrow(Now().Get(L"panel.2.viewer").c_str());
  EXPECT_FALSE(Now().Flag(L"panel.2.viewer.bars"));
  ClickAt(Now().Rect(L"panel.2.viewer.actual"));
  ASSERT_TRUE(Wait([&] { return Now().Flag(L"panel.2.viewer.bars"); }));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-viewer-photo-actual.png"));

  // A binary file: hex; the Text button: the same file as text.
  ASSERT_TRUE(Focus(L"data.bin"));
  ASSERT_TRUE(WaitViewer(L"1,0,4,data.bin"));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-viewer-hex.png"));
  ClickAt(Now().Rect(L"panel.2.viewer.text"));
  ASSERT_TRUE(WaitViewer(L"3,0,3,data.bin"));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-viewer-bin-as-text.png"));
  ASSERT_TRUE(Idle());
}

}  // namespace
