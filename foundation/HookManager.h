#pragma once
// Thread hooks. Every listed thread gets a HookManager that installs a message-filter, a mouse and
// a keyboard hook for that thread alone and turns their calls into two events: HookActivity for
// any call (so posted calls are delivered while menus, dialog boxes and message boxes run their
// own loops) and KeyHook for every key, where a handled key is swallowed.
#include <windows.h>

#include "foundation/HandleKeeperHook.h"
#include "foundation/Holder.h"
#include "foundation/KeyArgs.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/ThreadList.h"

class HookManager : public Object {
public:
  // Installs the three hooks for the calling thread.
  HookManager();
  ~HookManager() override;

  // The calling thread's manager, or null.
  static HookManager* Current();

  // Any of the three hooks was called with a code of 0 or more; sender the manager.
  MultiDelegate<EventArgs> HookActivity;
  // The keyboard hook was called with a code of 0 or more; Key is the virtual-key code. A handler
  // that sets Handled discards the keystroke.
  MultiDelegate<KeyArgs> KeyHook;

  HandleKeeperHook msgFilterHook;
  HandleKeeperHook mouseHook;
  HandleKeeperHook keyboardHook;

  static LRESULT CALLBACK MsgFilterProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
};

class HookManagerList : public ObjectSingleton<HookManagerList> {
public:
  // Each record creates its thread's manager, on that thread.
  class ThreadContext : public ThreadContextBase {
  public:
    Holder<HookManager> manager;
  };

  HookManagerList();
  ~HookManagerList() override;

  ThreadContextList<ThreadContext>& Contexts_Get() { return _contexts; }

private:
  ThreadContextList<ThreadContext> _contexts;
};
