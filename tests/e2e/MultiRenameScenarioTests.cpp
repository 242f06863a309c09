// Multi-rename as a person does it in a running korvx: the files of a folder selected with the
// keys, Ctrl+M, a counter picked from the name part menu with the arrow keys, and Rename; the
// renamed files on disk keep their bytes, and every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::State;

namespace {

class MultiRenameScenario : public e2e::ProgramScenario {
protected:
  MultiRenameScenario() : ProgramScenario(L"e2e-multirename") {}

  State Tool() { return State(program.Ask(L"multirename")); }
  bool WaitTool(const std::function<bool(const State&)>& holds) {
    return Wait([&] { return holds(Tool()); });
  }
  // The centre of a rectangle "l,t,r,b" of the probe's answer.
  static POINT Centre(const std::wstring& rect) {
    long v[4] = {};
    swscanf(rect.c_str(), L"%ld,%ld,%ld,%ld", &v[0], &v[1], &v[2], &v[3]);
    return POINT{(v[0] + v[2]) / 2, (v[1] + v[3]) / 2};
  }
  void Shot(const wchar_t* name) { EXPECT_TRUE(Program::Screenshot(program.MainWindow(), name)); }
};

TEST_F(MultiRenameScenario, ACounterFromThePartMenuRenamesTheSelectedFiles) {
  std::wstring data = testsupport::FreshDir(L"e2e-multirename-data");
  for (const char* name : {"a", "b", "c"}) testsupport::WriteFileBytes(data + L"\\" + std::wstring(name, name + 1) + L".txt", name);
  CreateDirectoryW((data + L"\\folder").c_str(), nullptr);
  ASSERT_TRUE(Open(data, L"c.txt"));
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));

  // The right panel, then the left: the tab goes to the panel used before.
  RECT window;
  GetWindowRect(program.MainWindow(), &window);
  int middle = (window.top + window.bottom) / 2;
  program.Click(window.left + (window.right - window.left) * 3 / 4, middle);
  program.WaitIdle();
  program.Click(window.left + (window.right - window.left) / 4, middle);
  program.WaitIdle();
  // End puts the focus on a file (and the selection with it); then everything is selected.
  program.Keys({VK_END});
  program.Keys({VK_CONTROL, 'A'});
  ASSERT_TRUE(WaitPanel([](const State& s) {
    return s.Get(L"active.focused") == L"c.txt" && s.Get(L"active.selected") == L"folder|a.txt|b.txt|c.txt";
  })) << testsupport::Narrow(Panel().Get(L"active.selected").c_str());
  Shot(L"e2e-multirename-selected.png");

  program.Keys({VK_CONTROL, 'M'});
  ASSERT_TRUE(WaitTool([](const State& s) { return s.Get(L"rows") == L"a.txt>a.txt|b.txt>b.txt|c.txt>c.txt"; }))
      << testsupport::Narrow(Tool().Get(L"rows").c_str());
  Shot(L"e2e-multirename-tab.png");

  POINT part = Centre(Tool().Get(L"namepart"));
  program.Click(part.x, part.y);
  HMENU menu = nullptr;
  ASSERT_TRUE(Wait([&] { return (menu = reinterpret_cast<HMENU>(FindWindowW(L"#32768", nullptr))) != nullptr; }));
  EXPECT_TRUE(Program::Screenshot(reinterpret_cast<HWND>(menu), L"e2e-multirename-part-menu.png"));
  for (int i = 0; i < 3; ++i) program.Keys({VK_DOWN});
  program.Keys({VK_RETURN});
  ASSERT_TRUE(WaitTool([](const State& s) { return s.Get(L"rows") == L"a.txt>a001.txt|b.txt>b002.txt|c.txt>c003.txt"; }))
      << testsupport::Narrow(Tool().Get(L"rows").c_str());
  Shot(L"e2e-multirename-names.png");

  POINT rename = Centre(Tool().Get(L"rename"));
  program.Click(rename.x, rename.y);
  ASSERT_TRUE(WaitTool([](const State& s) { return s.Get(L"rows").empty(); })) << testsupport::Narrow(Tool().Get(L"rows").c_str());
  ASSERT_TRUE(Idle());
  for (const wchar_t* name : {L"a", L"b", L"c"}) {
    std::wstring number = name[0] == L'a' ? L"001" : name[0] == L'b' ? L"002" : L"003";
    EXPECT_EQ(testsupport::ReadFileBytes(data + L"\\" + name + number + L".txt"), testsupport::Narrow(name));
    EXPECT_FALSE(e2e::Exists(data + L"\\" + name + L".txt"));
  }
  EXPECT_TRUE(e2e::Exists(data + L"\\folder"));
  Shot(L"e2e-multirename-renamed.png");
}

}  // namespace
