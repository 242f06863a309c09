// The wait of the installation page pumps the GUI thread's messages itself until the worker is
// done. It sleeps on the worker's end as well as on the queue, never in GetMessage alone: a key the
// wizard swallows runs the thread hooks' pass inside the call that fetches it, which takes the
// wake-up message and delivers the posted calls, the last progress included, and the call then
// waits on for the next message, which for a user of the keyboard may come minutes later. A WM_QUIT
// the wait takes is posted again for the main loop.
#include "setup/StepInstall.h"

#include <objbase.h>

#include "setup/InstallInfo.h"
#include "setup/InstallWorker.h"
#include "setup/InstallerForm.h"

namespace setup {

StepInstall::Body StepInstall::WorkerBody = &InstallWorker::Body;
void (*StepInstall::CheckpointHook)(StepInstall&, Checkpoint) = nullptr;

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
  WorkerEnded.Create();
  _waiting = true;
  if (!Worker->Start()) {
    ErrorText.Assign(L"Installation Error!");
    Done = true;
  }
  bool quit = false;
  WPARAM quitCode = 0;
  HANDLE ended = WorkerEnded.Handle_Get();
  while (!Done.load()) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (Done.load()) break;
      // Input already looked at counts too: a hook may have seen it without taking it.
      DWORD woken = MsgWaitForMultipleObjectsEx(ended ? 1 : 0, ended ? &ended : nullptr, INFINITE, QS_ALLINPUT,
                                                MWMO_INPUTAVAILABLE);
      if (woken == WAIT_FAILED) break;
      continue;
    }
    if (msg.message == WM_QUIT) {
      quit = true;
      quitCode = msg.wParam;
      continue;
    }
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
  // The bar's last step, and the end for the page's wait, which may be asleep.
  ProgressMessenger.Post();
  WorkerEnded.Set();
}

void StepInstall::StepProgress() {
  ++StepsDone;
  ProgressMessenger.Post();
  if (!Cancelled()) Worker->Sleep(static_cast<DWORD>(StepDelay));
}

void StepInstall::UpdateProgressBar(Object*&, EventArgs&) { Progress->SetProgress(StepsMax, StepsDone.load()); }

void StepInstall::Pause() {
  {
    std::lock_guard<std::mutex> lock(_pauseLock);
    _paused = true;
  }
  // The pause between steps need not be waited out: the worker goes to its stop at once.
  Worker->Wake();
}

void StepInstall::Resume() {
  {
    std::lock_guard<std::mutex> lock(_pauseLock);
    _paused = false;
  }
  _pauseChanged.notify_all();
}

bool StepInstall::RequestCancel() {
  bool cancelled;
  {
    std::lock_guard<std::mutex> lock(_pauseLock);
    cancelled = _state.load() != RunState::Committed;
    if (cancelled) _state = RunState::Cancelled;
    _paused = false;
  }
  _pauseChanged.notify_all();
  if (cancelled) Worker->Wake();
  return cancelled;
}

void StepInstall::ParkWhilePaused(std::unique_lock<std::mutex>& lock) {
  if (!_paused || _state.load() != RunState::Running) return;
  _parked = true;
  _pauseChanged.wait(lock, [this] { return !_paused || _state.load() != RunState::Running; });
  _parked = false;
}

bool StepInstall::Proceed() {
  if (CheckpointHook) CheckpointHook(*this, Checkpoint::Step);
  std::unique_lock<std::mutex> lock(_pauseLock);
  ParkWhilePaused(lock);
  return _state.load() != RunState::Cancelled;
}

bool StepInstall::Commit() {
  if (CheckpointHook) CheckpointHook(*this, Checkpoint::BeforeCommit);
  {
    std::unique_lock<std::mutex> lock(_pauseLock);
    ParkWhilePaused(lock);
    if (_state.load() == RunState::Cancelled) return false;
    _state = RunState::Committed;
  }
  if (CheckpointHook) CheckpointHook(*this, Checkpoint::AfterCommit);
  return true;
}

}  // namespace setup
