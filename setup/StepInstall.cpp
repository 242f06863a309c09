// The wait of the installation page pumps the GUI thread's messages itself until the worker is
// done. The worker posts the progress messenger once more after Done, so the wait never sleeps
// in GetMessage after the last step; a WM_QUIT the wait takes is posted again for the main loop.
#include "setup/StepInstall.h"

#include <objbase.h>

#include "setup/InstallInfo.h"
#include "setup/InstallWorker.h"
#include "setup/InstallerForm.h"

namespace setup {

StepInstall::Body StepInstall::WorkerBody = &InstallWorker::Body;

void StepInstall::StandInBody(StepInstall& step) { step.ErrorText.Assign(L"Installation Error!"); }

StepInstall::StepInstall() : ProgressMessenger(this) {
  SetTitle(L"Installing");
  ProgressMessenger.Bind(this, &StepInstall::UpdateProgressBar);
  Worker->Execute.Bind(this, &StepInstall::InstallWorker);
}

StepInstall::~StepInstall() {
  ProgressMessenger.CancelPost();
  DisposeOnce();
}

void StepInstall::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  String text(L"Please wait while Setup installs %s on your computer.");
  text.ReplaceFirstS(ProductName());
  AddWrappedLabel(*Text, text.Text());
  Progress->Parent_Set(this);
  Progress->SetVisible(true);
}

void StepInstall::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Text, b.left, b.top, b.right) + Inset();
  Progress->SetBounds(b.left, y, b.right, y + ProgressHeight());
  StepClrl::OnLayout();
}

void StepInstall::OnFirstShow() {
  RefPtr<StepInstall> keep(this);
  Done = false;
  ErrorText.Clear();
  _waiting = true;
  if (!Worker->Start()) {
    ErrorText.Assign(L"Installation Error!");
    Done = true;
  }
  bool quit = false;
  WPARAM quitCode = 0;
  while (!Done.load()) {
    MSG msg;
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      quitCode = msg.wParam;
      continue;
    }
    if (got < 0) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Worker->Stop();
  _waiting = false;
  if (quit) PostQuitMessage(static_cast<int>(quitCode));

  InstallInfo* info = InstallInfo::Instance();
  if (Cancelled()) {
    // The user closed the wizard while the worker ran: nothing more is shown, the window goes
    // once this wait has returned.
    if (info) info->SetFailed(true);
    if (InstallerForm* form = InstallerForm::MainInstance()) form->DestroyPosted();
    return;
  }
  if (!ErrorText.IsEmpty()) ShowBox(ErrorText.Text(), L"Error", MB_ICONERROR);
  if (info) {
    info->SetFailed(!ErrorText.IsEmpty());
    info->SetFinished(true);
  }
}

void StepInstall::InstallWorker(Object*&, EventArgs&) {
  HRESULT com = CoInitialize(nullptr);
  WorkerBody(*this);
  if (SUCCEEDED(com)) CoUninitialize();
  Done = true;
  // The wake-up of the page's wait, which may sit in GetMessage.
  ProgressMessenger.Post();
}

void StepInstall::StepProgress() {
  ++StepsDone;
  ProgressMessenger.Post();
  if (!Cancelled()) Worker->Sleep(static_cast<DWORD>(StepDelay));
}

void StepInstall::UpdateProgressBar(Object*&, EventArgs&) { Progress->SetProgress(StepsMax, StepsDone.load()); }

void StepInstall::RequestCancel() {
  _cancel = true;
  Worker->Wake();
}

}  // namespace setup
