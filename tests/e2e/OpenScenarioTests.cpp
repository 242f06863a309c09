// Opening files inside a ZIP archive as a person does it, in a running korvx: Enter on a text
// entry asks first (the archive setting is on), Yes copies it into the program's temporary folder
// and the editor of its type shows it; Enter on a program asks whatever the setting, and No leaves
// nothing behind. A right click on a row shows the configured menu. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::ShownMenu;
using e2e::TempCopies;
using uidriver::Program;
using uidriver::State;

namespace {

struct ButtonSearch {
  const wchar_t* text;
  HWND found;
};
BOOL CALLBACK FindButton(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<ButtonSearch*>(param);
  wchar_t text[64] = {};
  GetWindowTextW(h, text, 64);
  if (wcscmp(text, s->text) == 0) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

class OpenScenario : public e2e::ProgramScenario {
protected:
  OpenScenario() : ProgramScenario(L"e2e-open") {}
  std::wstring Archive() const { return testsupport::SandboxRoot() + L"\\opencopy-fixtures\\open.zip"; }
  // Clicks the button of the box that carries that caption.
  bool Answer(HWND box, const wchar_t* caption) {
    ButtonSearch s{caption, nullptr};
    EnumChildWindows(box, FindButton, reinterpret_cast<LPARAM>(&s));
    if (!s.found) return false;
    RECT r;
    GetWindowRect(s.found, &r);
    program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
  }
};

}  // namespace

TEST_F(OpenScenario, AnEntryOpensAfterYesAndAProgramAnsweredNoLeavesNothing) {
  for (const std::wstring& old : TempCopies(L"*")) DeleteFileW(old.c_str());
  // A new prefix knows the editor's type but gives ".txt" no type; Windows gives it "txtfile".
  wchar_t type[64] = {};
  LONG size = sizeof(type);
  bool typed = RegQueryValueW(HKEY_CLASSES_ROOT, L".txt", type, &size) == ERROR_SUCCESS;
  if (!typed) RegSetValueW(HKEY_CLASSES_ROOT, L".txt", REG_SZ, L"txtfile", 0);
  ASSERT_TRUE(Open(Archive(), L"notes.txt")) << testsupport::Narrow(Panel().Get(L"active.rows").c_str());
  ASSERT_TRUE(Focus(L"notes.txt"));
  program.Keys({VK_RETURN});
  HWND box = WaitBox();
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-open-ask-text.png"));
  ASSERT_TRUE(Answer(box, L"&Yes"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; })) << "the question stays";
  std::vector<std::wstring> copies;
  ASSERT_TRUE(Wait([&] { return (copies = TempCopies(L"notes*.txt")).size() == 1; }));
  ASSERT_TRUE(Idle());
  HWND editor = nullptr;
  wchar_t title[256] = {};
  // The editor names the file in its title once it has read it.
  bool shown = Wait([&] {
    editor = FindWindowW(L"Notepad", nullptr);
    if (editor) GetWindowTextW(editor, title, 256);
    return editor && IsWindowVisible(editor) && std::wstring(title).find(L"notes") != std::wstring::npos;
  });
  ASSERT_TRUE(shown) << testsupport::Narrow(title);
  // Its text box holds the copy's lines before the picture is taken.
  HWND text = FindWindowExW(editor, nullptr, L"Edit", nullptr);
  EXPECT_TRUE(Wait([&] { return text && SendMessageW(text, WM_GETTEXTLENGTH, 0, 0) > 0; }));
  DWORD editorProcess = 0;
  GetWindowThreadProcessId(editor, &editorProcess);
  if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, editorProcess)) {
    WaitForInputIdle(process, Program::Patience);
    CloseHandle(process);
  }
  std::string line = "notes.txt\n";
  EXPECT_EQ(line.size() * 50, testsupport::ReadFileBytes(copies[0]).size());
  EXPECT_TRUE(Program::Screenshot(editor, L"e2e-open-text-in-editor.png"));
  PostMessageW(editor, WM_CLOSE, 0, 0);
  Wait([] { return FindWindowW(L"Notepad", nullptr) == nullptr; });

  ASSERT_TRUE(Focus(L"tool.EXE"));
  program.Keys({VK_RETURN});
  box = WaitBox();
  ASSERT_NE(nullptr, box);
  EXPECT_TRUE(Program::Screenshot(box, L"e2e-open-ask-program.png"));
  ASSERT_TRUE(Answer(box, L"&No"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(TempCopies(L"tool*").empty());
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-open-answered-no.png"));
  if (!typed) RegDeleteTreeW(HKEY_CLASSES_ROOT, L".txt");
}

TEST_F(OpenScenario, ARightClickOnARowShowsTheConfiguredMenu) {
  ASSERT_TRUE(Open(Archive(), L"notes.txt"));
  ASSERT_TRUE(Focus(L"notes.txt"));
  RECT row = Panel().Rect(L"active.focusrect");
  ASSERT_LT(row.left, row.right);
  program.RightClick((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  HWND menu = nullptr;
  ASSERT_TRUE(Wait([&] { return (menu = ShownMenu(program.ProcessId())) != nullptr; }));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-open-folder-menu.png"));
  program.Keys({VK_ESCAPE});
  EXPECT_TRUE(Wait([&] { return ShownMenu(program.ProcessId()) == nullptr; }));
}
