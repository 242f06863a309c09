#pragma once
// Threads. Every thread of the program is a Thread object: the first one constructed stands for
// the main thread (MainThread), every later one creates and runs a thread of its own. A started
// thread is listed in ThreadList, which gives it a record in each per-thread service (hooks,
// message manager, timers, folders) on the thread itself.
//
// A thread is never ended by force: killing it could leave the heap or a library lock held and
// hang the process. Stop asks (running flag, wake, WM_QUIT), waits a while for the body to return,
// and when the body is still blocked after that, leaves it to finish on its own: the thread is
// taken off the list at once and removes its own records when its body returns. A body that may
// block that long keeps references to whatever it touches, since its owner may go meanwhile.
#include <windows.h>

#include <atomic>

#include "foundation/CriticalSection.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Event.h"
#include "foundation/Holder.h"
#include "foundation/Object.h"

// The body of a thread.
class IRunnable {
public:
  virtual void Run() = 0;

protected:
  ~IRunnable() = default;
};

class Thread : public Object {
public:
  // How long Stop waits for the body to return before leaving it to finish on its own.
  static constexpr DWORD StopWaitMs = 1000;

  Thread();
  ~Thread() override;

  // Stops the thread when the object goes.
  void Dispose() override;
  // Runs first on the new thread, after its records exist.
  virtual void OnThreadStart() {}

  // Starts a new thread running runnable, or raising Execute when runnable is null. False for the
  // object of the main thread and when the thread could not be created.
  bool Start(IRunnable* runnable = nullptr);
  // Clears the running flag, wakes the thread, posts it WM_QUIT and waits for its body to return
  // (never on itself); then takes it off ThreadList. The records of a thread whose body returned
  // go now; those of a body still running go when it returns, on its own thread.
  void Stop();
  // Ends the thread's current wait in Sleep at once.
  void Wake();
  // Interruptible pause, called by the thread on its own object; returns at once when the object
  // is not running.
  void Sleep(DWORD milliseconds);

  bool IsRunning() const { return _running.load(); }
  DWORD Id() const { return _id.load(); }
  bool IsAttached() const { return _attached; }

  // The body when no runnable is given; sender the Thread.
  MultiDelegate<EventArgs> Execute;

private:
  struct Shared;
  static DWORD WINAPI StartRoutine(void* param);

  HANDLE _handle = nullptr;
  std::atomic<DWORD> _id{0};
  Event _wake;
  CriticalSection _lock;  // guards the wake event
  std::atomic<bool> _running{false};
  IRunnable* _runnable = nullptr;
  bool _attached = false;
  // What the running thread and this object share; it outlives either of them.
  Shared* _shared = nullptr;

  static std::atomic<long> _constructed;
};

// The main thread: the first Thread of the process, built during static initialisation. Being on
// the main thread means MainThread->Id() == GetCurrentThreadId().
extern Holder<Thread> MainThread;

// Whether the calling thread is the main thread; false while there is no main thread (during
// static initialisation and after its end).
bool IsMainThread();

// The message loop of a thread: gets, translates and dispatches every message of the thread until
// WM_QUIT; returns the quit code.
int RunMessageLoop();

// The pump of a nested (modal) wait: dispatches the messages waiting for the calling thread and
// returns true. When it meets WM_QUIT it posts it again, so that the thread's own loop still
// ends, and returns false: the caller stops waiting.
bool DispatchWaitingMessages();
