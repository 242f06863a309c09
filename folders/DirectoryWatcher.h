#pragma once
// Directory watchers. A DirectoryWatcher is one subscription to the change notifications of one
// directory; DirectoryWatcherManager shares one kernel change notification among all subscriptions
// to the same directory with the same options, waits for it through the handle watchers and hands
// each signal to every subscriber on the subscriber's own thread. Signals merge at three levels -
// the kernel notification signals once until re-armed, a fired handle is out of the wait set until
// delivered, a watcher's event has at most one pending post - so a burst of changes on disk costs a
// few refreshes.
#include <windows.h>

#include <cstdint>

#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HandleWatcher.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class DirectoryWatcher : public Object {
public:
  DirectoryWatcher();
  ~DirectoryWatcher() override;
  // Leaves the manager.
  void Dispose() override { Stop(); }

  // (Re)starts the subscription on path; a directory that cannot be watched simply never
  // signals. Always true.
  bool Start(const wchar_t* path, bool watchSubtree, uint32_t notifyFilter);
  void Stop();

  bool Started_Get() const { return _started; }
  const String& Path_Get() const { return _path; }

  // Raised on the thread that constructed the watcher after the directory changed.
  MultiMessenger Changed;

private:
  String _path;
  bool _watchSubtree = false;
  uint32_t _notifyFilter = 0;
  bool _started = false;
};

class DirectoryWatcherManager : public ObjectSingleton<DirectoryWatcherManager> {
public:
  // One kernel notification shared by every watcher of one (path, subtree, filter).
  class DirWatchData : public Object {
  public:
    DirWatchData(const String& path, bool watchSubtree, uint32_t notifyFilter);
    ~DirWatchData() override;

    // Creates and arms the kernel notification and hands it to the handle watchers.
    void Open();
    void Close();
    // The handle fired (on the main thread): re-arm, then tell every subscriber.
    void OnSignalled(Object*& sender, EventArgs& args);

    HANDLE Handle_Get() const { return _watcher->handle; }

    String path;
    bool watchSubtree;
    uint32_t notifyFilter;
    ArrayList<DirectoryWatcher> subscribers;  // in order of subscription; not owning

  private:
    Holder<HandleWatcher> _watcher;
  };

  DirectoryWatcherManager();
  ~DirectoryWatcherManager() override;

  // Subscribes the watcher (leaving any earlier subscription); paths compare as texts, exactly.
  bool Add(DirectoryWatcher* watcher, const wchar_t* path, bool watchSubtree, uint32_t notifyFilter);
  // Unsubscribes; the last subscriber of a watch closes it.
  void Remove(DirectoryWatcher* watcher);

  int WatchCount_Get() const { return _watches.Count_Get(); }
  DirWatchData* Watch_Get(int index) const { return _watches[index]; }

private:
  AutoPtrList<DirWatchData> _watches;  // in order of creation; owning
};
