#pragma once
// Objects that cache system state (theme data, the monitor list) are SystemWatchers: the manager
// receives the system's setting-change broadcast on its hidden top-level window and tells every
// watcher on the main thread.
#include "foundation/AidWnd.h"
#include "foundation/ArrayList.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"

class SystemWatcher : public HeapedObject {
public:
  // Listed with the manager from construction to destruction (when a manager exists).
  SystemWatcher();
  ~SystemWatcher() override;

  // A system setting changed (WM_SETTINGCHANGE); runs on the manager's thread.
  virtual void OnSystemChange() {}
};

class SystemWatcherManager : public ObjectSingleton<SystemWatcherManager>, public AidWnd::IMsgCallback {
public:
  // Creates the window. The manager is made at start-up before the Windows version is known, so
  // its window is a top-level pop-up: only top-level windows receive the broadcast.
  SystemWatcherManager();
  ~SystemWatcherManager() override;

  void Add(SystemWatcher* watcher);
  void Remove(SystemWatcher* watcher);
  int Count_Get();
  HWND Window_Get() const { return _window.handle; }

  LRESULT OnMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  ArrayList<SystemWatcher> _watchers;
  CriticalSection _lock;  // guards the list; held while the watchers are called
  AidWnd _window;
};
