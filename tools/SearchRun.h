#pragma once
// One start of the search task: the options it was started with, its stop flag, its queue of hits
// and its messengers to the GUI thread. The task holds its current run; the worker holds the run
// it works on, and hands its reference back to the GUI thread with the finished post, so that the
// count of a run only ever changes on the GUI thread.
#include <atomic>
#include <deque>
#include <functional>

#include "folders/FolderPtr.h"
#include "foundation/CriticalSection.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Thread.h"
#include "tools/SearchOptions.h"
#include "tools/SearchTask.h"

class FolderDirectory;

class SearchRun : public Object, public IRunnable {
public:
  // On the GUI thread: the start folders are resolved in its tree.
  SearchRun(SearchTask* task, const SearchOptions& options, bool showHidden, bool showSystem,
            std::function<void(FolderBase*)> hook);
  ~SearchRun() override;

  // The worker's body.
  void Run() override;

  std::atomic<bool> StopFlag{false};
  // Set on the worker when the body has left its walk; the finished post follows.
  std::atomic<bool> Done{false};

private:
  // The walk below one start folder: a loop over the tree, directories refreshed as they are
  // entered and their children released when they are left.
  void Walk(FolderDirectory* root);
  // Refreshes a directory as the walk enters it; an FTP session busy with other work is waited
  // for (the stop flag looked at meanwhile), not taken for an empty folder.
  void Enter(FolderDirectory* dir);
  // Whether a link leads to a folder on its own way up: the start folder, one above it or one the
  // walk came through. Entering it would walk the same files again, without end.
  bool LeadsToOwnPath(FolderBase* link) const;
  bool IsShown(FolderBase* item) const;
  void QueueHit(FolderBase* item);
  void CurrentFolder_Set(FolderDirectory* dir);
  bool FolderReportDue() const;
  bool Stopped() const { return StopFlag.load(std::memory_order_relaxed); }

  // GUI thread.
  void OnHitsPosted(Object*& sender, EventArgs& args);
  void OnFolderPosted(Object*& sender, EventArgs& args);
  void OnFinishedPosted(Object*& sender, EventArgs& args);
  // The task when this run is its current one, else null.
  SearchTask* Task_Get() const;

  ObjectId _task;
  SearchOptions _options;
  // The start folders in the GUI's tree, resolved at the start; read by the worker only while
  // the GUI thread is held for their transfer.
  FolderPtrList _starts;
  bool _showHidden;
  bool _showSystem;
  std::function<void(FolderBase*)> _hook;
  // Worker only: a folder was entered while the GUI still had the last one to take.
  bool _folderBehind = false;
  ULONGLONG _folderReported = 0;

  CriticalSection _lock;  // guards _hits and _folder
  std::deque<FolderPathArgs> _hits;
  FolderPathArgs _folder;

  Messenger _hitsMessenger;
  Messenger _folderMessenger;
  Messenger _finishedMessenger;
};
