#pragma once
// GuiProgressManager: what the user sees while an FTP listing runs for the GUI thread. For the
// first 500 ms only a window that goes on working; after that a modal progress window with
// Cancel, which gives the job up (ProgressHandlerManager::CancelCurrent) and closes when the job
// has ended. A WM_QUIT met in its waits is posted again when the wait ends.
#include "config/dialogs/ProgressForm.h"
#include "foundation/DateTime.h"
#include "foundation/Holder.h"
#include "foundation/Singleton.h"

class GuiProgressManager : public ObjectSingleton<GuiProgressManager> {
public:
  GuiProgressManager();
  ~GuiProgressManager() override;

  void OnStarted(Object*& sender, EventArgs& args);
  void OnFinished(Object*& sender, EventArgs& args);
  void OnCancel(Object*& sender, EventArgs& args);

  // The wait before the window, in milliseconds.
  int Delay = 500;
  ProgressForm* Form_Get() const { return _form.Get(); }
  // How many times the window was shown: for checks and tests.
  int ShownCount_Get() const { return _shownCount; }

private:
  // Dispatches one message, waiting at most timeoutMs for it; a WM_QUIT is remembered, to be
  // posted again when the wait ends.
  void PumpOne(DWORD timeoutMs);

  DateTime _start;
  DateTime _deadline;
  RefPtr<ProgressForm> _form;
  // The job the shown form stands for.
  ObjectId _formJob;
  bool _quit = false;
  WPARAM _quitCode = 0;
  int _shownCount = 0;
};
