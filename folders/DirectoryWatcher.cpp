#include "folders/DirectoryWatcher.h"

#include "foundation/Path.h"

DirectoryWatcher::DirectoryWatcher() : Changed(this) {}

DirectoryWatcher::~DirectoryWatcher() { DisposeOnce(); }

bool DirectoryWatcher::Start(const wchar_t* path, bool watchSubtree, uint32_t notifyFilter) {
  DirectoryWatcherManager* manager = DirectoryWatcherManager::Instance();
  if (_started) {
    if (manager) manager->Remove(this);
    _started = false;
  }
  _path.Assign(path);
  _watchSubtree = watchSubtree;
  _notifyFilter = notifyFilter;
  // Without the manager (before start-up, after exit) nothing is watched; the caller's users
  // refresh on their own.
  _started = manager ? manager->Add(this, _path.Ptr(), watchSubtree, notifyFilter) : false;
  return true;
}

void DirectoryWatcher::Stop() {
  if (!_started) return;
  if (DirectoryWatcherManager* manager = DirectoryWatcherManager::Instance()) manager->Remove(this);
  _started = false;
}

DirectoryWatcherManager::DirWatchData::DirWatchData(const String& path, bool watchSubtree, uint32_t notifyFilter)
    : path(path), watchSubtree(watchSubtree), notifyFilter(notifyFilter) {
  _watcher->Signalled.Bind(this, &DirWatchData::OnSignalled);
}

DirectoryWatcherManager::DirWatchData::~DirWatchData() { Close(); }

void DirectoryWatcherManager::DirWatchData::Open() {
  Close();
  String watched(path);
  AppendBackslash(watched);
  HANDLE h = FindFirstChangeNotificationW(watched.Ptr(), watchSubtree ? TRUE : FALSE, notifyFilter);
  _watcher->Close();
  _watcher->handle = h;
  _watcher->notOwned = true;  // closed here with FindCloseChangeNotification
  if (h != nullptr && h != INVALID_HANDLE_VALUE) FindNextChangeNotification(h);
  // The handle watchers ignore a missing handle: a directory that cannot be watched never signals.
  _watcher->Start();
}

void DirectoryWatcherManager::DirWatchData::Close() {
  HANDLE h = _watcher->handle;
  _watcher->Close();  // off its waiter; closes nothing, the handle being not owned
  if (h != nullptr && h != INVALID_HANDLE_VALUE) FindCloseChangeNotification(h);
}

void DirectoryWatcherManager::DirWatchData::OnSignalled(Object*&, EventArgs&) {
  // Re-arm first, so that changes made while the subscribers refresh are not lost.
  HANDLE h = _watcher->handle;
  if (h != nullptr && h != INVALID_HANDLE_VALUE) FindNextChangeNotification(h);
  int n = subscribers.Count_Get();
  for (int i = 0; i < n; ++i) {
    DirectoryWatcher* subscriber = subscribers[i];
    // A post already pending takes this signal with it.
    if (!subscriber->Changed.IsPending() && subscriber->Changed.HasListeners()) subscriber->Changed.Post();
  }
}

DirectoryWatcherManager::DirectoryWatcherManager() {}

DirectoryWatcherManager::~DirectoryWatcherManager() { _watches.Clear(); }

bool DirectoryWatcherManager::Add(DirectoryWatcher* watcher, const wchar_t* path, bool watchSubtree,
                                  uint32_t notifyFilter) {
  Remove(watcher);
  DirWatchData* watch = nullptr;
  int n = _watches.Count_Get();
  for (int i = 0; i < n && !watch; ++i) {
    DirWatchData* w = _watches[i];
    // Paths that differ in letter case or by a trailing backslash are different watches.
    if (w->watchSubtree == watchSubtree && w->notifyFilter == notifyFilter && w->path.Equals(path)) watch = w;
  }
  if (!watch) {
    watch = new DirWatchData(String(path), watchSubtree, notifyFilter);
    _watches.Add(watch);
    watch->ReleaseRef();  // the list holds it
    watch->Open();
  }
  watch->subscribers.Add(watcher);
  return true;
}

void DirectoryWatcherManager::Remove(DirectoryWatcher* watcher) {
  int n = _watches.Count_Get();
  for (int i = 0; i < n; ++i) {
    DirWatchData* watch = _watches[i];
    for (int k = watch->subscribers.Count_Get() - 1; k >= 0; --k) {
      if (watch->subscribers[k] != watcher) continue;
      watch->subscribers.RemoveAt(k);
      if (watch->subscribers.Count_Get() == 0) _watches.RemoveAt(i);  // its last reference: it closes
      return;
    }
  }
}
