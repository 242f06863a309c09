/*
 * Keeps the GUI thread handling messages while a job runs, and shows a modal progress form once
 * the job outlasts Delay. The Started event enters a wait for the current job; Finished ends the
 * form, and the form's cancel event cancels the current job. Nested waits share the form and the
 * quit flag.
 */
#include "folders/ftp/GuiProgressManager.h"

#include "foundation/ProgressHandler.h"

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

bool GuiProgressManager::PumpOne() {
  MSG msg;
  BOOL r = GetMessageW(&msg, nullptr, 0, 0);
  if (r == -1) return false;
  if (r == 0) {
    // WM_QUIT is only noted here and true is returned, so a quit does not end the wait before the
    // job is done.
    _quit = true;
    _quitCode = msg.wParam;
    return true;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

void GuiProgressManager::OnStarted(Object*&, EventArgs&) {
  ProgressHandlerManager* manager = ProgressHandlerManager::Instance();
  RefPtr<ProgressHandler> job(manager ? manager->CurrentHandler_Get() : nullptr);
  if (job.IsNull()) return;
  // Dispatched messages may release this manager; the reference keeps its members valid until the
  // wait ends.
  RefPtr<GuiProgressManager> keep(this);
  // Waits nest when a listing starts while another one waits: each waits for its own job.
  bool outerQuit = _quit;
  _quit = false;
  _start = DateTime::UtcNow();
  _deadline = DateTime::Add(_start, static_cast<int64_t>(Delay) * 10000);
  while (!job->Done_Get() && DateTime::UtcNow().Ticks < _deadline.Ticks)
    if (!PumpOne()) break;
  // A nested wait finds _form set and goes on without a second form.
  if (!job->Done_Get() && !_form) {
    RefPtr<ProgressForm> form;
    form.Attach(new ProgressForm());
    _form = form;
    _formJob = job->ObjectId_Get();
    form->CancelEvent.Listeners.Bind(this, &GuiProgressManager::OnCancel);
    ++_shownCount;
    form->ShowModal(GetActiveWindow());
    _form.Release();
    _formJob = ObjectId();
  }
  // ShowModal may return before the job is done, so the wait resumes here.
  while (!job->Done_Get())
    if (!PumpOne()) break;
  // The quit was taken out of the queue by these loops: the thread's own loop must still see it.
  if (_quit) PostQuitMessage(static_cast<int>(_quitCode));
  _quit = outerQuit;
}

void GuiProgressManager::OnFinished(Object*&, EventArgs&) {
  ProgressHandler* job = ObjectIndex::Find<ProgressHandler>(_formJob);
  // A job that no longer exists counts as ended. The end of a nested job leaves the form up while
  // the form's own job still runs.
  bool formJobEnded = !job || job->Done_Get();
  if (_form && formJobEnded && _form->Window_Get()) SendMessageW(_form->Window_Get(), WM_COMMAND, IDOK, 0);
}

void GuiProgressManager::OnCancel(Object*&, EventArgs&) {
  if (ProgressHandlerManager* manager = ProgressHandlerManager::Instance()) manager->CancelCurrent();
}
