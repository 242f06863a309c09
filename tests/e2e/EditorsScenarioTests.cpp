// The editors as a person uses them in a running korvx whose settings are not saved at exit.
// Customize Toolbars: a right click on File1, the bar's one entry, QuickLaunch unchecked, About
// added to File1 through the command chooser, OK. Edit Main Menu: from the Settings menu, About
// added at the end of the bar, OK. Edit folder hotlist: from the Tools menu, a folder added through
// the shell's folder browser and renamed, OK. New Site from the site book's own menu, filled in for
// the tests' FTP server, OK. The change shows at once, the settings file already holds it, and the
// next start shows it; Cancel changes nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ScenarioFixture.h"
#include "ftp/FtpFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Contains;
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
  State Editors() { return State(program.Ask(L"editors")); }
  // A first run writes the settings; the next one starts with SaveSettingsOnExit off and, when
  // given, that site book.
  void RestartWithoutSaveOnExit(const std::string& ftpSites = std::string()) {
    program.Close();
    std::string settings = ReadAll(sandbox.SettingsFile());
    size_t at = settings.find("<SaveSettingsOnExit Value=\"True\"");
    ASSERT_NE(std::string::npos, at) << settings.substr(0, 400);
    settings.replace(at, 32, "<SaveSettingsOnExit Value=\"False\"");
    if (!ftpSites.empty()) {
      // The first run wrote an empty site book, or none.
      size_t book = settings.find("<Ftp");
      if (book != std::string::npos) {
        size_t end = settings.find("</Ftp>", book);
        ASSERT_NE(std::string::npos, end);
        settings.erase(book, end + 6 - book);
      } else {
        book = settings.rfind("</Settings>");
        ASSERT_NE(std::string::npos, book);
      }
      settings.insert(book, "<Ftp>" + ftpSites + "</Ftp>");
    }
    sandbox.WriteSettings(settings);
    StartPainted(program, sandbox);
  }
  // Opens the menu bar's entry and clicks the entry of its popup; then waits until the editor's
  // probe key shows.
  void OpenFromMenu(const std::wstring& entry, const std::wstring& item, const std::wstring& shownKey) {
    program.BringToFront(program.MainWindow());
    ASSERT_TRUE(ClickAt(Menus(), EntryKey(Menus(), L"bar.", entry)));
    ASSERT_TRUE(Wait([&] { return !EntryKey(Menus(), L"popup.", item).empty(); }));
    State menus = Menus();
    ASSERT_TRUE(ClickAt(menus, EntryKey(menus, L"popup.", item)));
    ASSERT_TRUE(Wait([&] { return Editors().Has(shownKey); }));
  }
  // The names of the shown popup menu's entries, "a|b|c"; empty when none shows.
  std::wstring PopupEntries() {
    State s = Menus();
    std::wstring out;
    for (int i = 0; s.Has(L"popup." + std::to_wstring(i) + L".text"); ++i)
      out += (i ? L"|" : L"") + s.Get(L"popup." + std::to_wstring(i) + L".text");
    return out;
  }
  // Ctrl+D over the active panel; true once the hotlist's popup shows.
  bool ShowHotlistPopup() {
    program.BringToFront(program.MainWindow());
    program.Keys({VK_CONTROL, 'D'});
    return Wait([&] { return ShownMenu(program.ProcessId()) != nullptr && !PopupEntries().empty(); });
  }
  bool CloseMenu() {
    program.Keys({VK_ESCAPE});
    return Wait([&] { return ShownMenu(program.ProcessId()) == nullptr; });
  }
  // Clicks the row of that text in the shell's folder browser, waiting for it to show, and opens
  // it with the Right key when asked.
  bool PickInBrowser(const std::wstring& text, bool expand) {
    int x = 0, y = 0;
    if (!Wait([&] {
          wchar_t kind[8] = {};
          return swscanf(program.Ask(L"row " + text).c_str(), L"%d,%d %7ls", &x, &y, kind) == 3;
        }))
      return false;
    // An opened row that stood last in view scrolls up by one, and its child takes its place: a
    // click there within the double-click time would be the second of a double click, which the
    // tree takes as an expand and not as a choice. The child is clicked beside that spot instead.
    int apart = GetSystemMetrics(SM_CXDOUBLECLK);
    if (std::abs(x - lastPick.x) <= apart && std::abs(y - lastPick.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) x = lastPick.x + apart;
    lastPick = POINT{x, y};
    program.Click(x, y);
    program.WaitIdle();
    if (expand) {
      program.Keys({VK_RIGHT});
      program.WaitIdle();
    }
    return true;
  }
  // The Desktop, its FTP entry focused, and Enter, as a person opens the site book; true once it
  // lists the site.
  bool OpenSiteBook(const std::wstring& site) {
    if (!Open(L"Desktop", L"FtpRoot") || !Focus(L"FtpRoot")) return false;
    program.Keys({VK_RETURN});
    return WaitPanel([&](const State& s) { return Contains(s.Get(L"active.rows"), site); });
  }
  // Enter on a row of the active panel; true once the panel lists a row of that name.
  bool EnterAndSee(const std::wstring& row, const std::wstring& shown) {
    if (!Focus(row)) return false;
    program.Keys({VK_RETURN});
    return WaitPanel([&](const State& s) { return Contains(s.Get(L"active.rows"), shown); });
  }
  // A click into the editor's box of that key, its text selected and typed over; true once the box
  // holds the text. The keys go wherever the focus is when the program takes them: they are sent
  // only once the probe tells that the click has put the focus in that box. An idle program after
  // the click was taken for it, and under load the password once went into the User Name box.
  bool TypeOver(const std::wstring& key, const std::string& text) {
    if (!ClickAt(Editors(), key)) return false;
    std::wstring focused;
    if (!Wait([&] { return (focused = Editors().Get(L"ftp.focus")) == key; })) {
      ADD_FAILURE() << "the click into " << testsupport::Narrow(key.c_str()) << " left the focus in \""
                    << testsupport::Narrow(focused.c_str()) << "\"";
      return false;
    }
    program.Keys({VK_END});
    program.Keys({VK_SHIFT, VK_HOME});
    Type(text);
    std::wstring typed(text.begin(), text.end());
    bool password = key == L"ftp.password";
    State box;
    if (Wait([&] {
          box = Editors();
          return password ? box.Int(key + L".length") == static_cast<int>(text.size()) : box.Get(key + L".text") == typed;
        }))
      return true;
    ADD_FAILURE() << testsupport::Narrow(key.c_str()) << " holds \""
                  << testsupport::Narrow(box.Get(key + (password ? L".length" : L".text")).c_str()) << "\" after typing; the focus is in \""
                  << testsupport::Narrow(box.Get(L"ftp.focus").c_str()) << "\"";
    return false;
  }
  // The shell's folder browser of the program: its shown box with a tree view in it.
  HWND Browser() {
    std::pair<DWORD, HWND> search(program.ProcessId(), nullptr);
    EnumWindows(&FindBrowser, reinterpret_cast<LPARAM>(&search));
    return search.second;
  }
  static BOOL CALLBACK FindBrowser(HWND h, LPARAM param) {
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (pid != search->first || !IsWindowVisible(h) || lstrcmpW(cls, L"#32770") != 0) return TRUE;
    if (!FindWindowExW(h, nullptr, L"SysTreeView32", nullptr)) return TRUE;
    search->second = h;
    return FALSE;
  }
  // Where PickInBrowser clicked last.
  POINT lastPick{-100, -100};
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
  // The letters go where the focus is once the program takes them: into the filter box only.
  ASSERT_TRUE(Wait([&] { return Editor().Flag(L"filterfocus"); }));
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
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow()));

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
  ASSERT_TRUE(Wait([&] { return State(program.Ask(L"editors")).Flag(L"filterfocus"); }));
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
  EXPECT_EQ("", e2e::BlackBands(program.MainWindow()));

  // Closed without saving, started again: kept.
  program.Close();
  StartPainted(program, sandbox);
  EXPECT_EQ(L"About", Menus().Get(last));
}

TEST_F(EditorsScenario, AFolderAddedThroughTheBrowserIsInTheHotlistAtOnceAndKept) {
  std::wstring projects = sandbox.Folder() + L"\\Projects";
  ASSERT_TRUE(CreateDirectoryW(projects.c_str(), nullptr));
  ASSERT_NO_FATAL_FAILURE(RestartWithoutSaveOnExit());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu(L"Tools", L"Edit folder hotlist", L"hotlist.ok"));

  // Add: the shell's own folder browser, walked as a person does from My Computer down.
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.add"));
  SHFILEINFOW drive{};
  ASSERT_TRUE(SHGetFileInfoW((sandbox.Folder().substr(0, 2) + L"\\").c_str(), 0, &drive, sizeof drive, SHGFI_DISPLAYNAME));
  std::wstring sandboxName = sandbox.Folder().substr(sandbox.Folder().rfind(L'\\') + 1);
  ASSERT_TRUE(PickInBrowser(L"My Computer", true));
  ASSERT_TRUE(PickInBrowser(drive.szDisplayName, true)) << testsupport::Narrow(drive.szDisplayName);
  ASSERT_TRUE(PickInBrowser(sandboxName, true));
  ASSERT_TRUE(PickInBrowser(L"Projects", false));
  HWND browser = Browser();
  ASSERT_NE(nullptr, browser);
  EXPECT_TRUE(uidriver::Program::Screenshot(browser, L"e2e-hotlist-browser.png"));
  ASSERT_TRUE(program.ClickChild(browser, IDOK));
  ASSERT_TRUE(Wait([&] { return Editors().Get(L"hotlist.rows") == L"Projects"; }));

  // Rename: the button edits the name in place.
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.rename"));
  ASSERT_TRUE(Wait([&] { return Editors().Flag(L"hotlist.editing"); }));
  Type("work");
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Wait([&] { return Editors().Get(L"hotlist.rows") == L"work"; }));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-hotlist-editor.png"));
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.ok"));
  ASSERT_TRUE(Wait([&] { return !Editors().Has(L"hotlist.ok"); }));

  // At once: the popup lists it first, and the file already holds it.
  // The stored path goes down from the Desktop through My Computer to the drive and the folder.
  std::string drivePart = uidriver::StoredFolderPath(projects).substr(std::string("Desktop,0xad").size());
  std::string saved = ReadAll(sandbox.SettingsFile());
  size_t item = saved.find("<Item Name=\"work\" FolderPath=\"Desktop,0xad/");
  ASSERT_NE(std::string::npos, item) << saved.substr(saved.find("<FolderHotlist>"), 400);
  std::string path = saved.substr(item, saved.find('>', item) - item);
  EXPECT_TRUE(path.size() > drivePart.size() + 1 && path.compare(path.size() - drivePart.size() - 1, drivePart.size(), drivePart) == 0)
      << path << "\nends with " << drivePart;
  ASSERT_TRUE(ShowHotlistPopup());
  EXPECT_EQ(L"work", PopupEntries().substr(0, PopupEntries().find(L'|')));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-hotlist-popup.png"));
  ASSERT_TRUE(CloseMenu());

  // Cancel after a removal: the hotlist and the file stay.
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu(L"Tools", L"Edit folder hotlist", L"hotlist.ok"));
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.row.0"));
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.remove"));
  ASSERT_TRUE(Wait([&] { return Editors().Get(L"hotlist.rows").empty(); }));
  ASSERT_TRUE(ClickAt(Editors(), L"hotlist.cancel"));
  ASSERT_TRUE(Wait([&] { return !Editors().Has(L"hotlist.ok"); }));
  EXPECT_EQ(saved, ReadAll(sandbox.SettingsFile()));
  ASSERT_TRUE(ShowHotlistPopup());
  EXPECT_EQ(L"work", PopupEntries().substr(0, PopupEntries().find(L'|')));
  ASSERT_TRUE(CloseMenu());

  // Closed without saving, started again: kept, and its entry opens the folder.
  program.Close();
  StartPainted(program, sandbox);
  ASSERT_TRUE(ShowHotlistPopup());
  ASSERT_EQ(L"work", PopupEntries().substr(0, PopupEntries().find(L'|')));
  ASSERT_TRUE(ClickAt(Menus(), L"popup.0.point"));
  EXPECT_TRUE(WaitPanel([&](const State& s) { return s.Get(L"active.folder") == projects; }))
      << testsupport::Narrow(Panel().Get(L"active.folder").c_str());
}

// Opened from the menu bar, each editor takes the keys at once, without a click: the focus is on
// its first control (the menu tree, the hotlist's list), and Escape closes it.
TEST_F(EditorsScenario, TheMenuAndHotlistEditorsOpenWithTheFocusOnTheirFirstControl) {
  const struct {
    const wchar_t *entry, *item, *shownKey, *focusKey;
  } editors[] = {{L"Settings", L"Edit Main Menu", L"menu.ok", L"menu.treefocus"},
                 {L"Settings", L"Edit Popup Menu", L"menu.ok", L"menu.treefocus"},
                 {L"Tools", L"Edit folder hotlist", L"hotlist.ok", L"hotlist.listfocus"}};
  for (const auto& e : editors) {
    std::string name = testsupport::Narrow(e.item);
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(e.entry, e.item, e.shownKey)) << name;
    ASSERT_TRUE(program.WaitIdle()) << name;
    EXPECT_TRUE(Editors().Flag(e.focusKey)) << name;
    program.Keys({VK_ESCAPE});
    EXPECT_TRUE(Wait([&] { return !Editors().Has(e.shownKey); })) << name;
    ASSERT_EQ(program.Box(), nullptr) << name;
  }
}

TEST_F(EditorsScenario, ASiteMadeFromTheSiteBooksMenuListsTheServerAndIsKept) {
  FtpFixture server;
  ASSERT_TRUE(server.StartServing(L"e2e-editors-ftp", L"welcome.txt", "welcome")) << server.Error;
  ASSERT_NO_FATAL_FAILURE(RestartWithoutSaveOnExit("<Site Name=\"Ops\" Host=\"127.0.0.1\" Port=\"1\"></Site>"));
  ASSERT_TRUE(OpenSiteBook(L"Ops"));

  // The site's own menu: New Site opens the editor on a new site beside it, its name ready to be
  // typed over.
  ASSERT_TRUE(Focus(L"Ops"));
  RECT row = Panel().Rect(L"active.focusrect");
  program.RightClick((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_TRUE(Wait([&] { return !EntryKey(Menus(), L"popup.", L"New Site").empty(); }));
  ASSERT_TRUE(ClickAt(Menus(), EntryKey(Menus(), L"popup.", L"New Site")));
  ASSERT_TRUE(Wait([&] {
    State e = Editors();
    return e.Get(L"ftp.selected") == L"NewSite" && e.Flag(L"ftp.namefocus");
  }));
  Type("local");
  ASSERT_TRUE(TypeOver(L"ftp.host", "127.0.0.1"));
  ASSERT_TRUE(TypeOver(L"ftp.user", "korv"));
  ASSERT_TRUE(TypeOver(L"ftp.password", "secret"));
  ASSERT_TRUE(TypeOver(L"ftp.port", std::to_string(server.MainPort)));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.Box(), L"e2e-ftp-editor.png"));
  ASSERT_TRUE(ClickAt(Editors(), L"ftp.ok"));
  ASSERT_TRUE(Wait([&] { return !Editors().Has(L"ftp.ok"); }));

  // At once: the book lists it, and the file holds it with the password protected.
  ASSERT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"local"); }));
  std::string saved = ReadAll(sandbox.SettingsFile());
  size_t at = saved.find("<Site Name=\"local\"");
  ASSERT_NE(std::string::npos, at) << saved.substr(0, 2000);
  std::string site = saved.substr(at, saved.find('>', at) - at);
  std::string port = "Port=\"" + std::to_string(server.MainPort) + "\"";
  for (const std::string& part : {std::string("Host=\"127.0.0.1\""), std::string("UserName=\"korv\""),
                                  std::string("Password=\"*"), port})
    EXPECT_NE(std::string::npos, site.find(part)) << part << "\n" << site;
  EXPECT_EQ(std::string::npos, saved.find("secret"));

  // It opens on the server and lists its files.
  EXPECT_TRUE(EnterAndSee(L"local", L"welcome.txt"));
  EXPECT_TRUE(uidriver::Program::Screenshot(program.MainWindow(), L"e2e-ftp-site.png"));

  // Closed without saving, started again: kept, with its password.
  program.Close();
  StartPainted(program, sandbox);
  ASSERT_TRUE(OpenSiteBook(L"local"));
  EXPECT_TRUE(EnterAndSee(L"local", L"welcome.txt"));
}
