/*
 * Keeps a locked list of watchers, which enter it in their constructor and leave it in their
 * destructor, and passes WM_SETTINGCHANGE on to them.
 */
#include "foundation/SystemWatcher.h"

SystemWatcher::SystemWatcher() {
  if (SystemWatcherManager* manager = SystemWatcherManager::Instance()) manager->Add(this);
}

SystemWatcher::~SystemWatcher() {
  if (SystemWatcherManager* manager = SystemWatcherManager::Instance()) manager->Remove(this);
}

SystemWatcherManager::SystemWatcherManager() { AidWnd::Create(this, _window); }

SystemWatcherManager::~SystemWatcherManager() {
  AidWnd::Destroy(_window);
  CriticalSectionLock lock(_lock);
  _watchers.Clear();
}

void SystemWatcherManager::Add(SystemWatcher* watcher) {
  CriticalSectionLock lock(_lock);
  // A watcher added twice is listed once, so one change calls it once.
  if (_watchers.IndexOf(watcher) < 0) _watchers.Add(watcher);
}

void SystemWatcherManager::Remove(SystemWatcher* watcher) {
  CriticalSectionLock lock(_lock);
  _watchers.Remove(watcher);
}

int SystemWatcherManager::Count_Get() {
  CriticalSectionLock lock(_lock);
  return _watchers.Count_Get();
}

LRESULT SystemWatcherManager::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message != WM_SETTINGCHANGE) return 0;
  CriticalSectionLock lock(_lock);
  // The lock stays held through the callbacks, so a Remove from another thread waits until the
  // round ends.
  for (int i = 0; i < _watchers.Count_Get(); ++i) _watchers[i]->OnSystemChange();
  return 0;
}
