/*
 * Lets a pool of threads wait on kernel handles and brings each signal back to the manager's
 * thread. Start hands a watcher to the manager, which lists it with a waiter thread; that thread's
 * Run waits on the armed handles, disarms the one that fired, queues it and posts the deliverer.
 * DeliverSignalled then raises the event and arms the watcher again. One lock guards the lists,
 * flags and queue, but it is not held while handlers run.
 */
#include "foundation/HandleWatcher.h"

HandleWatcher::HandleWatcher() { Signalled.Sender_Set(this); }

HandleWatcher::~HandleWatcher() { Close(); }

void HandleWatcher::Start() {
  HandleWatcherManager* manager = HandleWatcherManager::Instance();
  if (_listed) {
    _listed = false;
    if (manager) manager->Remove(this);
  }
  if (handle && manager) {
    _listed = true;
    manager->Add(this);
  }
}

void HandleWatcher::Close() {
  if (_listed) {
    _listed = false;
    if (HandleWatcherManager* manager = HandleWatcherManager::Instance()) manager->Remove(this);
  }
  if (handle && handle != INVALID_HANDLE_VALUE && !notOwned) CloseHandle(handle);
  handle = nullptr;
  notOwned = false;
  _listed = false;
}

HandleWatcherManager::ThreadData::ThreadData(HandleWatcherManager* owner) : manager(owner) {
  // The event must exist before the thread starts, because Run puts it in its first wait set.
  wakeEvent.Create();
  thread->Start(this);
}

HandleWatcherManager::ThreadData::~ThreadData() {
  Stop();
  wakeEvent.Close();
}

void HandleWatcherManager::ThreadData::Stop() {
  // Set before the event, so a thread woken by it finds the flag true after its wait and returns.
  stop = true;
  wakeEvent.Set();
  thread->Stop();
}

void HandleWatcherManager::ThreadData::Wake() {
  wakeEvent.Set();
  thread->Wake();
}

void HandleWatcherManager::ThreadData::Run() {
  HANDLE handles[MAXIMUM_WAIT_OBJECTS];
  if (stop) return;
  while (thread->IsRunning()) {
    DWORD n = 0;
    {
      CriticalSectionLock lock(manager->_lock);
      for (int i = 0; i < watchers.Count_Get() && n < HandlesPerWaiter; ++i)
        if (watchers[i]->_armed) handles[n++] = watchers[i]->handle;
      // The wake event takes the last place. With three armed watchers n is 4, and r == 3 means
      // only that the set must be rebuilt.
      handles[n++] = wakeEvent.Handle_Get();
    }
    DWORD r = WaitForMultipleObjects(n, handles, FALSE, INFINITE);
    if (r >= WAIT_OBJECT_0 + n) {
      // A failed wait (a handle closed behind a watcher's back) or an abandoned mutex: pause, so
      // a broken set does not spin.
      thread->Sleep(1000);
    } else if (r < n - 1) {
      CriticalSectionLock lock(manager->_lock);
      for (int i = 0; i < watchers.Count_Get(); ++i) {
        HandleWatcher* w = watchers[i];
        if (w->handle != handles[r]) continue;
        // The handle may stay signalled until a handler resets it; left armed, it would end the
        // next wait at once.
        w->_armed = false;
        // The queue keeps handles, not watcher pointers, so a watcher removed before delivery is
        // simply not found.
        manager->_signalled.Enqueue(handles[r]);
        manager->_deliverer.Post();
        break;
      }
    }
    if (stop) return;
  }
}

HandleWatcherManager::HandleWatcherManager() : _deliverer(this) {
  _deliverer.Bind(this, &HandleWatcherManager::DeliverSignalled);
}

HandleWatcherManager::~HandleWatcherManager() {
  // The waiters first: they post the deliverer, which goes with the members after this.
  for (int i = _waiters.Count_Get() - 1; i >= 0; --i) _waiters[i]->Stop();
  _waiters.Clear();
}

HandleWatcher* HandleWatcherManager::FindByHandle(HANDLE h, ThreadData** waiter) {
  // Add and DeliverSignalled already hold the lock here, so it must allow re-entry by its owner.
  CriticalSectionLock lock(_lock);
  for (int i = 0; i < _waiters.Count_Get(); ++i) {
    ThreadData* data = _waiters[i];
    for (int j = 0; j < data->watchers.Count_Get(); ++j) {
      if (data->watchers[j]->handle != h) continue;
      if (waiter) *waiter = data;
      return data->watchers[j];
    }
  }
  if (waiter) *waiter = nullptr;
  return nullptr;
}

// Takes no lock itself; callers hold it.
HandleWatcherManager::ThreadData* HandleWatcherManager::WaiterOf(HandleWatcher* watcher) {
  for (int i = 0; i < _waiters.Count_Get(); ++i)
    if (_waiters[i]->watchers.IndexOf(watcher) >= 0) return _waiters[i];
  return nullptr;
}

void HandleWatcherManager::Add(HandleWatcher* watcher) {
  if (!watcher->handle || watcher->handle == INVALID_HANDLE_VALUE) return;
  CriticalSectionLock lock(_lock);
  // A second watcher of the same handle is never waited for.
  if (FindByHandle(watcher->handle)) return;
  ThreadData* waiter = nullptr;
  for (int i = 0; i < _waiters.Count_Get() && !waiter; ++i)
    if (_waiters[i]->watchers.Count_Get() < HandlesPerWaiter) waiter = _waiters[i];
  if (!waiter) {
    waiter = new ThreadData(this);
    _waiters.Add(waiter);
    waiter->ReleaseRef();  // the list holds it
  }
  waiter->watchers.Add(watcher);
  ++_watchCount;
  watcher->_armed = watcher->Signalled.HasHandlers();
  if (watcher->_armed) waiter->Wake();
}

void HandleWatcherManager::Remove(HandleWatcher* watcher) {
  {
    CriticalSectionLock lock(_lock);
    ThreadData* waiter = WaiterOf(watcher);
    if (!waiter) return;
    waiter->watchers.Remove(watcher);
    watcher->_armed = false;
    --_watchCount;
    waiter->Wake();
  }
  Trim();
}

void HandleWatcherManager::Trim() {
  _lock.Enter();
  for (int i = _waiters.Count_Get() - 1; i >= 0; --i) {
    if (i >= _waiters.Count_Get()) continue;
    ThreadData* waiter = _waiters[i];
    int n = _waiters.Count_Get();
    if (waiter->watchers.Count_Get() != 0 || n <= 1) continue;
    // With two waiters, one empty, 31 watchers leave 63 - 31 = 32 places and the empty one goes;
    // with 32 watchers it stays.
    int othersFree = HandlesPerWaiter * (n - 1) - _watchCount;
    if (othersFree < SpareHandles) continue;
    // Keeps the waiter alive while the lock is released, when the list may drop it or shift its
    // index.
    RefPtr<ThreadData> keep(waiter);
    _lock.Leave();
    waiter->Stop();
    _lock.Enter();
    int index = _waiters.IndexOf(waiter);
    if (index >= 0) _waiters.RemoveAt(index);
  }
  _lock.Leave();
}

void HandleWatcherManager::DeliverSignalled(Object*&, EventArgs&) {
  for (;;) {
    HandleWatcher* watcher;
    {
      CriticalSectionLock lock(_lock);
      if (_signalled.Count_Get() == 0) return;
      HANDLE h = _signalled.Dequeue();
      watcher = FindByHandle(h);
    }
    if (!watcher || !watcher->Signalled.HasHandlers()) continue;  // stays disarmed
    // Read before the handlers run, since afterwards the pointer may no longer be valid.
    ObjectId id = watcher->ObjectId_Get();
    watcher->Signalled.Invoke();
    if (!ObjectIndex::Find(id)) continue;  // died in its handlers
    CriticalSectionLock lock(_lock);
    // A handler may have closed the watcher; then no waiter lists it and it is not armed again.
    ThreadData* waiter = WaiterOf(watcher);
    if (!waiter) continue;
    watcher->_armed = watcher->Signalled.HasHandlers();
    if (watcher->_armed) waiter->Wake();
  }
}

int HandleWatcherManager::WaiterCount_Get() {
  CriticalSectionLock lock(_lock);
  return _waiters.Count_Get();
}

int HandleWatcherManager::WatchCount_Get() {
  CriticalSectionLock lock(_lock);
  return _watchCount;
}

int HandleWatcherManager::WaiterLoad_Get(int i) {
  CriticalSectionLock lock(_lock);
  // The caller must keep i below the current waiter count.
  return _waiters[i]->watchers.Count_Get();
}
