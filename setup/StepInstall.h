#pragma once
// Page 7: runs the installation on a worker thread and waits for it while the window goes on
// working, its progress bar fed by the worker's steps.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "foundation/Event.h"
#include "foundation/Messenger.h"
#include "foundation/Thread.h"
#include "gui/resources/ProgressBar.h"
#include "setup/StepClrl.h"

namespace setup {

class StepInstall : public StepClrl {
public:
  // The installation itself, run on the worker thread: it calls StepProgress after each finished
  // step, asks Proceed between steps and Commit before its last, irreversible one, stops early
  // when either says no, and leaves a text in ErrorText when it fails.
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
  // The closing question is open: the worker stops at its next point between steps until it is
  // answered. Resume lets it go on (No); RequestCancel stops it (Yes), and the wait goes on
  // until the worker has put everything back. A worker past Commit cannot be stopped: then
  // RequestCancel changes nothing and returns false.
  void Pause();
  void Resume();
  bool RequestCancel();
  bool Cancelled() const { return _state.load() == RunState::Cancelled; }

  // On the worker thread, between steps: waits while paused; false once the run is cancelled.
  bool Proceed();
  // On the worker thread, before what cannot be taken back: as Proceed, and from then on a
  // cancel no longer reaches the run.
  bool Commit();
  // The worker waits in Proceed or Commit for the question's answer.
  bool IsParked() const { return _parked.load(); }

  // Where the worker is: tests hold or cancel it there.
  enum class Checkpoint { Step, BeforeCommit, AfterCommit };
  static void (*CheckpointHook)(StepInstall& step, Checkpoint where);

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
  // Set by the worker after Done: the page's wait sleeps on it besides the message queue.
  Event WorkerEnded;

private:
  void InstallWorker(Object*& sender, EventArgs& args);

  enum class RunState { Running, Cancelled, Committed };
  // The pause and the cancel against the commit: one lock, so a run is either cancelled or
  // committed, never both.
  void ParkWhilePaused(std::unique_lock<std::mutex>& lock);

  std::mutex _pauseLock;
  std::condition_variable _pauseChanged;
  bool _paused = false;
  std::atomic<RunState> _state{RunState::Running};
  std::atomic<bool> _parked{false};
  bool _waiting = false;
};

}  // namespace setup
