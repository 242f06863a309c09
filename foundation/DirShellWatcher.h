#pragma once
// Watchers of shell folders. A DirShellWatcher tells its listeners that something changed in or
// below one folder of the shell's namespace, named by its absolute item ID list.
// DirShellWatcherManager subscribes each watched folder once to the shell's change notification,
// for all events and recursively, on its hidden window, giving each subscription its own window
// message (10000 + slot); when the shell sends that message, the Changed messenger of every
// watcher of the folder is posted. A burst of notifications before a watcher's thread runs again
// is one delivery, since a messenger holds at most one pending post. What changed is not looked at.
#include <cstdint>

#include "foundation/AidWnd.h"
#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/ItemIdList.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"

class DirShellWatcher : public Object {
public:
  DirShellWatcher();
  ~DirShellWatcher() override;

  // Stops watching.
  void Dispose() override { Unwatch(); }

  // Watches the folder of list in place of an earlier one; false (and idle) for an empty list or
  // when no more folders can be watched.
  bool Watch(const ItemIdList& list);
  void Unwatch();

  bool Watching_Get() const { return _watching; }

  // Its listeners run on the thread that created the watcher.
  MultiMessenger Changed;

private:
  bool _watching = false;
};

class DirShellWatcherManager : public ObjectSingleton<DirShellWatcherManager>, public AidWnd::IMsgCallback {
public:
  static const UINT FirstMessage = 10000;
  static const int SlotCount = 5000;

  // One subscription of one folder.
  class DirWatchData : public Object {
  public:
    // Ends the shell's subscription.
    ~DirWatchData() override;

    uint64_t checksum = 0;          // CRC-64 of the folder's item ID list: the key
    ArrayList<DirShellWatcher> watchers;  // in order of attachment; not owning
    ULONG notificationId = 0;       // 0 when the shell gave none
    uint16_t message = 0;           // 10000 to 14999
  };

  DirShellWatcherManager();
  ~DirShellWatcherManager() override;

  bool Add(DirShellWatcher* watcher, const ItemIdList& list);
  void Remove(DirShellWatcher* watcher);
  // (Re)subscribes d to the shell for the folder of list.
  void StartNotification(DirWatchData* d, const ItemIdList& list);

  LRESULT OnMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Read-only views for checks and tests.
  int SubscriptionCount_Get();
  // The subscription that holds the watcher, or null.
  DirWatchData* Subscription_Get(DirShellWatcher* watcher);
  HWND Window_Get() const { return _window.handle; }

private:
  void RemoveLocked(DirShellWatcher* watcher);

  AutoPtrList<DirWatchData> _subscriptions;
  AidWnd _window;
  DirWatchData* _slots[SlotCount] = {};
  // Watchers live on the threads of their folder trees, while the shell's messages arrive on the
  // manager's thread: the collections are shared between them.
  CriticalSection _lock;
};
