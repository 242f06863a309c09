#pragma once
// A fresh wizard for one test: new installation choices, the setup's window made and shown, and
// clicks on its buttons as the system's button delivers them.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "SetupEnvironment.h"
#include "SetupTestSupport.h"
#include "setup/StepInstall.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace setuptest {

extern SetupEnvironment* Environment;

class WizardRun {
public:
  WizardRun() {
    Environment->app->Info.Release();
    Environment->app->Info.Attach(new setup::InstallInfo());
    form.Attach(new setup::InstallerForm());
    setup::RunMainFormWindow(form.Get());
    testsupport::PumpUntilIdle();
  }
  ~WizardRun() {
    if (form->Handle_Get()) form->DestroyHandle();
    // The form posts WM_QUIT when its window goes: not for the test's own loop.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    form.Release();
  }

  setup::MainCtrl& Frame() { return *form->Wizard; }
  setup::InstallInfo& Info() { return *setup::InstallInfo::Instance(); }
  int Index() { return Frame().CurrentIndex; }
  template <class T> T* Page(int index) { return dynamic_cast<T*>(Frame().Pages[index]); }

  // BM_CLICK on the button's window, then what it posted.
  void Click(Button& button) {
    button.SendMessage(BM_CLICK, 0, 0);
    testsupport::PumpUntilIdle();
  }
  void Next() { Click(*Frame().Next); }
  void Back() { Click(*Frame().Back); }
  void Shoot(const std::wstring& name) {
    testsupport::PumpUntilIdle();
    RECT r;
    GetWindowRect(form->Handle_Get(), &r);
    testsupport::SaveScreenArea(r, name);
  }

  RefPtr<setup::InstallerForm> form;
};

}  // namespace setuptest
