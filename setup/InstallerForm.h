#pragma once
// The setup's window: the wizard frame as its client, and the question before it closes while
// the installation has not finished.
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "setup/MainCtrl.h"
#include "shell/app/MainForm.h"

namespace setup {

class InstallerForm : public MainForm, public ObjectMainInstanced<InstallerForm> {
public:
  static constexpr unsigned IconResource = 142;

  InstallerForm();
  ~InstallerForm() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnClosing(bool& cancel) override;
  // Destroys the window from a posted call, outside whatever runs now.
  void DestroyPosted() { _destroy.Post(); }

  Holder<MainCtrl> Wizard;

private:
  void OnDestroyMessenger(Object*& sender, EventArgs& args);

  Messenger _destroy;
};

}  // namespace setup
