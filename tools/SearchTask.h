#pragma once
// SearchTask: runs one search at a time on a worker thread and hands its hits, the folder it is
// in and its end to the GUI thread. Each Start makes a run of its own (SearchRun) with its copy of
// the options, its stop flag, its hit queue and its messengers; the worker holds that run, so a
// worker that outlives a stop (threads are never killed) finishes on its own data, and whatever a
// run that is no longer the task's current one reports is dropped.
#include <functional>
#include <vector>

#include "folders/FolderPath.h"
#include "folders/FolderPtr.h"
#include "foundation/FileDirInfo.h"
#include "foundation/Holder.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "tools/SearchOptions.h"

class FolderBase;
class FolderDesktop;
class SearchRun;

class FolderPathArgs : public EventArgs {
public:
  FolderPath Path;
  // A hit: the file data of its steps from the hit itself upwards, one for every step that has
  // file data; the GUI side makes a step its tree lacks from it, as a listing would.
  std::vector<FileDirInfo> Infos;
  // A folder entered: the text the progress strip shows for it.
  String Text;
};

class SearchTask : public Object {
public:
  SearchTask();
  ~SearchTask() override;
  // Stops a running search.
  void Dispose() override;

  // Stops the running search, then starts a new one on a copy of options. The hidden and system
  // switches of the file view are read now: the worker never reads the settings.
  void Start(const SearchOptions& options);
  // Asks the worker to stop and waits for it a while; its events still arrive.
  void Stop();
  bool IsRunning() const;

  // Resolves a hit in the calling thread's tree: the item itself, with the steps the tree lacks
  // made from the hit's file data (no listing, no disk access); an empty handle for a hit whose
  // location no longer resolves.
  static FolderPtr ResolveHit(FolderDesktop* desktop, const FolderPathArgs& hit);

  // Raised on the GUI thread: once per hit, in the order found; with the folder being searched
  // (the latest one when several were entered meanwhile); when the worker has left its run.
  MultiDelegate<FolderPathArgs> ItemFound;
  MultiDelegate<FolderPathArgs> FolderEntered;
  MultiDelegate<EventArgs> Finished;

  // Runs on the worker before each item is tested; tests hold a run there.
  std::function<void(FolderBase* item)> WorkerHook;

private:
  friend class SearchRun;
  bool IsCurrent(const SearchRun* run) const { return _run.Get() == run; }

  Holder<Thread> _thread;
  RefPtr<SearchRun> _run;
};
