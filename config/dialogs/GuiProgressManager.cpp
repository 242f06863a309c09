#include "config/dialogs/GuiProgressManager.h"

#include "foundation/ProgressHandler.h"
#include "gui/WindowMap.h"

GuiProgressManager::GuiProgressManager() {
  if (ProgressHandlerManager* manager = ProgressHandlerManager::Instance()) {
    manager->Started.Bind(this, &GuiProgressManager::OnStarted);
    manager->Finished.Bind(this, &GuiProgressManager::OnFinished);
  }
}

GuiProgressManager::~GuiProgressManager() {
  if (ProgressHandlerManager* manager = ProgressHandlerManager::Instance()) {
    manager->Started.Unbind(this);
    manager->Finished.Unbind(this);
  }
}

void GuiProgressManager::PumpOne(DWORD timeoutMs) {
  // A plain GetMessage would sleep past the deadline when nothing arrives, and the window would
  // never show for a job that stalls quietly: wait for a message or the time, whichever is first.
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  }
  if (msg.message == WM_QUIT) {
    _quit = true;
    _quitCode = msg.wParam;
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void GuiProgressManager::OnStarted(Object*&, EventArgs&) {
  ProgressHandlerManager* manager = ProgressHandlerManager::Instance();
  RefPtr<ProgressHandler> job(manager ? manager->CurrentHandler_Get() : nullptr);
  if (job.IsNull()) return;
  RefPtr<GuiProgressManager> keep(this);
  // Waits nest when a listing starts while another one waits: each waits for its own job.
  bool outerQuit = _quit;
  _quit = false;
  _start = DateTime::UtcNow();
  _deadline = DateTime::Add(_start, static_cast<int64_t>(Delay) * 10000);
  for (;;) {
    int64_t left = _deadline.Ticks - DateTime::UtcNow().Ticks;
    if (job->Done_Get() || left <= 0) break;
    PumpOne(static_cast<DWORD>(left / 10000 + 1));
  }
  if (!job->Done_Get() && !_form) {
    RefPtr<ProgressForm> form;
    form.Attach(new ProgressForm());
    _form = form;
    _formJob = job->ObjectId_Get();
    form->CancelRequested.Listeners.Bind(this, &GuiProgressManager::OnCancel);
    ++_shownCount;
    form->ShowModal(WindowMap::Find(GetActiveWindow()));
    _form.Release();
    _formJob = ObjectId();
  }
  while (!job->Done_Get()) PumpOne(INFINITE);
  // The quit was taken out of the queue by these loops: the thread's own loop must still see it.
  if (_quit) PostQuitMessage(static_cast<int>(_quitCode));
  _quit = outerQuit;
}

void GuiProgressManager::OnFinished(Object*&, EventArgs&) {
  ProgressHandler* job = ObjectIndex::Find<ProgressHandler>(_formJob);
  bool formJobEnded = !job || job->Done_Get();
  if (!_form || !formJobEnded) return;
  _form->EnsureHandle();
  if (_form->Handle_Get()) SendMessageW(_form->Handle_Get(), WM_COMMAND, IDOK, 0);
}

void GuiProgressManager::OnCancel(Object*&, EventArgs&) {
  if (ProgressHandlerManager* manager = ProgressHandlerManager::Instance()) manager->CancelCurrent();
}
