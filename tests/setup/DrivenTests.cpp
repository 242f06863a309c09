// The setup's test build as a real process, worked with real clicks and keys through the UI
// driver: the walk from the welcome page to the end, and Cancel answered through the closing
// question. The probe in that build signals paints and boxes and tells the wizard's state.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "InstallSafety.h"

#include "e2e/driver/ProbeWindows.h"
#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"
#include "support/StartProcess.h"

namespace {

std::wstring SetupExe() {
  std::wstring path = L"Z:";
  for (const char* c = KORV_SETUP_PROBE; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class SetupRun {
public:
  SetupRun() : folder(testsupport::FreshDir(L"setup-driven")) {}
  bool Start() {
    if (!program.StartProgram(SetupExe(), folder)) return false;
    if (program.WaitStart() != uidriver::StartOutcome::Painted) return false;
    window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(State().Get(L"hwnd"))));
    return program.BringToFront(window);
  }
  uidriver::State State() {
    program.WaitIdle();
    return program.SyncQuery();
  }
  // The state once the wizard's page is index: asked again through the program's loop, which also
  // answers while the installation page waits for its worker.
  uidriver::State WaitPage(int index) {
    DWORD start = GetTickCount();
    uidriver::State s = State();
    while (s.Int(L"page") != index && GetTickCount() - start < uidriver::Program::Patience && program.Running())
      s = program.SyncQuery();
    return s;
  }
  // The state once its key reads "1", asked again as WaitPage does.
  uidriver::State WaitFlag(const wchar_t* key) {
    DWORD start = GetTickCount();
    uidriver::State s = State();
    while (!s.Flag(key) && GetTickCount() - start < uidriver::Program::Patience && program.Running()) s = program.SyncQuery();
    return s;
  }
  // A real click on the centre of what the state names, with the wizard in front: a window of
  // another program started by the test may have come up over it.
  void Click(const wchar_t* key) {
    POINT p = Centre(State().Rect(key));
    program.BringToFront(window);
    program.Click(p.x, p.y);
  }
  // The control with the keyboard focus, as the probe names it.
  std::string Focus() {
    std::wstring f = State().Get(L"focus");
    return std::string(f.begin(), f.end());
  }
  // A chord of real keys, then the program idle again.
  void Keys(const std::vector<WORD>& chord) {
    program.Keys(chord);
    program.WaitIdle();
  }
  void Shoot(const std::wstring& name) {
    program.WaitIdle();
    uidriver::Program::Screenshot(window, name);
  }
  // For a failure's message: what the wizard's buttons allow and which window is in front.
  std::string Why() {
    uidriver::State s = State();
    wchar_t cls[64] = L"";
    HWND front = GetForegroundWindow();
    GetClassNameW(front, cls, 64);
    std::wstring text = L"page " + s.Get(L"page") + L", next enabled " + s.Get(L"next.enabled") + L", in front " +
                        (front == window ? std::wstring(L"the wizard") : std::wstring(cls)) + L", box " + BoxW();
    return std::string(text.begin(), text.end());
  }
  std::wstring BoxW() {
    HWND box = program.Box();
    return box ? uidriver::Program::BoxText(box) : L"(no box)";
  }
  // For a failure's message: the text of a box the wizard shows, if any.
  std::string Box() {
    std::wstring text = BoxW();
    return std::string(text.begin(), text.end());
  }

  std::wstring folder;
  uidriver::Program program;
  HWND window = nullptr;
};

// An event the probe's quick installation waits for after its first step, set at the latest when
// the test ends: a failed assertion never leaves the worker waiting.
class InstallHold {
public:
  InstallHold()
      : _name(L"korv-setup-hold-" + std::to_wstring(GetCurrentProcessId())),
        _event(CreateEventW(nullptr, TRUE, FALSE, _name.c_str())) {
    SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_HOLD", _name.c_str());
  }
  ~InstallHold() {
    Release();
    CloseHandle(_event);
  }
  // The variable goes once the program holding it has started: no later program inherits it.
  void Started() { SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_HOLD", nullptr); }
  void Release() { SetEvent(_event); }

private:
  std::wstring _name;
  HANDLE _event;
};

TEST(SetupDrivenTest, WalksFromTheWelcomeToTheEndWithClicksAndKeys) {
  SetupRun run;
  InstallHold hold;
  bool started = run.Start();
  hold.Started();
  ASSERT_TRUE(started);
  EXPECT_EQ(run.State().Int(L"page"), 0);
  run.Shoot(L"setup-driven-1-welcome.png");
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 1);
  EXPECT_FALSE(run.State().Flag(L"next.enabled"));
  run.Click(L"agree");
  EXPECT_TRUE(run.State().Flag(L"next.enabled"));
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 2);
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 3);
  // Typed at the end of the proposed Start Menu folder.
  run.Click(L"startmenu");
  run.program.Keys({VK_END});
  run.program.Keys({'2'});
  run.Shoot(L"setup-driven-4-startmenu.png");
  run.Click(L"next");
  ASSERT_EQ(run.State().Int(L"page"), 4);
  run.Click(L"next");
  uidriver::State summary = run.State();
  ASSERT_EQ(summary.Int(L"page"), 5);
  EXPECT_NE(summary.Get(L"summary").find(L"Start Menu folder:||\tKorvane2"), std::wstring::npos)
      << "the summary: " << std::string(summary.Get(L"summary").begin(), summary.Get(L"summary").end());
  EXPECT_TRUE(summary.Flag(L"install.shown"));
  run.Shoot(L"setup-driven-6-summary.png");
  run.Click(L"install");
  uidriver::State running = run.WaitPage(6);
  ASSERT_EQ(running.Int(L"page"), 6);
  EXPECT_EQ(running.Get(L"title"), L"Installing");
  EXPECT_FALSE(running.Flag(L"finished"));
  EXPECT_FALSE(running.Flag(L"close.enabled"));
  run.Shoot(L"setup-driven-7-installing.png");
  hold.Release();
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_EQ(end.Get(L"title"), L"Installation Complete");
  EXPECT_TRUE(end.Flag(L"finished"));
  EXPECT_FALSE(end.Flag(L"failed"));
  EXPECT_TRUE(end.Flag(L"close.enabled"));
  run.Shoot(L"setup-driven-8-complete.png");
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 0u) << "Close at the end asks nothing";
}

// The wizard from the keyboard alone, as any dialog: each page opens with its first control
// focused, Tab and Shift+Tab go round the page's controls and the buttons, Enter presses the
// focused button or else Next, Alt+N and Alt+B are Next and Back, and Escape is Cancel, whose
// question No leaves the wizard as it was and Yes ends.
TEST(SetupDrivenTest, TheWizardIsWorkedWithKeys) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  ASSERT_EQ(run.State().Int(L"page"), 0);
  EXPECT_EQ(run.Focus(), "next") << "the welcome page has no control of its own";
  run.Keys({VK_RETURN});
  ASSERT_EQ(run.State().Int(L"page"), 1) << run.Why();
  EXPECT_EQ(run.Focus().rfind("RichEdit20W:", 0), 0u) << run.Focus();
  EXPECT_EQ(run.State().Int(L"focus.top"), 0) << "the licence is shown from its start";
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "Button:I Agree");
  run.Keys({VK_SPACE});
  EXPECT_TRUE(run.State().Flag(L"next.enabled"));
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "back");
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "next");
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "cancel");
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus().rfind("RichEdit20W:", 0), 0u) << "round to the page's first control: " << run.Focus();
  run.Keys({VK_SHIFT, VK_TAB});
  EXPECT_EQ(run.Focus(), "cancel");
  run.Keys({VK_SHIFT, VK_TAB});
  run.Keys({VK_SHIFT, VK_TAB});
  EXPECT_EQ(run.Focus(), "back");
  // Escape asks; No keeps the page and its focus.
  run.Keys({VK_ESCAPE});
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
  EXPECT_EQ(run.BoxW(), L"The installation is not yet complete. Are you sure you want to exit?");
  ASSERT_TRUE(run.program.ClickChild(run.program.Box(), IDNO));
  run.program.WaitIdle();
  ASSERT_EQ(run.State().Int(L"page"), 1);
  run.program.BringToFront(run.window);
  // Enter on a focused Back goes back.
  run.Keys({VK_RETURN});
  ASSERT_EQ(run.State().Int(L"page"), 0) << run.Why();
  run.Keys({VK_MENU, 'N'});
  ASSERT_EQ(run.State().Int(L"page"), 1) << run.Why();
  run.Keys({VK_MENU, 'N'});
  ASSERT_EQ(run.State().Int(L"page"), 2) << run.Why();
  EXPECT_EQ(run.Focus().rfind("Edit:", 0), 0u) << "the folder's box first: " << run.Focus();
  run.Shoot(L"setup-driven-keys-folder.png");
  // The arrows move in the group of radio buttons; the one checked is the group's stop.
  run.Keys({VK_TAB});
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "Button:Averyone");
  run.Keys({VK_DOWN});
  EXPECT_EQ(run.Focus(), "Button:Just me");
  run.Keys({VK_SHIFT, VK_TAB});
  EXPECT_EQ(run.Focus(), "Button:Browse...") << "Just me is checked, so it is the stop Shift+Tab leaves";
  run.Keys({VK_TAB});
  EXPECT_EQ(run.Focus(), "Button:Just me");
  run.Keys({VK_SHIFT, VK_TAB});
  run.Keys({VK_SHIFT, VK_TAB});
  ASSERT_EQ(run.Focus().rfind("Edit:", 0), 0u) << run.Focus();
  // Enter in a text box is Next.
  run.Keys({VK_RETURN});
  ASSERT_EQ(run.State().Int(L"page"), 3) << run.Why();
  EXPECT_EQ(run.Focus(), "Edit:Korvane");
  run.Keys({VK_MENU, 'B'});
  ASSERT_EQ(run.State().Int(L"page"), 2) << run.Why();
  run.Keys({VK_ESCAPE});
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
  ASSERT_TRUE(run.program.ClickChild(run.program.Box(), IDYES));
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

// The shown menu windows ("#32768") of a process: a window menu opened by a stray key.
struct MenuSearch {
  DWORD pid;
  int count;
};

BOOL CALLBACK CountMenu(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<MenuSearch*>(p);
  DWORD owner = 0;
  wchar_t cls[16] = L"";
  GetWindowThreadProcessId(h, &owner);
  GetClassNameW(h, cls, 16);
  if (owner == s->pid && IsWindowVisible(h) && wcscmp(cls, L"#32768") == 0) ++s->count;
  return TRUE;
}

int MenusShown(DWORD pid) {
  MenuSearch search{pid, 0};
  EnumWindows(CountMenu, reinterpret_cast<LPARAM>(&search));
  return search.count;
}

// Whether the thread of window is in a menu's keyboard loop: a window menu the default handling
// armed, shown or not yet.
bool InMenuMode(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMENUMODE);
}

// From the welcome page to the Start Menu page's "Browse..." with keys alone: Enter, the licence
// agreed with Tab and Space, Enter, then Alt+N with Alt let go before the N, and Tab. The wizard
// takes the N; its window's default handling saw Alt go down and up and must not take that for a
// lone Alt, which arms the window menu.
void KeysToBrowse(SetupRun& run) {
  run.Keys({VK_RETURN});
  run.Keys({VK_TAB});
  run.Keys({VK_SPACE});
  run.Keys({VK_RETURN});
  ASSERT_EQ(run.State().Int(L"page"), 2) << run.Why();
  run.program.KeysRolled({VK_MENU, 'N'});
  run.program.WaitIdle();
  ASSERT_EQ(run.State().Int(L"page"), 3) << run.Why();
  EXPECT_FALSE(InMenuMode(run.window)) << "Alt let go before its letter armed the window menu";
  run.Keys({VK_TAB});
  ASSERT_EQ(run.Focus(), "Button:Browse...");
}

// Enter on the Start Menu page's "Browse...", reached with Tab, opens the folder browser and
// nothing else; Escape closes it and the focus is back on "Browse...", so Enter opens it again.
TEST(SetupDrivenTest, EnterOnBrowseOpensOnlyTheBrowserAndEscapeGivesTheFocusBack) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  KeysToBrowse(run);
  if (HasFatalFailure()) return;
  for (int round = 0; round < 2; ++round) {
    run.program.Keys({VK_RETURN});
    ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
    HWND browser = run.program.Box();
    ASSERT_NE(browser, nullptr);
    wchar_t caption[64] = L"";
    GetWindowTextW(browser, caption, 64);
    EXPECT_STREQ(caption, L"Browse For Folder");
    WaitForInputIdle(run.program.Process(), uidriver::Program::Patience);
    EXPECT_EQ(MenusShown(run.program.ProcessId()), 0) << "round " << round << ": a menu opened with the browser";
    if (round == 0) uidriver::Program::Screenshot(browser, L"setup-driven-4-browser.png");
    run.Keys({VK_ESCAPE});
    EXPECT_EQ(run.program.Box(), nullptr) << "round " << round;
    EXPECT_EQ(MenusShown(run.program.ProcessId()), 0) << "round " << round;
    ASSERT_EQ(run.Focus(), "Button:Browse...") << "round " << round;
    EXPECT_EQ(run.State().Int(L"page"), 3);
  }
  run.Keys({VK_ESCAPE});
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
  ASSERT_TRUE(run.program.ClickChild(run.program.Box(), IDYES));
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

// The Start Menu folder browser opens with the folder tree focused, and Tab goes from the name's
// box through the tree to OK and Cancel, the buttons last as in any dialog.
TEST(SetupDrivenTest, TheStartMenuBrowserOpensOnItsTreeAndTabReachesItsButtonsLast) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  KeysToBrowse(run);
  if (HasFatalFailure()) return;
  run.program.Keys({VK_RETURN});
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
  struct {
    std::vector<WORD> chord;
    const char* focus;
  } walk[] = {{{}, "SysTreeView32:"},          {{VK_TAB}, "Button:OK"},          {{VK_TAB}, "Button:Cancel"},
              {{VK_TAB}, "Edit:Korvane"},      {{VK_TAB}, "SysTreeView32:"},     {{VK_SHIFT, VK_TAB}, "Edit:Korvane"},
              {{VK_SHIFT, VK_TAB}, "Button:Cancel"}};
  int step = 0;
  for (const auto& s : walk) {
    if (!s.chord.empty()) run.Keys(s.chord);
    EXPECT_EQ(run.Focus(), s.focus) << "step " << step;
    ++step;
  }
  // Space on the focused Cancel closes the browser and leaves the name as it was.
  run.Keys({VK_SPACE});
  EXPECT_EQ(run.program.Box(), nullptr);
  EXPECT_EQ(run.Focus(), "Button:Browse...");
  run.Keys({VK_ESCAPE});
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box) << run.Why();
  ASSERT_TRUE(run.program.ClickChild(run.program.Box(), IDYES));
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

TEST(SetupDrivenTest, AFailedInstallationShowsItsErrorAndEndsWithExitCode1) {
  SetupRun run;
  SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_ERROR", L"Can't write file");
  bool started = run.Start();
  SetEnvironmentVariableW(L"KORV_PROBE_INSTALL_ERROR", nullptr);
  ASSERT_TRUE(started);
  run.Click(L"next");
  run.Click(L"agree");
  for (int page = 1; page < 5; ++page) {
    ASSERT_EQ(run.WaitPage(page).Int(L"page"), page);
    run.Click(L"next");
  }
  ASSERT_EQ(run.WaitPage(5).Int(L"page"), 5);
  run.Click(L"install");
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
  HWND box = run.program.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(uidriver::Program::BoxText(box), L"Can't write file");
  ASSERT_TRUE(run.program.ClickChild(box, IDOK));
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_TRUE(end.Flag(L"failed"));
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 1u);
}

TEST(SetupDrivenTest, CancelAsksAndYesEndsTheSetup) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
  run.Click(L"cancel");
  ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
  HWND box = run.program.Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(uidriver::Program::BoxText(box), L"The installation is not yet complete. Are you sure you want to exit?");
  uidriver::Program::Screenshot(box, L"setup-driven-close-question.png");
  ASSERT_TRUE(run.program.ClickChild(box, IDYES));
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

#ifdef KORV_CARRIED_FILES
// A program of the prefix run to its end; what it wrote to its standard output.
std::string Output(std::wstring line) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return std::string();
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = write;
  PROCESS_INFORMATION pi{};
  BOOL made = testsupport::StartProcess(nullptr, &line[0], TRUE, CREATE_NO_WINDOW, nullptr, &si, &pi);
  CloseHandle(write);
  std::string out;
  if (made) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0) out.append(buffer, got);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(read);
  return out;
}

std::wstring Folder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return path;
}

std::wstring RegText(const wchar_t* name) {
  wchar_t text[1024] = L"";
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane", name,
                   RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return L"<none>";
  return text;
}

// What a shortcut starts, as the shell reads it: the target, its arguments and working folder.
struct LinkCommand {
  std::wstring path, arguments, folder;
};

LinkCommand ResolveLink(const std::wstring& link) {
  LinkCommand command;
  IShellLinkW* shell = nullptr;
  if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, reinterpret_cast<void**>(&shell)) != S_OK)
    return command;
  IPersistFile* file = nullptr;
  if (shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) == S_OK) {
    if (file->Load(link.c_str(), STGM_READ) == S_OK && shell->Resolve(nullptr, SLR_NO_UI | SLR_NOUPDATE) == S_OK) {
      wchar_t text[MAX_PATH] = L"";
      if (shell->GetPath(text, MAX_PATH, nullptr, 0) == S_OK) command.path = text;
      text[0] = 0;
      shell->GetArguments(text, MAX_PATH);
      command.arguments = text;
      text[0] = 0;
      shell->GetWorkingDirectory(text, MAX_PATH);
      command.folder = text;
    }
    file->Release();
  }
  shell->Release();
  return command;
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// Takes this thread's messages while waiting: a program that sends to every window waits for them.
void PumpAWhile(HANDLE process) {
  MsgWaitForMultipleObjects(1, &process, FALSE, 20, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The message box of a program without a probe, once the system lists it; null only once the
// program has ended or the patience is spent. The box found is the one returned: a box just
// answered is still listed for a moment, and a second look may find it gone before the next shows.
HWND WaitBox(uidriver::Program& program) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND box = program.Box()) return box;
    if (!program.Running() || GetTickCount() - start >= uidriver::Program::Patience) return nullptr;
    PumpAWhile(program.Process());
  }
}

// The next box whose text differs from previous: a box may take the handle of the one before it.
HWND NextBox(uidriver::Program& program, const std::wstring& previous, std::wstring& text) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < uidriver::Program::Patience) {
    HWND box = WaitBox(program);
    if (!box) return nullptr;
    text = uidriver::Program::BoxText(box);
    if (!text.empty() && text != previous) return box;
    PumpAWhile(program.Process());
  }
  return nullptr;
}

// The main window of a program without a probe, once it is shown, the program waits for input
// and nothing in the window is left to paint; null when it ends or shows a box first.
HWND WaitPainted(uidriver::Program& program) {
  DWORD start = GetTickCount();
  while (program.Running() && !program.Box() && GetTickCount() - start < uidriver::Program::Patience) {
    HWND window = program.MainWindow();
    if (window && WaitForInputIdle(program.Process(), 0) == 0 && uidriver::WindowTreePainted(window)) return window;
    PumpAWhile(program.Process());
  }
  return nullptr;
}

// A box of a program without a probe, once that program waits for input with nothing to paint.
void Shoot(uidriver::Program& program, HWND box, const wchar_t* name) {
  WaitForInputIdle(program.Process(), uidriver::Program::Patience);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  WaitForInputIdle(program.Process(), uidriver::Program::Patience);
  uidriver::Program::Screenshot(box, name);
}

const wchar_t UninstallKey[] = L"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane";

// Where the real installation goes and what it makes besides its folder.
struct Places {
  std::wstring dest, programs = Folder(CSIDL_COMMON_PROGRAMS), desktop = Folder(CSIDL_COMMON_DESKTOPDIRECTORY),
                     quickLaunch = Folder(CSIDL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Quick Launch";
  std::wstring Group() const { return programs + L"\\Korvane"; }
  std::vector<std::wstring> Links() const {
    return {Group() + L"\\Korvane.lnk", Group() + L"\\Uninstall.lnk", desktop + L"\\Korvane.lnk", quickLaunch + L"\\Korvane.lnk"};
  }

  // What a run stopped by a failure may have left of an installation besides its folder: the next
  // one would otherwise find the Start Menu folder there and leave it when removed.
  void ClearEarlier() const {
    for (const std::wstring& link : Links()) DeleteFileW(link.c_str());
    RemoveDirectoryW(Group().c_str());
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane");
  }

  // The setup's items by name: the folder's files (the main program's settings aside, which it
  // writes as it likes), the shortcuts and the uninstall entry's values.
  std::map<std::wstring, std::string> Installed() const {
    std::map<std::wstring, std::string> items;
    for (auto& e : setuptest::Snapshot(dest))
      if (e.first.rfind(dest + L"\\Settings", 0) != 0) items.insert(e);
    for (const std::wstring& link : Links()) items[link] = setuptest::FileHash(link);
    for (const wchar_t* value : {L"DisplayName", L"UninstallString", L"StartMenuFolder", L"InstallationFolder",
                                 L"DesktopShortcut", L"QuickLaunchShortcut"}) {
      std::wstring text = RegText(value);
      items[value] = std::string(text.begin(), text.end());
    }
    return items;
  }
};

// An installation of a test, taken away before it and again when it ends, however it ends: the
// next wizard would otherwise find the folder and ask about it before going on.
class Leftovers {
public:
  explicit Leftovers(const Places& places) : _places(places) { Clear(); }
  ~Leftovers() { Clear(); }

private:
  void Clear() const {
    _places.ClearEarlier();
    testsupport::RemoveTree(_places.dest);
  }
  const Places& _places;
};

// The real installation's walk: the wizard started, dest typed on the folder page (over an
// installation there, the question answered Yes), the other pages as proposed (every shortcut),
// and Install pressed.
void WalkToInstall(SetupRun& run, const std::wstring& dest, bool over = false) {
  SetEnvironmentVariableW(L"KORV_PROBE_REAL_INSTALL", L"1");
  bool started = run.Start();
  SetEnvironmentVariableW(L"KORV_PROBE_REAL_INSTALL", nullptr);
  ASSERT_TRUE(started);
  run.Click(L"next");
  ASSERT_EQ(run.WaitPage(1).Int(L"page"), 1) << run.Why();
  run.Click(L"agree");
  run.Click(L"next");
  ASSERT_EQ(run.WaitPage(2).Int(L"page"), 2) << run.Why();
  run.Click(L"folder");
  run.program.Keys({VK_HOME});
  run.program.Keys({VK_SHIFT, VK_END});
  run.program.Type(dest);
  for (int page = 2; page < 5; ++page) {
    ASSERT_EQ(run.WaitPage(page).Int(L"page"), page) << run.Why();
    run.Click(L"next");
    if (page == 2 && over) {
      ASSERT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
      HWND box = run.program.Box();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(uidriver::Program::BoxText(box), L"\"" + dest + L"\" already exists and is not empty. Install into it anyway?");
      ASSERT_TRUE(run.program.ClickChild(box, IDYES));
    }
  }
  ASSERT_EQ(run.WaitPage(5).Int(L"page"), 5) << run.Box();
  run.Click(L"install");
}

// A walk that ends on the completed page; Close ends the setup with 0.
void InstallInto(const std::wstring& dest, const wchar_t* shot) {
  SetupRun run;
  WalkToInstall(run, dest);
  if (::testing::Test::HasFatalFailure()) return;
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_TRUE(end.Flag(L"finished"));
  EXPECT_FALSE(end.Flag(L"failed"));
  if (shot) run.Shoot(shot);
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 0u);
}

// A box of a program without a probe answered by a click, once the box is ready for input and in
// front: a click sent while it is still being set up may reach another window.
bool Answer(uidriver::Program& program, HWND box, int id) {
  WaitForInputIdle(program.Process(), uidriver::Program::Patience);
  return program.BringToFront(box) && program.ClickChild(box, id);
}

// The installation's uninstaller, started as Windows' list starts it, showing one box with this
// text, answered and shot; it then ends with exitCode.
void UninstallWithOneBox(const std::wstring& dest, const std::wstring& text, int answer, const wchar_t* shot, DWORD exitCode) {
  uidriver::Program uninstall;
  ASSERT_TRUE(uninstall.StartProgram(dest + L"\\uninstall.exe", dest));
  HWND box = WaitBox(uninstall);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(uidriver::Program::BoxText(box), text);
  Shoot(uninstall, box, shot);
  ASSERT_TRUE(Answer(uninstall, box, answer));
  EXPECT_EQ(uninstall.WaitExit(), exitCode);
}

// The installation's uninstaller asked Yes: it says the product is removed (that box shot when
// shot names a file), and ends with 0.
void UninstallCompletely(const std::wstring& dest, const wchar_t* shot) {
  uidriver::Program uninstall;
  ASSERT_TRUE(uninstall.StartProgram(dest + L"\\uninstall.exe", dest));
  HWND question = WaitBox(uninstall);
  ASSERT_NE(question, nullptr);
  std::wstring text;
  ASSERT_TRUE(Answer(uninstall, question, IDYES));
  HWND closing = NextBox(uninstall, uidriver::Program::BoxText(question), text);
  ASSERT_NE(closing, nullptr) << "exit code " << uninstall.WaitExit();
  EXPECT_EQ(text.find(L"Korvane has been successully removed from your computer."), 0u) << std::string(text.begin(), text.end());
  if (shot) Shoot(uninstall, closing, shot);
  ASSERT_TRUE(Answer(uninstall, closing, IDOK));
  EXPECT_EQ(uninstall.WaitExit(), 0u);
}

void CheckSafe(const Places& places) {
  for (const std::wstring& f : {places.dest, places.programs, places.desktop, places.quickLaunch}) {
    std::string why;
    ASSERT_TRUE(setuptest::IsSafeFolder(f, why)) << why;
  }
}

TEST(SetupDrivenTest, InstallsForRealRunsFromItsShortcutAndTheUninstallerRemovesIt) {
  Places places;
  places.dest = testsupport::FreshDir(L"setup-driven-real") + L"\\Korvane";
  const std::wstring& dest = places.dest;
  SHCreateDirectoryExW(nullptr, places.quickLaunch.c_str(), nullptr);
  CheckSafe(places);
  if (HasFatalFailure()) return;
  Leftovers leftovers(places);
  setuptest::Sentinels sentinels;
  CoInitialize(nullptr);
  InstallInto(dest, L"setup-driven-8-installed.png");
  if (HasFatalFailure()) return;

  // The carried files are the build's outputs, byte for byte.
  std::stringstream parts(KORV_CARRIED_FILES);
  std::string part;
  const wchar_t* names[] = {L"korvx.exe", L"resctrl.dll", L"resgui.dll", L"unrar.dll", L"korvx.chm", L"License.txt", L"uninstall.exe"};
  for (const wchar_t* name : names) {
    ASSERT_TRUE(static_cast<bool>(std::getline(parts, part, '|')));
    std::wstring built = L"Z:";
    for (char c : part) built += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    EXPECT_EQ(setuptest::FileHash(dest + L"\\" + name), setuptest::FileHash(built)) << std::string(part);
  }
  std::wstring group = RegText(L"StartMenuFolder");
  EXPECT_TRUE(SamePath(group, places.Group()));
  EXPECT_EQ(RegText(L"UninstallString"), L"\"" + dest + L"\\uninstall.exe\"");
  EXPECT_EQ(RegText(L"InstallationFolder"), dest);
  std::string query = Output(std::wstring(L"reg query \"") + UninstallKey + L"\" /v DisplayName");
  EXPECT_NE(query.find("REG_SZ"), std::string::npos) << query;
  std::string listed = Output(L"uninstaller --list");
  EXPECT_NE(listed.find("Korvane"), std::string::npos) << listed;
  EXPECT_TRUE(SamePath(ResolveLink(group + L"\\Uninstall.lnk").path, dest + L"\\uninstall.exe"));
  for (const std::wstring& link : {group + L"\\Korvane.lnk", places.desktop + L"\\Korvane.lnk", places.quickLaunch + L"\\Korvane.lnk"}) {
    LinkCommand command = ResolveLink(link);
    EXPECT_TRUE(SamePath(command.path, dest + L"\\korvx.exe")) << std::string(link.begin(), link.end());
    EXPECT_TRUE(SamePath(command.folder, dest));
    EXPECT_EQ(command.arguments, L"");
  }

  // The installed file manager, started as the shell starts its Start Menu shortcut, shows its
  // window painted and stays running for what follows.
  LinkCommand fromMenu = ResolveLink(group + L"\\Korvane.lnk");
  uidriver::Program korvx;
  ASSERT_TRUE(korvx.StartProgram(fromMenu.path, fromMenu.folder));
  HWND mainWindow = WaitPainted(korvx);
  if (!mainWindow) {
    std::wstring box = korvx.Box() ? uidriver::Program::BoxText(korvx.Box()) : L"(none)";
    FAIL() << "no painted window; running " << korvx.Running() << ", box " << std::string(box.begin(), box.end());
  }
  uidriver::Program::Screenshot(mainWindow, L"setup-driven-korvx-installed.png");
  auto installed = places.Installed();

  // A second installation into the folder while it runs: the setup's error, nothing changed.
  {
    SetupRun again;
    WalkToInstall(again, dest, true);
    if (HasFatalFailure()) return;
    ASSERT_EQ(again.program.WaitBoxShown(), uidriver::StartOutcome::Box);
    HWND box = again.program.Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(uidriver::Program::BoxText(box), L"Installation error! Please close all other applications and try again.");
    Shoot(again.program, box, L"setup-driven-7-error.png");
    ASSERT_TRUE(Answer(again.program, box, IDOK));
    uidriver::State end = again.WaitPage(7);
    ASSERT_EQ(end.Int(L"page"), 7);
    EXPECT_TRUE(end.Flag(L"failed"));
    again.Shoot(L"setup-driven-8-failed.png");
    again.Click(L"close");
    EXPECT_EQ(again.program.WaitExit(), 1u);
  }
  EXPECT_EQ(places.Installed(), installed);

  // The uninstaller refuses while it runs.
  UninstallWithOneBox(dest, L"Korvane is running. Please close application.", IDOK, L"uninstall-0-running.png", 1);
  if (HasFatalFailure()) return;
  EXPECT_EQ(places.Installed(), installed);
  EXPECT_EQ(korvx.Close(), 0u);

  // Closed, it can be removed: No keeps everything; Yes with a file held open removes the rest and
  // names that file.
  UninstallWithOneBox(dest, L"Are you sure you want to completely remove Korvane and all of its components?", IDNO,
                      L"uninstall-1-question.png", 0);
  if (HasFatalFailure()) return;
  EXPECT_EQ(places.Installed(), installed);
  std::wstring held = dest + L"\\License.txt";
  HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  {
    uidriver::Program uninstall;
    bool started = uninstall.StartProgram(dest + L"\\uninstall.exe", dest);
    HWND question = started ? WaitBox(uninstall) : nullptr;
    std::wstring text;
    HWND failure = nullptr;
    std::wstring asked = question ? uidriver::Program::BoxText(question) : L"(none)";
    if (question && Answer(uninstall, question, IDYES)) failure = NextBox(uninstall, asked, text);
    if (failure) {
      Shoot(uninstall, failure, L"uninstall-3-failed.png");
      Answer(uninstall, failure, IDOK);
    }
    DWORD code = uninstall.WaitExit();
    CloseHandle(holder);
    ASSERT_NE(failure, nullptr) << "asked: " << std::string(asked.begin(), asked.end()) << "; exit code " << code;
    EXPECT_EQ(text, L"Korvane could not be removed completely. These items remain:\r\n" + held);
    EXPECT_EQ(code, 1u);
  }
  // The record now names what is left, and the entry stays for the next run.
  std::map<std::wstring, std::string> left = setuptest::Snapshot(dest);
  EXPECT_EQ(left.size(), 3u);
  EXPECT_EQ(left.count(dest + L"\\uninstall.exe"), 1u);
  EXPECT_EQ(left.count(dest + L"\\install.log"), 1u);
  EXPECT_EQ(left.count(held), 1u);
  for (const std::wstring& gone : {places.desktop + L"\\Korvane.lnk", places.quickLaunch + L"\\Korvane.lnk", group})
    EXPECT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES) << std::string(gone.begin(), gone.end());
  EXPECT_EQ(RegText(L"DisplayName"), L"Korvane");

  // Run again with the file free, it removes the rest and says so.
  UninstallCompletely(dest, nullptr);
  if (HasFatalFailure()) return;
  left = setuptest::Snapshot(dest);
  EXPECT_EQ(left.size(), 1u);
  EXPECT_EQ(left.count(dest + L"\\uninstall.exe"), 1u);
  EXPECT_EQ(RegText(L"DisplayName"), L"<none>");
  EXPECT_EQ(sentinels.Changes(), "");
  CoUninitialize();
}

// The places of a real installation into a fresh sandbox folder of that name, checked safe.
Places PlacesBelow(const wchar_t* name) {
  Places places;
  places.dest = testsupport::FreshDir(name) + L"\\Korvane";
  SHCreateDirectoryExW(nullptr, places.quickLaunch.c_str(), nullptr);
  CheckSafe(places);
  return places;
}

// The uninstall entry of an earlier installation somewhere else, with a subkey of its own: what a
// cancelled run must put back as it was.
const wchar_t EntryPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane";

void WriteOldEntry() {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(EntryPath) + L"\\Extra").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  RegSetValueExW(key, L"Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"yes"), 8);
  RegCloseKey(key);
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, EntryPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  const wchar_t old[] = L"S:\\elsewhere\\Korvane";
  RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"Korvane"), 16);
  RegSetValueExW(key, L"InstallationFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), sizeof(old));
  RegCloseKey(key);
}

// The entry's values and subkeys, by their paths below it.
void EntryTree(const std::wstring& path, const std::wstring& prefix, std::map<std::wstring, std::wstring>& tree) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256], data[1024] = L"";
    DWORD nameLength = 256, size = sizeof(data) - sizeof(wchar_t), type = 0;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) break;
    tree[prefix + name] = std::to_wstring(type) + L":" + data;
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    tree[prefix + name + L"\\"] = L"key";
    EntryTree(path + L"\\" + name, prefix + name + L"\\", tree);
  }
  RegCloseKey(key);
}
std::map<std::wstring, std::wstring> EntryTree() {
  std::map<std::wstring, std::wstring> tree;
  EntryTree(EntryPath, L"", tree);
  return tree;
}

// The real installation walked to its end and held there (before or after its last step, as the
// probe is told); then Alt+F4 and the closing question, with the worker let go while the
// question is open. The question's box, null after a failure.
HWND CloseDuringTheInstallation(SetupRun& run, InstallHold& hold, const Places& places, const wchar_t* holdAt) {
  SetEnvironmentVariableW(L"KORV_PROBE_HOLD_AT", holdAt);
  WalkToInstall(run, places.dest);
  hold.Started();
  SetEnvironmentVariableW(L"KORV_PROBE_HOLD_AT", nullptr);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  uidriver::State held = run.WaitFlag(L"worker.held");
  EXPECT_TRUE(held.Flag(L"worker.held")) << run.Why();
  // Everything of the new installation is there by now: files, links and the new entry.
  EXPECT_NE(setuptest::FileHash(places.dest + L"\\korvx.exe"), "missing");
  EXPECT_NE(setuptest::FileHash(places.desktop + L"\\Korvane.lnk"), "missing");
  EXPECT_EQ(RegText(L"InstallationFolder"), places.dest);
  run.program.BringToFront(run.window);
  run.program.Keys({VK_MENU, VK_F4});
  EXPECT_EQ(run.program.WaitBoxShown(), uidriver::StartOutcome::Box);
  HWND box = run.program.Box();
  EXPECT_NE(box, nullptr);
  if (!box) return nullptr;
  EXPECT_EQ(uidriver::Program::BoxText(box), L"The installation is not yet complete. Are you sure you want to exit?");
  hold.Release();
  return box;
}

// Yes while the worker runs: it holds still at its next stop while the question is open (no step
// is taken behind the user's back), then takes back everything it made and puts the old entry back.
TEST(SetupDrivenTest, YesWhileInstallingPutsEverythingBack) {
  Places places = PlacesBelow(L"setup-driven-cancel");
  if (HasFatalFailure()) return;
  Leftovers leftovers(places);
  setuptest::Sentinels sentinels;
  WriteOldEntry();
  auto oldEntry = EntryTree();
  ASSERT_EQ(oldEntry.size(), 4u);
  SetupRun run;
  InstallHold hold;
  HWND box = CloseDuringTheInstallation(run, hold, places, L"commit");
  if (HasFatalFailure() || !box) return;
  uidriver::State parked = run.WaitFlag(L"worker.parked");
  EXPECT_TRUE(parked.Flag(L"worker.parked")) << "the worker went on behind the question";
  EXPECT_FALSE(parked.Flag(L"worker.done"));
  Shoot(run.program, box, L"setup-driven-7-cancel-question.png");
  ASSERT_TRUE(Answer(run.program, box, IDYES));
  EXPECT_EQ(run.program.WaitExit(), 1u);
  EXPECT_EQ(GetFileAttributesW(places.dest.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(places.Group().c_str()), INVALID_FILE_ATTRIBUTES);
  for (const std::wstring& link : places.Links())
    EXPECT_EQ(GetFileAttributesW(link.c_str()), INVALID_FILE_ATTRIBUTES) << std::string(link.begin(), link.end());
  EXPECT_EQ(EntryTree(), oldEntry);
  EXPECT_EQ(sentinels.Changes(), "");
}

// Yes to a question that came after the last step changes nothing: the wizard ends as after any
// installation, and Close ends it with 0.
TEST(SetupDrivenTest, YesAfterTheLastStepChangesNothing) {
  Places places = PlacesBelow(L"setup-driven-late");
  if (HasFatalFailure()) return;
  Leftovers leftovers(places);
  setuptest::Sentinels sentinels;
  SetupRun run;
  InstallHold hold;
  HWND box = CloseDuringTheInstallation(run, hold, places, L"committed");
  if (HasFatalFailure() || !box) return;
  EXPECT_TRUE(run.WaitFlag(L"worker.done").Flag(L"worker.done"));
  auto installed = places.Installed();
  ASSERT_TRUE(Answer(run.program, box, IDYES));
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7) << run.Why();
  EXPECT_TRUE(end.Flag(L"finished"));
  EXPECT_FALSE(end.Flag(L"failed"));
  EXPECT_EQ(places.Installed(), installed);
  EXPECT_EQ(RegText(L"InstallationFolder"), places.dest);
  run.Shoot(L"setup-driven-8-late-cancel.png");
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 0u);
  EXPECT_EQ(sentinels.Changes(), "");
}

// Into the prefix's own C:\Program Files, whose blank the quoted "UninstallString" keeps whole;
// the main program's settings then live in the application data folder.
TEST(SetupDrivenTest, InstallsIntoProgramFilesAndTheUninstallerRemovesIt) {
  Places places;
  places.dest = Folder(CSIDL_PROGRAM_FILES) + L"\\Korvane";
  const std::wstring& dest = places.dest;
  ASSERT_EQ(dest.rfind(L"C:\\", 0), 0u) << "not the prefix's drive";
  CheckSafe(places);
  if (HasFatalFailure()) return;
  Leftovers leftovers(places);
  setuptest::Sentinels sentinels;
  CoInitialize(nullptr);
  InstallInto(dest, nullptr);
  if (HasFatalFailure()) return;
  EXPECT_EQ(RegText(L"UninstallString"), L"\"" + dest + L"\\uninstall.exe\"");
  EXPECT_EQ(RegText(L"InstallationFolder"), dest);
  EXPECT_TRUE(SamePath(ResolveLink(places.desktop + L"\\Korvane.lnk").path, dest + L"\\korvx.exe"));
  EXPECT_NE(setuptest::FileHash(dest + L"\\korvx.exe"), "missing");
  UninstallCompletely(dest, L"uninstall-2-removed.png");
  if (HasFatalFailure()) return;
  auto left = setuptest::Snapshot(dest);
  EXPECT_EQ(left.size(), 1u);
  EXPECT_EQ(left.count(dest + L"\\uninstall.exe"), 1u);
  EXPECT_EQ(GetFileAttributesW(places.Group().c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(RegText(L"DisplayName"), L"<none>");
  DeleteFileW((dest + L"\\uninstall.exe").c_str());
  RemoveDirectoryW(dest.c_str());
  EXPECT_EQ(sentinels.Changes(), "");
  CoUninitialize();
}
#endif

}  // namespace
