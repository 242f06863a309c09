// The setup's test build as a real process, worked with real clicks and keys through the UI
// driver: the walk from the welcome page to the end, and Cancel answered through the closing
// question. The probe in that build signals paints and boxes and tells the wizard's state.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <sstream>

#include "InstallSafety.h"

#include "e2e/driver/UiDriver.h"
#include "support/Sandbox.h"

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
  // A real click on the centre of what the state names.
  void Click(const wchar_t* key) {
    POINT p = Centre(State().Rect(key));
    program.Click(p.x, p.y);
  }
  void Shoot(const std::wstring& name) {
    program.WaitIdle();
    uidriver::Program::Screenshot(window, name);
  }

  std::wstring folder;
  uidriver::Program program;
  HWND window = nullptr;
};

TEST(SetupDrivenTest, WalksFromTheWelcomeToTheEndWithClicksAndKeys) {
  SetupRun run;
  ASSERT_TRUE(run.Start());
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
  BOOL made = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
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

std::wstring LinkTarget(const std::wstring& link) {
  IShellLinkW* shell = nullptr;
  if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, reinterpret_cast<void**>(&shell)) != S_OK)
    return L"";
  IPersistFile* file = nullptr;
  wchar_t path[MAX_PATH] = L"";
  if (shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) == S_OK) {
    if (file->Load(link.c_str(), STGM_READ) == S_OK) shell->GetPath(path, MAX_PATH, nullptr, 0);
    file->Release();
  }
  shell->Release();
  return path;
}

// The message box of a program without a probe, once the system lists it.
HWND WaitBox(uidriver::Program& program) {
  DWORD start = GetTickCount();
  HANDLE process = program.Process();
  // This thread's messages are taken meanwhile: a program that sends to every window waits for it.
  while (!program.Box() && program.Running() && GetTickCount() - start < uidriver::Program::Patience) {
    MsgWaitForMultipleObjects(1, &process, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return program.Box();
}

// A box of a program without a probe, once that program waits for input with nothing to paint.
void Shoot(uidriver::Program& program, HWND box, const wchar_t* name) {
  WaitForInputIdle(program.Process(), uidriver::Program::Patience);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  WaitForInputIdle(program.Process(), uidriver::Program::Patience);
  uidriver::Program::Screenshot(box, name);
}

TEST(SetupDrivenTest, InstallsForRealAndTheUninstallerRemovesIt) {
  SetupRun run;
  std::wstring dest = run.folder + L"\\Korvane";
  std::wstring programs = Folder(CSIDL_COMMON_PROGRAMS), desktop = Folder(CSIDL_COMMON_DESKTOPDIRECTORY);
  std::wstring quickLaunch = Folder(CSIDL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Quick Launch";
  SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
  for (const std::wstring& f : {run.folder, programs, desktop, quickLaunch}) {
    std::string why;
    ASSERT_TRUE(setuptest::IsSafeFolder(f, why)) << why;
  }
  setuptest::Sentinels sentinels;
  CoInitialize(nullptr);
  SetEnvironmentVariableW(L"KORV_PROBE_REAL_INSTALL", L"1");
  bool started = run.Start();
  SetEnvironmentVariableW(L"KORV_PROBE_REAL_INSTALL", nullptr);
  ASSERT_TRUE(started);
  run.Click(L"next");
  run.Click(L"agree");
  run.Click(L"next");
  ASSERT_EQ(run.WaitPage(2).Int(L"page"), 2);
  run.Click(L"folder");
  run.program.Keys({VK_HOME});
  run.program.Keys({VK_SHIFT, VK_END});
  run.program.Type(dest);
  for (int page = 2; page < 5; ++page) {
    ASSERT_EQ(run.WaitPage(page).Int(L"page"), page);
    run.Click(L"next");
  }
  ASSERT_EQ(run.WaitPage(5).Int(L"page"), 5);
  run.Click(L"install");
  uidriver::State end = run.WaitPage(7);
  ASSERT_EQ(end.Int(L"page"), 7);
  EXPECT_TRUE(end.Flag(L"finished"));
  EXPECT_FALSE(end.Flag(L"failed"));
  run.Shoot(L"setup-driven-8-installed.png");
  run.Click(L"close");
  EXPECT_EQ(run.program.WaitExit(), 0u);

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
  EXPECT_EQ(group.rfind(programs + L"\\", 0), 0u);
  EXPECT_EQ(RegText(L"UninstallString"), L"\"" + dest + L"\\uninstall.exe\"");
  EXPECT_EQ(RegText(L"InstallationFolder"), dest);
  std::string query = Output(L"reg query \"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane\" /v DisplayName");
  EXPECT_NE(query.find("REG_SZ"), std::string::npos) << query;
  std::string listed = Output(L"uninstaller --list");
  EXPECT_NE(listed.find("Korvane"), std::string::npos) << listed;
  EXPECT_EQ(_wcsicmp(LinkTarget(group + L"\\Korvane.lnk").c_str(), (dest + L"\\korvx.exe").c_str()), 0);
  EXPECT_EQ(_wcsicmp(LinkTarget(group + L"\\Uninstall.lnk").c_str(), (dest + L"\\uninstall.exe").c_str()), 0);
  EXPECT_EQ(_wcsicmp(LinkTarget(desktop + L"\\Korvane.lnk").c_str(), (dest + L"\\korvx.exe").c_str()), 0);
  EXPECT_EQ(_wcsicmp(LinkTarget(quickLaunch + L"\\Korvane.lnk").c_str(), (dest + L"\\korvx.exe").c_str()), 0);

  // The uninstaller, started from the installation folder: No keeps everything, Yes removes it.
  const wchar_t* answers[] = {L"no", L"yes"};
  for (const wchar_t* answer : answers) {
    SCOPED_TRACE(std::string(answer, answer + wcslen(answer)));
    bool yes = answer[0] == L'y';
    uidriver::Program uninstall;
    ASSERT_TRUE(uninstall.StartProgram(dest + L"\\uninstall.exe", dest));
    HWND question = WaitBox(uninstall);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(uidriver::Program::BoxText(question), L"Are you sure you want to completely remove Korvane and all of its components?");
    if (!yes) Shoot(uninstall, question, L"uninstall-1-question.png");
    ASSERT_TRUE(uninstall.ClickChild(question, yes ? IDYES : IDNO));
    if (yes) {
      // The next box may take the question's handle: it is told by its text.
      DWORD start = GetTickCount();
      HWND closing = nullptr;
      std::wstring text;
      while (GetTickCount() - start < uidriver::Program::Patience) {
        closing = WaitBox(uninstall);
        if (!closing) break;
        text = uidriver::Program::BoxText(closing);
        if (!text.empty() && text.find(L"Are you sure") != 0) break;
      }
      ASSERT_NE(closing, nullptr);
      EXPECT_EQ(text.find(L"Korvane has been successully removed from your computer."), 0u) << std::string(text.begin(), text.end());
      Shoot(uninstall, closing, L"uninstall-2-removed.png");
      ASSERT_TRUE(uninstall.ClickChild(closing, IDNO));
    }
    EXPECT_EQ(uninstall.WaitExit(), 0u);
    EXPECT_EQ(GetFileAttributesW((dest + L"\\korvx.exe").c_str()) == INVALID_FILE_ATTRIBUTES, yes);
    EXPECT_EQ(GetFileAttributesW((desktop + L"\\Korvane.lnk").c_str()) == INVALID_FILE_ATTRIBUTES, yes);
    EXPECT_EQ(GetFileAttributesW(group.c_str()) == INVALID_FILE_ATTRIBUTES, yes);
    EXPECT_EQ(RegText(L"DisplayName") == L"<none>", yes);
  }
  auto left = setuptest::Snapshot(dest);
  EXPECT_EQ(left.size(), 1u);
  EXPECT_EQ(left.count(dest + L"\\uninstall.exe"), 1u);
  EXPECT_EQ(sentinels.Changes(), "");
  CoUninitialize();
}
#endif

}  // namespace
