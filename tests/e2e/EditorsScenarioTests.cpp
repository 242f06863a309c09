// The editors as a person uses them in a running korvx whose settings are not saved at exit.
// Customize Toolbars: a right click on File1, the bar's one entry, QuickLaunch unchecked, About
// added to File1 through the command chooser, OK. Edit Main Menu: from the Settings menu, About
// added at the end of the bar, OK. The change shows at once, the settings file already holds it,
// and the next start shows it.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Texts.h"

using e2e::ShownMenu;
using uidriver::State;

namespace {

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorsScenario : public e2e::ProgramScenario {
protected:
  EditorsScenario() : ProgramScenario(L"e2e-editors") {}
  State Bars() { return State(program.Ask(L"toolbars")); }
  State Editor() { return State(program.Ask(L"toolbars editor")); }
  State Menus() { return State(program.Ask(L"menus")); }
  // A first run writes the settings; the next one starts with SaveSettingsOnExit off.
  void RestartWithoutSaveOnExit() {
    program.Close();
    std::string settings = ReadAll(sandbox.SettingsFile());
    size_t at = settings.find("<SaveSettingsOnExit Value=\"True\"");
    ASSERT_NE(std::string::npos, at) << settings.substr(0, 400);
    settings.replace(at, 32, "<SaveSettingsOnExit Value=\"False\"");
    sandbox.WriteSettings(settings);
    StartPainted(program, sandbox);
  }
  // The key of the entry captioned text among "PREFIX.N.text" (without access marks); empty when none.
  static std::wstring EntryKey(const State& s, const std::wstring& prefix, const std::wstring& text) {
    for (int i = 0; s.Has(prefix + std::to_wstring(i) + L".text"); ++i)
      if (s.Get(prefix + std::to_wstring(i) + L".text") == text) return prefix + std::to_wstring(i) + L".point";
    return std::wstring();
  }
  bool ClickAt(const State& s, const std::wstring& key) {
    std::wstring point = s.Get(key);
    int x = 0, y = 0;
    if (swscanf(point.c_str(), L"%d,%d", &x, &y) != 2) return false;
    program.Click(x, y);
    program.WaitIdle();
    return true;
  }
};

const std::wstring AboutId = L"1";

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(EditorsScenario, CustomizedToolbarsShowAtOnceAndAreKeptWithoutSaveOnExit) {
  ASSERT_NO_FATAL_FAILURE(RestartWithoutSaveOnExit());
  State bars = Bars();
  ASSERT_EQ(L"1", bars.Get(L"bar.QuickLaunch"));
  RECT file1 = bars.Rect(L"bar.File1.rect");
  ASSERT_GT(file1.right, file1.left);

  // The bar's own menu: its one entry opens the editor with File1 chosen.
  program.BringToFront(program.MainWindow());
  program.RightClick(file1.left + 12, (file1.top + file1.bottom) / 2);
  ASSERT_TRUE(Wait([&] { return ShownMenu(program.ProcessId()) != nullptr; }));
  program.Keys({VK_DOWN});
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return Editor().Has(L"ok"); }));
  State editor = Editor();
  ASSERT_TRUE(ClickAt(editor, L"row.2.check"));
  ASSERT_TRUE(ClickAt(editor, L"row.0.text"));
  ASSERT_TRUE(ClickAt(editor, L"add"));
  ASSERT_TRUE(Wait([&] { return Editor().Has(L"filter"); }));
  ASSERT_TRUE(ClickAt(Editor(), L"filter"));
  Type("about");
  ASSERT_TRUE(Wait([&] { return Editor().Has(L"first"); }));
  ASSERT_TRUE(ClickAt(Editor(), L"first"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return !Editor().Has(L"filter"); }));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-toolbars-editor.png"));
  ASSERT_TRUE(ClickAt(Editor(), L"ok"));
  ASSERT_TRUE(Wait([&] { return !Editor().Has(L"ok"); }));

  // At once: QuickLaunch gone, About's button last on File1, both already in the file.
  bars = Bars();
  EXPECT_EQ(L"0", bars.Get(L"bar.QuickLaunch"));
  EXPECT_TRUE(EndsWith(bars.Get(L"bar.File1.commands"), L"," + AboutId)) << testsupport::Narrow(bars.Get(L"bar.File1.commands").c_str());
  std::string saved = ReadAll(sandbox.SettingsFile());
  EXPECT_NE(std::string::npos, saved.find("CmdType=\"About\""));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-toolbars-after.png"));

  // Closed without saving, started again: kept.
  program.Close();
  StartPainted(program, sandbox);
  bars = Bars();
  EXPECT_EQ(L"0", bars.Get(L"bar.QuickLaunch"));
  EXPECT_TRUE(EndsWith(bars.Get(L"bar.File1.commands"), L"," + AboutId));
}

TEST_F(EditorsScenario, AnEditedMainMenuShowsAtOnceAndIsKeptWithoutSaveOnExit) {
  ASSERT_NO_FATAL_FAILURE(RestartWithoutSaveOnExit());
  State menus = Menus();
  std::wstring settingsEntry = EntryKey(menus, L"bar.", L"Settings");
  ASSERT_FALSE(settingsEntry.empty());
  int entries = 0;
  while (menus.Has(L"bar." + std::to_wstring(entries) + L".text")) ++entries;

  // Settings, then Edit Main Menu: the editor opens with the whole menu selected.
  program.BringToFront(program.MainWindow());
  ASSERT_TRUE(ClickAt(menus, settingsEntry));
  ASSERT_TRUE(Wait([&] { return !EntryKey(Menus(), L"popup.", L"Edit Main Menu").empty(); }));
  menus = Menus();
  ASSERT_TRUE(ClickAt(menus, EntryKey(menus, L"popup.", L"Edit Main Menu")));
  ASSERT_TRUE(Wait([&] { return State(program.Ask(L"editors")).Has(L"menu.ok"); }));
  ASSERT_TRUE(ClickAt(State(program.Ask(L"editors")), L"menu.add"));
  ASSERT_TRUE(Wait([&] { return State(program.Ask(L"editors")).Has(L"filter"); }));
  ASSERT_TRUE(ClickAt(State(program.Ask(L"editors")), L"filter"));
  Type("about");
  ASSERT_TRUE(Wait([&] { return State(program.Ask(L"editors")).Has(L"first"); }));
  ASSERT_TRUE(ClickAt(State(program.Ask(L"editors")), L"first"));
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return !State(program.Ask(L"editors")).Has(L"filter"); }));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-menu-editor.png"));
  ASSERT_TRUE(ClickAt(State(program.Ask(L"editors")), L"menu.ok"));
  ASSERT_TRUE(Wait([&] { return !State(program.Ask(L"editors")).Has(L"menu.ok"); }));

  // At once: About ends the bar, and the file already holds it.
  std::wstring last = L"bar." + std::to_wstring(entries) + L".text";
  ASSERT_TRUE(Wait([&] { return Menus().Get(last) == L"About"; }));
  std::string saved = ReadAll(sandbox.SettingsFile());
  size_t menu = saved.find("<MainMenu");
  ASSERT_NE(std::string::npos, menu);
  size_t end = saved.find("</MainMenu>", menu);
  int abouts = 0;
  for (size_t at = saved.find("CmdType=\"About\"", menu); at < end; at = saved.find("CmdType=\"About\"", at + 1)) ++abouts;
  EXPECT_EQ(2, abouts) << "Help's About and the new one";
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-menu-after.png"));

  // Closed without saving, started again: kept.
  program.Close();
  StartPainted(program, sandbox);
  EXPECT_EQ(L"About", Menus().Get(last));
}
