/*
 * Routes the shell's change notifications to watchers by window message. Watch passes the folder's
 * ID list to the manager's Add, which joins the subscription with the same checksum or takes a
 * free slot. The slot fixes the message number, so OnMessage finds the subscription by a
 * subtraction. The slots only borrow pointers that the subscription list owns, so a slot must be
 * emptied before its subscription is released.
 */
#include "foundation/DirShellWatcher.h"

#include "foundation/Crc.h"
#include "foundation/ShellOrdinals.h"

DirShellWatcher::DirShellWatcher() : Changed(this) {}

DirShellWatcher::~DirShellWatcher() { DisposeOnce(); }

bool DirShellWatcher::Watch(const ItemIdList& list) {
  if (_watching) Unwatch();
  if (list.IsEmpty()) return false;
  DirShellWatcherManager* manager = DirShellWatcherManager::Instance();
  _watching = manager && manager->Add(this, list);
  return _watching;
}

void DirShellWatcher::Unwatch() {
  if (!_watching) return;
  _watching = false;
  if (DirShellWatcherManager* manager = DirShellWatcherManager::Instance()) manager->Remove(this);
}

DirShellWatcherManager::DirWatchData::~DirWatchData() {
  if (notificationId != 0) ShellOrdinals::SHChangeNotifyDeregister(notificationId);
}

DirShellWatcherManager::DirShellWatcherManager() { AidWnd::Create(this, _window); }

DirShellWatcherManager::~DirShellWatcherManager() {
  {
    CriticalSectionLock lock(_lock);
    for (int i = 0; i < SlotCount; ++i) _slots[i] = nullptr;
    // Releasing the subscriptions deregisters them while the window that receives their messages
    // still exists.
    _subscriptions.Clear();
  }
  AidWnd::Destroy(_window);
}

bool DirShellWatcherManager::Add(DirShellWatcher* watcher, const ItemIdList& list) {
  CriticalSectionLock lock(_lock);
  // A watcher sits in at most one subscription, so it leaves the old one first, even when the new
  // list is then refused.
  RemoveLocked(watcher);
  if (list.IsEmpty()) return false;
  uint64_t checksum = Crc64(list.Get(), list.Size_Get());
  for (int i = 0; i < _subscriptions.Count_Get(); ++i) {
    if (_subscriptions[i]->checksum == checksum) {
      _subscriptions[i]->watchers.Add(watcher);
      return true;
    }
  }
  int slot = 0;
  while (slot < SlotCount && _slots[slot]) ++slot;
  if (slot == SlotCount) return false;
  DirWatchData* d = new DirWatchData();
  _subscriptions.Add(d);
  d->ReleaseRef();  // the list holds it now
  _slots[slot] = d;
  d->checksum = checksum;
  // Slot 3 gets message 10003; the last slot, 4999, gets 14999, which still fits 16 bits.
  d->message = static_cast<uint16_t>(FirstMessage + slot);
  StartNotification(d, list);
  d->watchers.Add(watcher);
  return true;  // also when the shell refused: the watchers are then never told
}

void DirShellWatcherManager::StartNotification(DirWatchData* d, const ItemIdList& list) {
  if (d->notificationId != 0) {
    ShellOrdinals::SHChangeNotifyDeregister(d->notificationId);
    d->notificationId = 0;
  }
  // The id stays 0 here, so the destructor has nothing to deregister.
  if (!_window.handle) return;  // nothing could receive the notifications
  SHChangeNotifyEntry entry;
  entry.pidl = list.Get();
  entry.fRecursive = TRUE;
  d->notificationId = ShellOrdinals::SHChangeNotifyRegister(_window.handle, 0xFF, -1, d->message, 1, &entry);
}

void DirShellWatcherManager::Remove(DirShellWatcher* watcher) {
  CriticalSectionLock lock(_lock);
  RemoveLocked(watcher);
}

void DirShellWatcherManager::RemoveLocked(DirShellWatcher* watcher) {
  for (int i = 0; i < _subscriptions.Count_Get(); ++i) {
    DirWatchData* d = _subscriptions[i];
    int index = d->watchers.IndexOf(watcher);  // searched from the last
    if (index < 0) continue;
    d->watchers.RemoveAt(index);
    if (d->watchers.Count_Get() == 0) {
      // Message 10003 empties slot 3. This comes before RemoveAt, whose release may delete d and
      // would leave the slot dangling.
      _slots[d->message - FirstMessage] = nullptr;
      _subscriptions.RemoveAt(i);  // its release ends the shell's subscription
    }
    return;
  }
}

LRESULT DirShellWatcherManager::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message < FirstMessage || message >= FirstMessage + SlotCount) return 0;
  CriticalSectionLock lock(_lock);
  DirWatchData* d = _slots[message - FirstMessage];
  // A message may still be queued when its subscription ends; the empty slot then drops it.
  if (!d) return 0;
  // Posting under the lock makes Remove wait, so no watcher leaves the list during the loop.
  for (int i = 0; i < d->watchers.Count_Get(); ++i) d->watchers[i]->Changed.Post();
  return 0;
}

int DirShellWatcherManager::SubscriptionCount_Get() {
  CriticalSectionLock lock(_lock);
  return _subscriptions.Count_Get();
}

DirShellWatcherManager::DirWatchData* DirShellWatcherManager::Subscription_Get(DirShellWatcher* watcher) {
  CriticalSectionLock lock(_lock);
  for (int i = 0; i < _subscriptions.Count_Get(); ++i)
    if (_subscriptions[i]->watchers.IndexOf(watcher) >= 0) return _subscriptions[i];
  return nullptr;
}
