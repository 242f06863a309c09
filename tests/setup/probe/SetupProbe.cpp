// The probe of the setup's test build, the one file that build adds to the program's sources. It
// signals the named events the UI driver gives through the environment: one when the wizard's
// window is shown with nothing left to paint, one when a dialog box shows; and it answers the
// driver's "state" and "sync" over WM_COPYDATA as the main program's probe does, with the wizard's
// page, title and buttons. It puts a body of three quick steps in place of the installation (failing
// with the text of KORV_PROBE_INSTALL_ERROR when that is set, and after its first step waiting for
// the event KORV_PROBE_INSTALL_HOLD names, so that the driver sees the page while it runs), and
// with KORV_PROBE_EXIT_AFTER_PAINT set it closes the window after the first paint (the start
// benchmark). With KORV_PROBE_REAL_INSTALL set it keeps the real installation, whose carried
// files this build links in; KORV_PROBE_HOLD_AT ("commit" or "committed") then holds its worker
// on the hold event just before or just after its last step. It sets itself up before wWinMain runs.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "setup/InstallInfo.h"
#include "setup/InstallerForm.h"
#include "setup/StepConfirmInstall.h"
#include "setup/StepDestFolder.h"
#include "setup/StepInstall.h"
#include "setup/StepLicense.h"
#include "setup/StepStartMenu.h"
#include "tests/e2e/driver/ProbeWindows.h"

namespace {

const UINT_PTR LookTimer = 1;
const UINT WM_SYNC = WM_APP + 2;
const ULONG_PTR RequestTag = 1, ReplyTag = 2, SyncReplyTag = 3;
HWND probe = nullptr;
HANDLE painted = nullptr, boxShown = nullptr;
bool paintedSignalled = false;
bool exitAfterPaint = false;
std::vector<HWND> boxesSeen;
std::atomic<bool> holding{false};
setup::StepInstall::Checkpoint holdAt = setup::StepInstall::Checkpoint::Step;

HANDLE OpenNamedEvent(const wchar_t* variable, DWORD access = EVENT_MODIFY_STATE) {
  wchar_t name[256];
  DWORD n = GetEnvironmentVariableW(variable, name, 256);
  if (n == 0 || n >= 256) return nullptr;
  return OpenEventW(access, FALSE, name);
}

// With KORV_PROBE_INSTALL_ERROR set, the installation ends with that text.
void QuickSteps(setup::StepInstall& step) {
  HANDLE hold = OpenNamedEvent(L"KORV_PROBE_INSTALL_HOLD", SYNCHRONIZE);
  for (int i = 0; i < 3 && !step.Cancelled(); ++i) {
    step.StepProgress();
    if (i == 0 && hold) WaitForSingleObject(hold, INFINITE);
  }
  if (hold) CloseHandle(hold);
  wchar_t error[256];
  DWORD n = GetEnvironmentVariableW(L"KORV_PROBE_INSTALL_ERROR", error, 256);
  if (n > 0 && n < 256) step.ErrorText.Assign(error);
}

// The real worker held at the checkpoint the test asked for, until the test releases it.
void HoldAtCheckpoint(setup::StepInstall&, setup::StepInstall::Checkpoint where) {
  if (where != holdAt) return;
  HANDLE hold = OpenNamedEvent(L"KORV_PROBE_INSTALL_HOLD", SYNCHRONIZE);
  if (!hold) return;
  holding = true;
  WaitForSingleObject(hold, INFINITE);
  holding = false;
  CloseHandle(hold);
}

std::wstring Rect(Window* w) {
  RECT r = {};
  if (w && w->Handle_Get()) GetWindowRect(w->Handle_Get(), &r);
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

// The wizard as the driver needs it: the page, its title, each button's place and state, and the
// controls the walk types into or reads.
std::wstring State() {
  std::wstring out;
  auto line = [&out](const std::wstring& key, const std::wstring& value) { out += key + L"=" + value + L"\n"; };
  setup::InstallerForm* form = setup::InstallerForm::MainInstance();
  HWND window = form ? form->Handle_Get() : nullptr;
  bool pending = HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) != 0 || (window && !uidriver::WindowTreePainted(window));
  line(L"pending", pending ? L"1" : L"0");
  line(L"window", window ? L"1" : L"0");
  if (!window) return out;
  line(L"hwnd", std::to_wstring(reinterpret_cast<uintptr_t>(window)));
  setup::MainCtrl& frame = *form->Wizard;
  line(L"page", std::to_wstring(frame.CurrentIndex));
  line(L"title", frame.HeaderTitle->GetText().Text());
  struct {
    const wchar_t* name;
    Button* button;
  } buttons[] = {{L"cancel", frame.Cancel}, {L"back", frame.Back}, {L"next", frame.Next}, {L"install", frame.Install},
                 {L"close", frame.Close}};
  for (auto& b : buttons) {
    line(b.name, Rect(b.button));
    line(std::wstring(b.name) + L".shown", b.button->IsVisible() ? L"1" : L"0");
    line(std::wstring(b.name) + L".enabled", b.button->IsEnabledSelf() ? L"1" : L"0");
  }
  if (auto* licence = dynamic_cast<setup::StepLicense*>(frame.Pages[1])) line(L"agree", Rect(licence->Agree));
  if (auto* dest = dynamic_cast<setup::StepDestFolder*>(frame.Pages[2])) line(L"folder", Rect(dest->Folder));
  if (auto* menu = dynamic_cast<setup::StepStartMenu*>(frame.Pages[3])) line(L"startmenu", Rect(menu->Name));
  if (auto* summary = dynamic_cast<setup::StepConfirmInstall*>(frame.Pages[5])) {
    std::wstring text = summary->Summary->GetText().Text();
    std::replace(text.begin(), text.end(), L'\r', L'|');
    std::replace(text.begin(), text.end(), L'\n', L'|');
    line(L"summary", text);
  }
  if (auto* installing = dynamic_cast<setup::StepInstall*>(frame.Pages[6])) {
    line(L"worker.held", holding.load() ? L"1" : L"0");
    line(L"worker.parked", installing->IsParked() ? L"1" : L"0");
    line(L"worker.done", installing->Done.load() ? L"1" : L"0");
  }
  // The control with the keyboard focus: a name of the lines above, else its class and text.
  HWND focus = GetFocus();
  std::wstring focused = focus ? L"" : L"(none)";
  for (auto& b : buttons)
    if (focus && b.button->Handle_Get() == focus) focused = b.name;
  if (focus && focused.empty()) {
    wchar_t cls[64] = L"", text[128] = L"";
    GetClassNameW(focus, cls, 64);
    GetWindowTextW(focus, text, 128);
    focused = std::wstring(cls) + L":" + text;
  }
  line(L"focus", focused);
  // The first line a focused text box shows: taking the focus must not scroll it.
  if (focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    line(L"focus.top", std::to_wstring(SendMessageW(focus, EM_GETFIRSTVISIBLELINE, 0, 0)));
  if (setup::InstallInfo* info = setup::InstallInfo::Instance()) {
    line(L"finished", info->Finished ? L"1" : L"0");
    line(L"failed", info->Failed ? L"1" : L"0");
  }
  return out;
}

void Reply(HWND driver, ULONG_PTR tag, const std::wstring& text) { uidriver::ReplyToDriver(driver, probe, tag, text); }

LRESULT CALLBACK ProbeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYNC) {
    Reply(reinterpret_cast<HWND>(lParam), SyncReplyTag, State());
    return 0;
  }
  if (msg == WM_COPYDATA) {
    const COPYDATASTRUCT* in = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (in->dwData != RequestTag) return FALSE;
    std::wstring request(static_cast<const wchar_t*>(in->lpData), in->cbData / sizeof(wchar_t));
    HWND driver = reinterpret_cast<HWND>(wParam);
    if (request == L"sync") {
      PostMessageW(probe, WM_SYNC, 0, reinterpret_cast<LPARAM>(driver));
      Reply(driver, ReplyTag, L"queued\n");
    } else {
      Reply(driver, ReplyTag, request == L"state" ? State() : L"unknown request\n");
    }
    return TRUE;
  }
  if (msg != WM_TIMER || wParam != LookTimer) return DefWindowProcW(h, msg, wParam, lParam);
  // The timer's message comes only while nothing else waits: in the main loop or a modal one.
  if (uidriver::NewBoxShown(boxesSeen)) {
    if (boxShown) SetEvent(boxShown);
    return 0;
  }
  if (paintedSignalled || HIWORD(GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0) return 0;
  setup::InstallerForm* form = setup::InstallerForm::MainInstance();
  HWND window = form ? form->Handle_Get() : nullptr;
  if (window && uidriver::WindowTreePainted(window)) {
    paintedSignalled = true;
    if (painted) SetEvent(painted);
    if (exitAfterPaint) form->DestroyPosted();
  }
  return 0;
}

struct ProbeInstaller {
  ProbeInstaller() {
    painted = OpenNamedEvent(L"KORV_PROBE_PAINTED");
    boxShown = OpenNamedEvent(L"KORV_PROBE_BOX");
    exitAfterPaint = GetEnvironmentVariableW(L"KORV_PROBE_EXIT_AFTER_PAINT", nullptr, 0) > 0;
    if (GetEnvironmentVariableW(L"KORV_PROBE_REAL_INSTALL", nullptr, 0) == 0) setup::StepInstall::WorkerBody = &QuickSteps;
    wchar_t at[32] = L"";
    GetEnvironmentVariableW(L"KORV_PROBE_HOLD_AT", at, 32);
    if (std::wstring(at) == L"commit") holdAt = setup::StepInstall::Checkpoint::BeforeCommit;
    if (std::wstring(at) == L"committed") holdAt = setup::StepInstall::Checkpoint::AfterCommit;
    if (holdAt != setup::StepInstall::Checkpoint::Step) setup::StepInstall::CheckpointHook = &HoldAtCheckpoint;
    probe = uidriver::CreateMessageWindow(L"Korvane_UiProbe", ProbeProc);
    SetTimer(probe, LookTimer, USER_TIMER_MINIMUM, nullptr);
  }
};

ProbeInstaller installer;

}  // namespace
