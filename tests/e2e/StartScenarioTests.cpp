// The program's start and end as a person meets them, through the UI driver: the test build of
// korvx runs as its own process from a sandbox folder of its own, in the project's prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/commands/CmdType.h"
#include "e2e/ScenarioFixture.h"
#include "support/Screenshot.h"

using e2e::SetLoadStatus;
using uidriver::Program;
using uidriver::Sandbox;
using uidriver::StartOutcome;
using uidriver::State;

namespace {

std::wstring LoadStatus() {
  wchar_t value[64] = {};
  LONG size = sizeof(value);
  if (RegQueryValueW(HKEY_LOCAL_MACHINE, e2e::LoadGuardKey, value, &size) != ERROR_SUCCESS) return L"(none)";
  return value;
}

// A settings file of the program's own form with the given General and Display options and
// "MainForm" content.
std::string Settings(const std::string& general, const std::string& display = "", const std::string& mainForm = "") {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\"><Configuration><Items>"
                     "<General><Items>" + general + "</Items></General>"
                     "<Display><Items>" + display + "</Items></Display></Items></Configuration>";
  if (!mainForm.empty()) text += "<MainForm>" + mainForm + "</MainForm>";
  return text + "</Settings>";
}

std::string Option(const char* name, const char* value) {
  return std::string("<") + name + " Value=\"" + value + "\"></" + name + ">";
}

// The element text from "<name" to its end tag, empty when missing.
std::string Element(const std::string& text, const std::string& name, size_t from = 0) {
  size_t at = text.find("<" + name, from);
  if (at == std::string::npos) return std::string();
  size_t end = text.find("</" + name + ">", at);
  return end == std::string::npos ? text.substr(at, text.find('>', at) - at + 1) : text.substr(at, end - at);
}

// The names of the elements directly inside the root element, in order.
std::vector<std::string> Sections(const std::string& text) {
  std::vector<std::string> names;
  int depth = 0;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    if (text[at + 1] == '?' || text[at + 1] == '!') continue;
    if (text[at + 1] == '/') {
      --depth;
      continue;
    }
    if (depth == 1) names.push_back(text.substr(at + 1, text.find_first_of(" />", at + 1) - at - 1));
    if (text[close - 1] != '/') ++depth;
  }
  return names;
}

// The lines of a probe's answer.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// Every "<Side " element of a Docking element, in order.
std::vector<std::string> Sides(const std::string& docking) {
  std::vector<std::string> sides;
  for (size_t at = docking.find("<Side "); at != std::string::npos; at = docking.find("<Side ", at + 1))
    sides.push_back(Element(docking, "Side", at));
  return sides;
}

class StartScenario : public e2e::ScenarioFixture {};

// A first start without a settings file: caption, menu bar, status bar, the default toolbars and
// panes; closing writes the ten sections in order and the main window's layout.
TEST_F(StartScenario, FirstStartShowsTheWindowAndClosingSavesTheTenSections) {
  Sandbox sandbox(L"e2e-first");
  Program program;
  StartPainted(program, sandbox);
  State s = program.Query();
  EXPECT_EQ(L"Korvane", s.Get(L"caption"));
  EXPECT_EQ(L"&File", s.Get(L"menu").substr(0, 5)) << s.Get(L"menu");
  EXPECT_TRUE(s.Flag(L"statusbar"));
  EXPECT_TRUE(s.Flag(L"separator"));
  EXPECT_EQ(3, s.Int(L"bars.Top"));
  EXPECT_EQ(L"Favorites", s.Get(L"side.1.tools"));
  EXPECT_EQ(L"History", s.Get(L"side.3.tools"));
  EXPECT_EQ(L"", s.Get(L"side.4.tools"));
  EXPECT_TRUE(s.Flag(L"side.1.minimized"));
  EXPECT_TRUE(s.Flag(L"side.3.minimized"));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-first-start.png"));

  EXPECT_EQ(0u, program.Close());
  std::string saved = sandbox.ReadSettings();
  EXPECT_EQ((std::vector<std::string>{"Configuration", "FileFilters", "SearchInHistory", "SearchTextHistory",
                                      "Favorites", "FolderHotlist", "MainForm", "TipsManager", "Ftp", "Skins"}),
            Sections(saved))
      << saved;
  std::string mainForm = Element(saved, "MainForm");
  EXPECT_NE(std::string::npos, mainForm.find("<Position ")) << mainForm;
  std::vector<std::string> sides = Sides(Element(mainForm, "Docking"));
  ASSERT_EQ(3u, sides.size()) << mainForm;
  const char* expected[][3] = {{"Position=\"Left\"", "Type=\"Favorites\"", "Minimized=\"True\""},
                               {"Position=\"Bottom\"", "<Tools>", "Minimized=\"False\""},
                               {"Position=\"Right\"", "Type=\"History\"", "Minimized=\"True\""}};
  for (size_t i = 0; i < 3; ++i)
    for (const char* part : expected[i]) EXPECT_NE(std::string::npos, sides[i].find(part)) << part << "\n" << sides[i];
}

// A moved window comes back in place at the next start.
TEST_F(StartScenario, AMovedWindowComesBackInPlace) {
  Sandbox sandbox(L"e2e-move");
  Program program;
  StartPainted(program, sandbox);
  HWND h = program.MainWindow();
  RECT before = program.Query().Rect(L"rect");
  // Xvfb runs no window manager, and Wine hands the caption and the system menu's Move of its
  // windows to one: the driver moves the window as a window manager would.
  ASSERT_TRUE(SetWindowPos(h, nullptr, before.left - 16, before.top + 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ASSERT_TRUE(program.WaitIdle());
  RECT moved = program.Query().Rect(L"rect");
  ASSERT_EQ(before.left - 16, moved.left);
  ASSERT_EQ(before.top + 8, moved.top);
  EXPECT_EQ(0u, program.Close());

  Program again;
  StartPainted(again, sandbox);
  RECT back = again.Query().Rect(L"rect");
  EXPECT_EQ(moved.left, back.left);
  EXPECT_EQ(moved.top, back.top);
  EXPECT_EQ(moved.right, back.right);
  EXPECT_EQ(moved.bottom, back.bottom);
  EXPECT_EQ(0u, again.Close());
}

// A maximised window comes back maximised, in the very place it had: filling its monitor with
// the frame beyond the edges, so the close button and the status bar stay on the screen.
TEST_F(StartScenario, AMaximisedWindowComesBackMaximisedOnItsMonitor) {
  Sandbox sandbox(L"e2e-maximised");
  Program program;
  StartPainted(program, sandbox);
  HWND h = program.MainWindow();
  ASSERT_TRUE(PostMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0));
  ASSERT_TRUE(program.WaitIdle());
  State maximised = program.Query();
  ASSERT_TRUE(maximised.Flag(L"zoomed"));
  RECT before = maximised.Rect(L"rect");
  EXPECT_EQ(0u, program.Close());

  Program again;
  StartPainted(again, sandbox);
  State s = again.Query();
  EXPECT_TRUE(s.Flag(L"zoomed"));
  RECT back = s.Rect(L"rect");
  EXPECT_TRUE(EqualRect(&before, &back)) << back.left << "," << back.top << "," << back.right << "," << back.bottom
                                         << " after " << before.left << "," << before.top << "," << before.right
                                         << "," << before.bottom;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(again.MainWindow(), MONITOR_DEFAULTTONULL), &monitor);
  EXPECT_LE(back.left, monitor.rcWork.left);
  EXPECT_LE(back.top, monitor.rcWork.top);
  EXPECT_GE(back.right, monitor.rcWork.right);
  EXPECT_GE(back.bottom, monitor.rcWork.bottom);
  // What the screen shows of it: the frame beyond the edges is no picture (the screen's copy of an
  // area that reaches past it comes out black).
  RECT shown{};
  IntersectRect(&shown, &back, &monitor.rcMonitor);
  ASSERT_TRUE(again.WaitIdle());
  EXPECT_TRUE(testsupport::SaveScreenArea(shown, L"e2e-maximised-again.png"));
  EXPECT_EQ(0u, again.Close());
}

// The docking layout of the file: a default size below 10 reads as 10, "Minimized" ignores case,
// sides and tools of unknown names (and a side without a pane) are skipped, and the layout goes
// back into the file as it stands.
TEST_F(StartScenario, TheDockingLayoutOfTheFileIsReadAndWrittenBack) {
  Sandbox sandbox(L"e2e-docking");
  sandbox.WriteSettings(Settings("", "",
      "<Docking>"
      "<Side Position=\"Left\" DefHeight=\"3\" Minimized=\"true\" SelIndex=\"7\"><Tools>"
      "<Tool Type=\"Gadget\"></Tool><Tool Type=\"Favorites\" Caption=\"Places\"></Tool></Tools></Side>"
      "<Side Position=\"Middle\"><Tools><Tool Type=\"History\"></Tool></Tools></Side>"
      "<Side Position=\"Top\"><Tools><Tool Type=\"History\"></Tool></Tools></Side>"
      "<Side Position=\"Bottom\" DefHeight=\"150\" Minimized=\"\"><Tools><Tool Type=\"History\"></Tool>"
      "<Tool Type=\"Favorites\"></Tool></Tools></Side>"
      "</Docking>"));
  Program program;
  StartPainted(program, sandbox);
  State s = program.Query();
  struct Case {
    const wchar_t* side;
    const wchar_t* tools;
    int size;
    bool minimized;
  } const cases[] = {{L"1", L"Favorites", 10, true},
                     {L"4", L"History|Favorites", 150, false},
                     // No element for the right side: emptied, it keeps its minimised state.
                     {L"3", L"", 200, true}};
  for (const Case& c : cases) {
    std::wstring key = std::wstring(L"side.") + c.side;
    EXPECT_EQ(c.tools, s.Get(key + L".tools")) << c.side;
    EXPECT_EQ(c.size, s.Int(key + L".size")) << c.side;
    EXPECT_EQ(c.minimized, s.Flag(key + L".minimized")) << c.side;
  }
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-docking.png"));
  EXPECT_EQ(0u, program.Close());

  std::vector<std::string> sides = Sides(Element(Element(sandbox.ReadSettings(), "MainForm"), "Docking"));
  ASSERT_EQ(3u, sides.size());
  EXPECT_NE(std::string::npos, sides[0].find("DefHeight=\"10\"")) << sides[0];
  EXPECT_NE(std::string::npos, sides[0].find("Caption=\"Places\"")) << sides[0];
  EXPECT_EQ(std::string::npos, sides[0].find("Gadget")) << sides[0];
  EXPECT_NE(std::string::npos, sides[1].find("SelIndex=\"0\"")) << sides[1];
  EXPECT_NE(std::string::npos, sides[2].find("SelIndex=\"-1\"")) << sides[2];
}

// The FTP site book of the settings file: its sites and groups are listed under the Desktop's FTP
// entry, and the program writes them back into the file when it closes (with every setting of a
// site, the ones the file left out at their defaults), so the next start lists them again.
TEST_F(StartScenario, TheSiteBookOfTheFileIsListedAndKept) {
  Sandbox sandbox(L"e2e-ftpbook");
  sandbox.WriteSettings("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\"><Ftp>"
                        "<Site Name=\"Ops\" Host=\"127.0.0.1\" Port=\"2121\"></Site>"
                        "<Group Name=\"Team\"><Site Name=\"Builds\" Host=\"10.0.0.7\"></Site></Group>"
                        "</Ftp></Settings>");
  for (int start = 0; start < 2; ++start) {
    Program program;
    StartPainted(program, sandbox);
    // The Desktop, its FTP entry focused, and Enter, as a person opens it.
    std::wstring rows;
    DWORD began = GetTickCount();
    while (GetTickCount() - began < Program::Patience) {
      if (program.Ask(L"active open Desktop") == L"ok\n" && program.WaitIdle() &&
          program.Ask(L"active focus FtpRoot") == L"ok\n" && program.WaitIdle())
        break;
    }
    ASSERT_TRUE(program.BringToFront(program.MainWindow()));
    program.Keys({VK_RETURN});
    while (GetTickCount() - began < Program::Patience) {
      ASSERT_TRUE(program.WaitIdle());
      rows = State(program.Ask(L"active panel")).Get(L"active.rows");
      if (!rows.empty() && rows.find(L"Ops") != std::wstring::npos) break;
    }
    EXPECT_EQ(L"Ops|Team", rows) << "start " << start;
    if (start == 0) {
      EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-ftp-book.png"));
    }
    EXPECT_EQ(0u, program.Close());

    std::string ftp = Element(sandbox.ReadSettings(), "Ftp");
    std::string site = Element(ftp, "Site");
    for (const char* part : {"Name=\"Ops\"", "Host=\"127.0.0.1\"", "UserName=\"anonymous\"", "Port=\"2121\"",
                             "Anonymous=\"False\""})
      EXPECT_NE(std::string::npos, site.find(part)) << part << "\n" << ftp;
    std::string group = Element(ftp, "Group");
    EXPECT_NE(std::string::npos, group.find("Name=\"Builds\" Host=\"10.0.0.7\"")) << ftp;
  }
}

// With the setting on, a second start wakes the first window, from minimised and from the
// notification area, and ends with 0; with it off two windows run.
TEST_F(StartScenario, ASecondStartWakesTheFirstOnlyWithTheSettingOn) {
  Sandbox sandbox(L"e2e-instances");
  sandbox.WriteSettings(Settings(Option("AllowOnlyOneInstance", "True") + Option("MinimizeToSystemTray", "True")));
  Program first;
  StartPainted(first, sandbox);
  HWND h = first.MainWindow();
  struct Case {
    const char* name;
    bool tray;
  } const cases[] = {{"minimised by the system", false}, {"minimised to the tray", true}};
  for (const Case& c : cases) {
    // The window's minimise command goes to the tray; the system's own minimise does not.
    if (c.tray) PostMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else ShowWindowAsync(h, SW_MINIMIZE);
    ASSERT_TRUE(first.WaitIdle());
    State down = first.Query();
    EXPECT_TRUE(down.Flag(L"iconic") || !down.Flag(L"visible")) << c.name;
    EXPECT_EQ(c.tray, down.Flag(L"tray")) << c.name;

    Program second;
    ASSERT_TRUE(second.Start(sandbox));
    EXPECT_EQ(0u, second.WaitExit()) << c.name;
    ASSERT_TRUE(first.WaitIdle());
    State up = first.Query();
    EXPECT_TRUE(up.Flag(L"visible")) << c.name;
    EXPECT_FALSE(up.Flag(L"iconic")) << c.name;
    EXPECT_FALSE(up.Flag(L"tray")) << c.name;
    EXPECT_EQ(1u, uidriver::MainWindows().size()) << c.name;
  }
  EXPECT_EQ(0u, first.Close());

  sandbox.WriteSettings(Settings(Option("AllowOnlyOneInstance", "False")));
  Program one, two;
  StartPainted(one, sandbox);
  StartPainted(two, sandbox);
  EXPECT_EQ(2u, uidriver::MainWindows().size());
  EXPECT_EQ(0u, two.Close());
  EXPECT_EQ(0u, one.Close());
}

// A load that did not finish last time: the question comes before the window; Yes starts on the
// defaults, No loads the file; either way the guard reads "OK" afterwards.
TEST_F(StartScenario, AnUnfinishedLoadAsksWhetherToDiscardTheFile) {
  Sandbox sandbox(L"e2e-guard");
  struct Case {
    int button;
    bool statusBar;
    bool fileKept;  // else replaced by the defaults, which save on exit
  } const cases[] = {{IDYES, true, false}, {IDNO, false, true}};
  const std::string file = Settings(Option("SaveSettingsOnExit", "False"), Option("ShowStatusBar", "False"));
  for (const Case& c : cases) {
    sandbox.WriteSettings(file);
    SetLoadStatus(L"InProcess");
    Program program;
    ASSERT_TRUE(program.Start(sandbox));
    ASSERT_EQ(StartOutcome::Box, program.WaitStart()) << c.button;
    HWND box = program.Box();
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::wstring::npos, Program::BoxText(box).find(L"wasn't loaded corrently last time"))
        << Program::BoxText(box);
    if (c.button == IDYES) {
      ASSERT_TRUE(program.WaitIdle());
      EXPECT_TRUE(Program::Screenshot(box, L"e2e-load-question.png"));
    }
    ASSERT_TRUE(program.BringToFront(box));
    ASSERT_TRUE(program.ClickChild(box, c.button));
    ASSERT_EQ(StartOutcome::Painted, program.WaitPainted()) << c.button;
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_EQ(c.statusBar, program.Query().Flag(L"statusbar")) << c.button;
    EXPECT_EQ(0u, program.Close());
    EXPECT_EQ(c.fileKept, sandbox.ReadSettings() == file) << c.button;
    EXPECT_NE(std::string::npos, sandbox.ReadSettings().find("<Configuration>")) << c.button;
    EXPECT_EQ(L"OK", LoadStatus()) << c.button;
  }
}

// A hand-edited settings file with empty elements is read whole and written back whole.
TEST_F(StartScenario, AHandEditedFileWithEmptyElementsIsRead) {
  Sandbox sandbox(L"e2e-empty-elements");
  std::string mended = Settings("", "<ShowStatusBar Value=\"False\"/>");
  sandbox.WriteSettings(mended);
  Program program;
  ASSERT_NO_FATAL_FAILURE(StartPainted(program, sandbox));
  EXPECT_FALSE(program.Query().Flag(L"statusbar"));
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-empty-elements.png"));
  EXPECT_EQ(0u, program.Close());
  std::string saved = sandbox.ReadSettings();
  EXPECT_EQ(10u, Sections(saved).size()) << saved;
  EXPECT_NE(std::string::npos, Element(saved, "ShowStatusBar").find("Value=\"False\"")) << saved;
}

// Keys typed into the main window run the command of exactly their modifiers: Ctrl+Shift+W its
// own, not Ctrl+W's.
TEST_F(StartScenario, KeysRunTheCommandOfTheirExactModifiers) {
  Sandbox sandbox(L"e2e-keys");
  Program program;
  StartPainted(program, sandbox);
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_CONTROL, VK_SHIFT, 'W'});
  ASSERT_TRUE(program.WaitIdle());
  program.Keys({VK_CONTROL, 'W'});
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(std::to_wstring(static_cast<int>(CmdType::CloseAllTabsButActive)) + L"," +
                std::to_wstring(static_cast<int>(CmdType::CloseTab)),
            program.Ask(L"commands"));
  EXPECT_EQ(0u, program.Close());
}

// Log-off: without file operations the program saves and ends; while one runs it answers FALSE
// and keeps its window, and the settings file stays as it was.
TEST_F(StartScenario, LogOffWaitsForRunningTasks) {
  Sandbox sandbox(L"e2e-logoff");
  Program program;
  StartPainted(program, sandbox);
  EXPECT_TRUE(program.EndSession());
  EXPECT_NE(STILL_ACTIVE, program.WaitExit());
  std::string saved = sandbox.ReadSettings();
  EXPECT_NE(std::string::npos, saved.find("<MainForm>"));

  Program busy;
  StartPainted(busy, sandbox);
  ASSERT_EQ(L"ok\n", busy.Ask(L"tasks 1"));
  EXPECT_FALSE(busy.EndSession());
  ASSERT_TRUE(busy.WaitIdle());
  EXPECT_TRUE(busy.Running());
  EXPECT_TRUE(busy.Query().Flag(L"visible"));
  EXPECT_EQ(saved, sandbox.ReadSettings());
  // Closing is refused as well while the task runs.
  PostMessageW(busy.MainWindow(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(busy.WaitIdle());
  EXPECT_TRUE(busy.Running());
  ASSERT_EQ(L"ok\n", busy.Ask(L"tasks 0"));
  EXPECT_EQ(0u, busy.Close());
}

}  // namespace

// The start lays the hidden window out once before it shows: every window inside it stands where
// a full layout after the show puts it, the one the window's own resize runs.
TEST_F(StartScenario, TheStartsOneLayoutPlacesEveryWindowAsALaterLayoutDoes) {
  Sandbox sandbox(L"e2e-one-layout");
  std::wstring left = sandbox.Folder() + L"\\left", right = sandbox.Folder() + L"\\right";
  ASSERT_TRUE(CreateDirectoryW(left.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(right.c_str(), nullptr));
  // More rows than the list shows: its scroll bar narrows the header.
  for (int i = 0; i < 60; ++i) {
    HANDLE f = CreateFileW((left + L"\\file" + std::to_wstring(i) + L".txt").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    CloseHandle(f);
  }
  sandbox.WriteSettings(uidriver::TwoPanelSettings("Layout1", "0.5", left, right));
  Program program;
  StartPainted(program, sandbox);
  std::vector<std::wstring> atStart = Lines(program.Ask(L"windows"));
  ASSERT_GT(atStart.size(), 40u);

  HWND h = program.MainWindow();
  RECT r = program.Query().Rect(L"rect");
  int width = r.right - r.left, height = r.bottom - r.top;
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, width - 120, height - 90, SWP_NOMOVE | SWP_NOZORDER));
  ASSERT_TRUE(program.WaitIdle());
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER));
  ASSERT_TRUE(program.WaitIdle());
  std::vector<std::wstring> after = Lines(program.Ask(L"windows"));
  ASSERT_EQ(atStart.size(), after.size());
  for (size_t i = 0; i < atStart.size(); ++i) EXPECT_EQ(atStart[i], after[i]) << "window " << i;
  EXPECT_EQ(0u, program.Close());
}
