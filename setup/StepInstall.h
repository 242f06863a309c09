#pragma once
// Page 7: runs the installation on a worker thread and waits for it while the window goes on
// working, its progress bar fed by the worker's steps.
#include <atomic>

#include "foundation/Messenger.h"
#include "foundation/Thread.h"
#include "gui/resources/ProgressBar.h"
#include "setup/StepClrl.h"

namespace setup {

class StepInstall : public StepClrl {
public:
  // The installation itself, run on the worker thread: it calls StepProgress after each finished
  // step, stops early once Cancelled is true, and leaves a text in ErrorText when it fails.
  using Body = void (*)(StepInstall& step);
  // The body the page runs; the program sets its own, tests theirs.
  static Body WorkerBody;
  // Fails at once: for tests of the page around a failed installation.
  static void StandInBody(StepInstall& step);

  StepInstall();
  ~StepInstall() override;
  void OnCreate() override;
  void OnLayout() override;
  // Runs the installation: the first time the page is shown.
  void OnFirstShow() override;

  // On the worker thread, after each finished step: counts it, hands it to the progress bar and
  // pauses a moment (less when cancelled).
  void StepProgress();
  // On the GUI thread.
  void UpdateProgressBar(Object*& sender, EventArgs& args);

  // The wait for the worker is running.
  bool IsWaiting() const { return _waiting; }
  // Asks the worker to stop (the user closes the wizard while it runs); the wait goes on until
  // the worker has ended.
  void RequestCancel();
  bool Cancelled() const { return _cancel.load(); }

  Holder<LabelEx> Text;
  Holder<ProgressBar> Progress;
  Holder<Thread> Worker;
  std::atomic<int32_t> StepsDone{0};
  std::atomic<bool> Done{false};
  int32_t StepsMax = 9;
  // Written by the worker before it sets Done.
  String ErrorText;
  Messenger ProgressMessenger;
  int32_t StepDelay = 50;

private:
  void InstallWorker(Object*& sender, EventArgs& args);

  std::atomic<bool> _cancel{false};
  bool _waiting = false;
};

}  // namespace setup
