/*
 * Gathers failed results from any thread and shows them together on the GUI thread. Add copies
 * each failure into _pending under the lock and posts; ShowPending moves the batch to _shown,
 * joins the reasons and opens the box after the lock is released, so other threads can go on
 * reporting while it waits.
 */
#include "shell/ResultManager.h"

#include "foundation/ProgramInfo.h"
#include "foundation/String.h"
#include "shell/KorvaneForm.h"

int(WINAPI* ResultManager::ShowBox)(HWND, const wchar_t*, const wchar_t*, UINT) = MessageBoxW;

ResultManager::ResultManager() : _messenger(this) {
  _messenger.Bind(this, &ResultManager::ShowPending);
  Result::ReportHook_Set(&ResultManager::OnReport);
}

ResultManager::~ResultManager() {
  // Unhooked before the cancel: the other way round, a report arriving in between could post
  // again.
  Result::ReportHook_Set(nullptr);
  _messenger.CancelPost();
}

void ResultManager::OnReport(const Result& result) {
  if (ResultManager* manager = Instance()) manager->Add(result);
}

void ResultManager::Add(const Result& result) {
  if (result.status == Result::StatusSuccess) return;
  {
    CriticalSectionLock hold(_lock);
    HeapedBox<Result>* copy = new HeapedBox<Result>(result);
    _pending.Add(copy);
    // Drops the reference held since the creation, which leaves the list as the owner.
    copy->ReleaseRef();
  }
  _messenger.Post();
}

void ResultManager::ShowNow() {
  _messenger.CancelPost();
  Object* sender = this;
  EventArgs args;
  ShowPending(sender, args);
}

void ResultManager::ShowPending(Object*&, EventArgs&) {
  _shown.Clear();
  {
    CriticalSectionLock hold(_lock);
    for (int i = 0; i < _pending.Count_Get(); ++i) _shown.Add(_pending[i]);
    _pending.Clear();
  }
  if (_shown.Count_Get() == 0) return;
  String text;
  for (int i = 0; i < _shown.Count_Get(); ++i) {
    const Result& r = _shown[i]->value;
    for (int j = 0; j < r.reasons.Count_Get(); ++j) {
      if (!text.IsEmpty()) text.Append(L"\r\n");
      text.Append(r.reasons[j]->text.Text());
    }
  }
  KorvaneForm* form = KorvaneForm::MainInstance();
  if (form && form->Closed_Get()) {
    // The program is on its way out: a box now would stand alone where the window was and hold
    // the exit (a log-off, a script waiting for the end) until somebody answers it.
    OutputDebugStringW(text.Text());
    return;
  }
  ProgramInfo* info = ProgramInfo::MainInstance();
  // The box runs its own message loop, so another ShowPending may refill _shown meanwhile; nothing
  // below reads it.
  ShowBox(form ? form->Handle_Get() : nullptr, text.Text(), info ? info->productName.Text() : L"",
          MB_OK | MB_ICONWARNING);
}
