#pragma once
// FolderCleaner: a single-shot timer of the GUI thread that is armed whenever the GUI thread's
// folder tree changes shape (a directory is made or destroyed there). 5000 ms later it walks the
// tree and drops the children of every directory that nothing holds, leaves first. Directories of
// other threads never arm it.
#include "folders/FolderDirectory.h"
#include "foundation/Singleton.h"
#include "foundation/Timer.h"

class FolderCleaner : public ObjectSingleton<FolderCleaner> {
public:
  static const int IntervalMs = 5000;

  FolderCleaner();
  ~FolderCleaner() override;

  // Starts the timer when the service exists, the caller is the GUI thread and it is not armed.
  static void Arm();
  // The walk over one tree: every child directory first (post-order), then the directory itself
  // releases its children when nothing holds them.
  static void ReleaseIdle(FolderDirectory* directory);

  bool Armed_Get() const { return _armed; }
  void OnTick(Object*& sender, EventArgs& args);

private:
  Timer _timer;
  bool _armed = false;
};
