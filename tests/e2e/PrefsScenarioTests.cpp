// Preferences as a person uses them in a running korvx whose settings are not saved at exit:
// Alt+S, P; on Hotkeys Refresh gets Ctrl+Shift+R through the page's own Apply; the status bar off
// on Display and hidden files on on File View; OK. The bar goes and the hidden file shows at once,
// the settings file already holds all three, and the next start keeps them.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using uidriver::State;

namespace {

class PrefsScenario : public e2e::ProgramScenario {
protected:
  PrefsScenario() : ProgramScenario(L"e2e-prefs") {}
  // The text of the settings file's element that begins with head, up to its end.
  static std::string Element(const std::string& settings, const std::string& head) {
    size_t at = settings.find(head);
    if (at == std::string::npos) return std::string();
    return settings.substr(at, settings.find('>', at) - at);
  }
  bool Refreshed() {
    std::wstring ids = L"," + program.Ask(L"commands") + L",";
    return ids.find(L"," + RefreshId + L",") != std::wstring::npos;
  }
  const std::wstring RefreshId = L"34";
};

}  // namespace

TEST_F(PrefsScenario, PreferencesTakeEffectAtOnceAndAreKeptWithoutSaveOnExit) {
  program.Close();
  std::string settings = sandbox.ReadSettings();
  size_t at = settings.find("<SaveSettingsOnExit Value=\"True\"");
  ASSERT_NE(std::string::npos, at) << settings.substr(0, 400);
  settings.replace(at, 32, "<SaveSettingsOnExit Value=\"False\"");
  sandbox.WriteSettings(settings);
  std::wstring dir = testsupport::FreshDir(L"e2e-prefs-files");
  testsupport::WriteFileBytes(dir + L"\\shown.txt", "shown");
  testsupport::WriteFileBytes(dir + L"\\secret.txt", "secret");
  ASSERT_TRUE(SetFileAttributesW((dir + L"\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  StartPainted(program, sandbox);
  ASSERT_TRUE(Open(dir, L"shown.txt"));
  EXPECT_FALSE(e2e::Contains(Panel().Get(L"active.rows"), L"secret.txt"));
  ASSERT_EQ(L"1", program.Query().Get(L"statusbar"));

  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_MENU, 'S'});
  program.Keys({'P'});
  ASSERT_NE(nullptr, WaitBox());
  ASSERT_TRUE(program.PickRow(L"Hotkeys"));
  ASSERT_TRUE(program.PickRow(L"Refresh"));
  ASSERT_TRUE(program.ClickCaption(L"Shift + "));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-prefs-hotkeys.png"));
  ASSERT_TRUE(program.ClickCaption(L"&Apply"));
  ASSERT_TRUE(program.PickRow(L"Display"));
  ASSERT_TRUE(program.ClickCaption(L"Show &Status Bar"));
  ASSERT_TRUE(program.PickRow(L"File View"));
  ASSERT_TRUE(program.ClickCaption(L"Show &hidden files"));
  ASSERT_TRUE(program.ClickCaption(L"&OK"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));

  // At once: the bar gone, the hidden file listed, all three in the file.
  EXPECT_EQ(L"0", program.Query().Get(L"statusbar"));
  EXPECT_TRUE(WaitPanel([](const State& s) { return e2e::Contains(s.Get(L"active.rows"), L"secret.txt"); }));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-prefs-after.png"));
  // Everything the layout moved under the dialog is drawn again: no header or strip it left
  // uncovered stays a black band.
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow()));
  std::string saved = sandbox.ReadSettings();
  EXPECT_NE(std::string::npos, Element(saved, "<ShowStatusBar ").find("False")) << Element(saved, "<ShowStatusBar ");
  EXPECT_NE(std::string::npos, Element(saved, "<ShowHidFiles ").find("True")) << Element(saved, "<ShowHidFiles ");
  std::string refresh = Element(saved, "<Refresh ");
  EXPECT_NE(std::string::npos, refresh.find("SHIFT")) << refresh;

  // Closed without saving, started again: kept, and Ctrl+Shift+R runs Refresh.
  program.Close();
  StartPainted(program, sandbox);
  EXPECT_EQ(L"0", program.Query().Get(L"statusbar"));
  ASSERT_TRUE(Open(dir, L"secret.txt"));
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  EXPECT_FALSE(Refreshed());
  program.Keys({VK_CONTROL, VK_SHIFT, 'R'});
  EXPECT_TRUE(Wait([&] { return Refreshed(); })) << testsupport::Narrow(program.Ask(L"commands").c_str());
}

namespace {

std::string Option(const char* name, const char* value) {
  return std::string("<") + name + " Value=\"" + value + "\"></" + name + ">";
}

std::string Section(const char* name, const std::string& items) {
  return std::string("<") + name + "><Items>" + items + "</Items></" + name + ">";
}

// A layout whose left side holds tabs of one folder, more than fit on one row of the strip.
std::string ManyTabsLayout(const std::wstring& folder, int tabs) {
  std::string tool = "<Tool Type=\"FolderBrowser\"><FolderPath Value=\"" + uidriver::StoredFolderPath(folder) +
                     "\"></FolderPath></Tool>";
  std::string left, right = "<Tools SelIndex=\"0\">" + tool + "</Tools>";
  for (int i = 0; i < tabs; ++i) left += tool;
  auto side = [](const char* element, const std::string& tools) {
    return std::string("<") + element + "><Groups SelIndex=\"0\"><Group Caption=\"Group\">" + tools + "</Group></Groups></" +
           element + ">";
  };
  return "<MainForm><MainCtrl><Layouts SelIndex=\"0\"><Layout Name=\"Prefs\" SplitRatio=\"0.5\">" +
         side("LeftToolLayout", "<Tools SelIndex=\"0\">" + left + "</Tools>") + side("RightToolLayout", right) +
         "</Layout></Layouts></MainCtrl></MainForm>";
}

// One control of the pages: the page, the control's caption, the item it flips.
struct Control {
  const wchar_t* page;
  const wchar_t* caption;
  const wchar_t* item;
};

// In the order they are clicked: a box that another one enables comes after it.
const Control Controls[] = {
    {L"General", L"&Allow only one instance at a time", L"General.AllowOnlyOneInstance"},
    {L"General", L"Minimize to system tray", L"General.MinimizeToSystemTray"},
    {L"General", L"Save settings on exit", L"General.SaveSettingsOnExit"},
    {L"Display", L"Flat toolbar", L"Display.FlatToolbar"},
    {L"Display", L"Show &Drives Bar", L"Display.ShowDriveBar"},
    {L"Display", L"&Flat drive buttons", L"Display.FlatDriveButtons"},
    {L"Display", L"Show &Status Bar", L"Display.ShowStatusBar"},
    {L"File View", L"Show &system files", L"FileView.ShowSysFiles"},
    {L"File View", L"Show &hidden files", L"FileView.ShowHidFiles"},
    {L"File View", L"Select with &right mouse button (NC mode)", L"FileView.SelectWithRightButton"},
    {L"File View", L"Customizable &popup menu", L"FileView.CustomPopupMenu"},
    {L"File View", L"Refresh On Activate", L"FileView.RefreshOnActivate"},
    {L"File View", L"If text is &truncated", L"FileView.ShowToolTipsIfTruncated"},
    {L"File View", L"If view is not &details", L"FileView.ShowToolTipsIfNotDetails"},
    {L"File View", L"&Always", L"FileView.ShowToolTipsAlways"},
    {L"Fonts and Colors", L"&Use Defaults", L"FileView.UseDefaultsColors"},
    {L"Confirmation", L"Overwriting files", L"Confirmation.ConfirmOverwriteFiles"},
    {L"Confirmation", L"Overwriting/deleting read-only files", L"Confirmation.ConfirmOverwriteDelReadOnly"},
    {L"Confirmation", L"Overwriting/deleting system or hidden files", L"Confirmation.ConfirmOverwriteDelSystemHidden"},
    {L"Confirmation", L"Deleting non-empty directories", L"Confirmation.ConfirmDelNonEmptyDir"},
    {L"Tool Tabs", L"Close tab on &double click", L"ToolTabs.CloseTabOnDblClick"},
    {L"Tool Tabs", L"Allow tabs on &multiple lines", L"ToolTabs.TabsMultiLine"},
    {L"Tool Tabs", L"Maximum &length of tab title:", L"ToolTabs.LimitTabTitle"},
    {L"Archives", L"Get confirmation before &running packed file", L"Archives.ConfirmToRunPackedFile"},
};

// Each switch starts on the side where turning it shows in the window; the list's background
// colour is stored but not used while the defaults are on, and a stored title length of 0 is
// written back as the smallest the page offers.
std::string SeededSettings(const std::wstring& folder) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\"><Configuration><Items>" +
         Section("General", Option("AllowOnlyOneInstance", "False") + Option("MinimizeToSystemTray", "False") +
                                Option("SaveSettingsOnExit", "False")) +
         Section("FileView", Option("ShowSysFiles", "False") + Option("ShowHidFiles", "False") +
                                 Option("SelectWithRightButton", "False") + Option("CustomPopupMenu", "True") +
                                 Option("UseDefaultsColors", "True") +
                                 "<BkColor Red=\"C8\" Green=\"E6\" Blue=\"C8\"></BkColor>" +
                                 Option("ShowToolTipsAlways", "False") + Option("ShowToolTipsIfTruncated", "False") +
                                 Option("ShowToolTipsIfNotDetails", "False") + Option("RefreshOnActivate", "True")) +
         Section("Confirmation", Option("ConfirmOverwriteFiles", "True") + Option("ConfirmOverwriteDelReadOnly", "True") +
                                     Option("ConfirmOverwriteDelSystemHidden", "True") +
                                     Option("ConfirmDelNonEmptyDir", "True")) +
         Section("Display", Option("FlatToolbar", "True") + Option("ShowDriveBar", "False") +
                                Option("FlatDriveButtons", "False") + Option("ShowStatusBar", "True")) +
         Section("ToolTabs", Option("LimitTabTitle", "False") + Option("MaxTabTitleLength", "0") +
                                 Option("CloseTabOnDblClick", "False") + Option("TabsMultiLine", "False")) +
         Section("Archives", Option("ConfirmToRunPackedFile", "True")) + "</Items></Configuration>" +
         ManyTabsLayout(folder, 12) + uidriver::TipSeenSection() + "</Settings>";
}

typedef std::map<std::wstring, std::wstring> Values;

Values Parse(const std::wstring& text) { return State(text).Values_Get(); }

}  // namespace

// Every switch of the pages, and the title length, turned in one visit of the dialog: after OK
// the live settings differ from before in exactly those items, the window shows each where it
// can (toolbar buttons raised, flat drive buttons, no status bar, hidden and system files
// listed, the stored list colour, a tip for every row, right-button selection, tab titles cut to
// five characters on more than one row, a double click closing a tab), and a restart keeps all
// of it: the settings are saved at exit now, and a second start only wakes the first window.
TEST_F(PrefsScenario, EverySettingOfThePagesShowsAtOnceAndSurvivesARestart) {
  program.Close();
  std::wstring dir = testsupport::FreshDir(L"e2e-prefs-all");
  testsupport::WriteFileBytes(dir + L"\\shown.txt", "shown");
  testsupport::WriteFileBytes(dir + L"\\hidden.txt", "hidden");
  testsupport::WriteFileBytes(dir + L"\\system.txt", "system");
  ASSERT_TRUE(SetFileAttributesW((dir + L"\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW((dir + L"\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM));
  const std::string seeded = SeededSettings(dir);
  sandbox.WriteSettings(seeded);
  StartPainted(program, sandbox);
  ASSERT_TRUE(WaitPanel([](const State& s) { return e2e::Contains(s.Get(L"active.rows"), L"shown.txt"); }));

  const Values before = Parse(program.Ask(L"settings"));
  // What the clicks make of the live settings: every item they turn, and the title length as the
  // page writes it back; nothing else.
  Values expected = before;
  for (const Control& c : Controls) {
    ASSERT_EQ(1u, before.count(c.item)) << testsupport::Narrow(c.item);
    expected[c.item] = before.at(c.item) == L"True" ? L"False" : L"True";
  }
  expected[L"ToolTabs.MaxTabTitleLength"] = L"5";
  State look(program.Ask(L"look"));
  EXPECT_EQ(std::wstring::npos, look.Get(L"toolbars.flat").find(L'0'));
  EXPECT_EQ(L"1", program.Query().Get(L"statusbar"));
  EXPECT_EQ(L"0", look.Get(L"drives.shown"));
  EXPECT_EQ(L"0", look.Get(L"drives.flat"));
  EXPECT_EQ(L"0", look.Get(L"list.rightsel"));
  EXPECT_EQ(L"", look.Get(L"list.tip"));
  EXPECT_NE(L"c8e6c8", look.Get(L"list.pixel"));
  EXPECT_EQ(L"1", look.Get(L"side1.tabrows"));
  EXPECT_EQ(std::wstring::npos, look.Get(L"side1.titles").find(L"..."));
  EXPECT_EQ(L"shown.txt", Panel().Get(L"active.rows"));
  // A double click on a tab closes nothing while the setting is off.
  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  RECT tab = look.Rect(L"side1.tab0");
  program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_EQ(12, program.Query().Int(L"panel.1.tabs"));

  program.Keys({VK_MENU, 'S'});
  program.Keys({'P'});
  ASSERT_NE(nullptr, WaitBox());
  for (const Control& c : Controls) {
    ASSERT_TRUE(program.PickRow(c.page)) << testsupport::Narrow(c.page);
    ASSERT_TRUE(program.ClickCaption(c.caption)) << testsupport::Narrow(c.caption);
  }
  ASSERT_TRUE(program.PickRow(L"Display"));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-prefs-all-display.png"));
  ASSERT_TRUE(program.ClickCaption(L"&OK"));
  ASSERT_TRUE(Wait([&] { return program.Box() == nullptr; }));
  ASSERT_TRUE(program.WaitIdle());

  EXPECT_EQ(expected, Parse(program.Ask(L"settings")));
  auto expectShown = [&](const char* when) {
    State s = program.Query();
    State look(program.Ask(L"look"));
    EXPECT_EQ(L"0", s.Get(L"statusbar")) << when;
    std::wstring toolbars = look.Get(L"toolbars.flat");
    EXPECT_TRUE(!toolbars.empty() && toolbars.find(L'1') == std::wstring::npos) << when << " " << testsupport::Narrow(toolbars.c_str());
    EXPECT_EQ(L"1", look.Get(L"drives.shown")) << when;
    EXPECT_EQ(L"1", look.Get(L"drives.flat")) << when;
    EXPECT_EQ(L"1", look.Get(L"list.rightsel")) << when;
    EXPECT_EQ(L"1", look.Get(L"list.tip")) << when;
    EXPECT_EQ(L"c8e6c8", look.Get(L"list.pixel")) << when;
    EXPECT_LE(2, look.Int(L"side1.tabrows")) << when;
    std::wstring titles = look.Get(L"side1.titles");
    EXPECT_EQ(0u, titles.find(L"e2e-p...|e2e-p...|")) << when << " " << testsupport::Narrow(titles.c_str());
    std::wstring rows = Panel().Get(L"active.rows");
    EXPECT_TRUE(e2e::Contains(rows, L"hidden.txt") && e2e::Contains(rows, L"system.txt")) << when << " " << testsupport::Narrow(rows.c_str());
    return look.Rect(L"side1.tab0");
  };
  tab = expectShown("after OK");
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-prefs-all-after.png"));
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow()));
  program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  program.Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_TRUE(Wait([&] { return program.Query().Int(L"panel.1.tabs") == 11; }));
  // Saved at exit now: the file keeps what it was given until the close.
  EXPECT_EQ(seeded, sandbox.ReadSettings());

  EXPECT_EQ(0u, program.Close());
  StartPainted(program, sandbox);
  ASSERT_TRUE(WaitPanel([](const State& s) { return e2e::Contains(s.Get(L"active.rows"), L"shown.txt"); }));
  EXPECT_EQ(expected, Parse(program.Ask(L"settings")));
  expectShown("after the restart");
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-prefs-all-restarted.png"));
  EXPECT_EQ(11, program.Query().Int(L"panel.1.tabs"));

  // Minimised, the window goes to the notification area; a second start ends and wakes it.
  PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_TRUE(program.Query().Flag(L"tray"));
  uidriver::Program second;
  ASSERT_TRUE(second.Start(sandbox));
  EXPECT_EQ(0u, second.WaitExit());
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_TRUE(program.Query().Flag(L"visible"));
  EXPECT_EQ(1u, uidriver::MainWindows().size());
}
