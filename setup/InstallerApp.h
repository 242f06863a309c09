#pragma once
// The setup program's application object: the product's base services, the two refusals and the
// wizard's window with its message loop.
#include "foundation/Holder.h"
#include "gui/Form.h"
#include "shell/app/InstallBaseApp.h"

namespace setup {

class InstallInfo;
class InstallerForm;

class InstallerApp : public virtual InstallBaseApp, public virtual KorvaneBaseApp, public virtual ControlsApp, public virtual InfraApp {
public:
  InstallerApp();
  ~InstallerApp() override;

  // The whole run; the exit code: 1 after a refusal or a failed installation, else 0.
  int Run();
  void Init();
  void Exit();

  // The administrator check the run makes; tests put a refusing one in its place.
  static bool (*AdminCheck)();

  RefPtr<InstallInfo> Info;
  RefPtr<InstallerForm> Form;
};

// Centres form and makes its window.
void RunMainFormWindow(::Form* form);
// RunMainFormWindow, then the thread's message loop until WM_QUIT.
void RunMainForm(::Form* form);

}  // namespace setup
