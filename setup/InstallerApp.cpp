/*
 * Runs the setup from start to exit code: Init brings up the base services and a fresh
 * InstallInfo, Run makes its two checks, shows the wizard until its message loop ends, then takes
 * everything down in reverse.
 */
#include "setup/InstallerApp.h"

#include "setup/InstallInfo.h"
#include "setup/InstallerForm.h"
#include "shell/app/AdminRights.h"

namespace setup {

bool (*InstallerApp::AdminCheck)() = &IsUserAdmin;

InstallerApp::InstallerApp() = default;

InstallerApp::~InstallerApp() {
  Form.Release();
  Info.Release();
}

void InstallerApp::Init() {
  InfraApp::Init();
  ControlsApp::Init();
  KorvaneBaseApp::Init();
  Info.Release();
  Info.Attach(new InstallInfo());
}

void InstallerApp::Exit() {
  KorvaneBaseApp::Exit();
  ControlsApp::Exit();
  InfraApp::Exit();
}

void RunMainFormWindow(::Form* form) {
  form->CenterOnMonitor();
  form->Create();
}

void RunMainForm(::Form* form) {
  RunMainFormWindow(form);
  MSG msg;
  // WM_QUIT gives 0 and an error -1; the test against 0 ends the loop on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int InstallerApp::Run() {
  Init();
  // A refusal installed nothing: its exit code says so, as a failed installation's does.
  int exitCode = 1;
  if (!AdminCheck()) {
    ShowAdminRightsError();
  } else if (CheckNotRunning()) {
    exitCode = 0;
    Form.Release();
    Form.Attach(new InstallerForm());
    RunMainForm(Form.Get());
    // The form goes while Info still exists, since the wizard's destructor unbinds from it.
    Form.Release();
    if (Info->Failed) exitCode = 1;
  }
  Info.Release();
  Exit();
  return exitCode;
}

}  // namespace setup
