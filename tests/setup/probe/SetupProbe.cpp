// The probe of the setup's test build, the one file that build adds to the program's sources. It
// signals the named events the UI driver gives through the environment: one when the wizard's
// window is shown with nothing left to paint, one when a dialog box shows. It puts a body of three
// quick steps in place of the installation, and with KORV_PROBE_EXIT_AFTER_PAINT set it closes the
// window after the first paint (the start benchmark). It sets itself up before wWinMain runs.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "setup/InstallerForm.h"
#include "setup/StepInstall.h"
#include "tests/e2e/driver/ProbeWindows.h"

namespace {

const UINT_PTR LookTimer = 1;
HANDLE painted = nullptr, boxShown = nullptr;
bool paintedSignalled = false;
bool exitAfterPaint = false;
std::vector<HWND> boxesSeen;

HANDLE OpenNamedEvent(const wchar_t* variable) {
  wchar_t name[256];
  DWORD n = GetEnvironmentVariableW(variable, name, 256);
  if (n == 0 || n >= 256) return nullptr;
  return OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
}

BOOL CALLBACK CollectBox(HWND h, LPARAM boxes) {
  if (uidriver::IsShownDialogBox(h)) reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(h);
  return TRUE;
}

bool NewBoxShown() {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), CollectBox, reinterpret_cast<LPARAM>(&boxes));
  bool fresh = false;
  for (HWND box : boxes)
    if (std::find(boxesSeen.begin(), boxesSeen.end(), box) == boxesSeen.end()) fresh = true;
  boxesSeen.swap(boxes);
  return fresh;
}

void QuickSteps(setup::StepInstall& step) {
  for (int i = 0; i < 3 && !step.Cancelled(); ++i) step.StepProgress();
}

LRESULT CALLBACK ProbeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_TIMER || wParam != LookTimer) return DefWindowProcW(h, msg, wParam, lParam);
  // The timer's message comes only while nothing else waits: in the main loop or a modal one.
  if (NewBoxShown()) {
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
    setup::StepInstall::WorkerBody = &QuickSteps;
    HWND probe = uidriver::CreateMessageWindow(L"Korvane_SetupProbe", ProbeProc);
    SetTimer(probe, LookTimer, USER_TIMER_MINIMUM, nullptr);
  }
};

ProbeInstaller installer;

}  // namespace
