#include "setup/InstallerForm.h"

#include "gui/resources/IconManager.h"
#include "setup/FocusKeeper.h"
#include "setup/InstallInfo.h"
#include "setup/StepInstall.h"

namespace setup {

InstallerForm::InstallerForm() : _destroy(this) {
  _destroy.Bind(this, &InstallerForm::OnDestroyMessenger);
  if (!(Style_Get() & WS_MINIMIZEBOX)) SetStyle(Style_Get() | WS_MINIMIZEBOX);
}

InstallerForm::~InstallerForm() {
  _destroy.CancelPost();
  DisposeOnce();
}

void InstallerForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  MainForm::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetText(ProductName());
  if (IconManager* icons = IconManager::Instance()) {
    Icon big, small;
    if (icons->GetResourceIcon(big, IconResource, 32, 32)) SetBigIcon(big);
    if (icons->GetResourceIcon(small, IconResource, 16, 16)) SetSmallIcon(small);
  }
  Wizard->Parent_Set(this);
  Wizard->SetVisible(true);
  SetSize(500, 405);
  CenterOnMonitor();
  SetVisible(true);
}

void InstallerForm::OnLayout() {
  RECT c = GetClientRect();
  Wizard->SetBounds(c.left, c.top, c.right, c.bottom);
  MainForm::OnLayout();
}

void InstallerForm::OnClosing(bool& cancel) {
  cancel = false;
  InstallInfo* info = InstallInfo::Instance();
  if (info && info->Finished) return;
  cancel = true;
  StepInstall* installing = dynamic_cast<StepInstall*>(Wizard->CurrentPage());
  if (installing && installing->Cancelled()) return;  // already asked and on its way out
  // While the installation runs, its wait is on the stack below and the worker holds still at its
  // next stop until the question is answered: what the user sees asked is what Yes takes back.
  bool running = installing && installing->IsWaiting();
  if (running) installing->Pause();
  int answer;
  {
    FocusKeeper focus;
    answer = MessageBoxW(Handle_Get(), L"The installation is not yet complete. Are you sure you want to exit?",
                         ProductName(), MB_YESNOCANCEL | MB_ICONQUESTION);
  }
  if (running) {
    // Yes stops the worker, which puts back what it made, and the window goes when the wait has
    // ended. A worker that had already made its last step is not stopped: the installation is
    // complete and the wizard goes on to say so.
    if (answer != IDYES || !installing->RequestCancel()) installing->Resume();
    return;
  }
  if (answer != IDYES) return;
  cancel = false;
}

void InstallerForm::OnDestroyMessenger(Object*&, EventArgs&) {
  if (Handle_Get()) DestroyHandle();
}

}  // namespace setup
