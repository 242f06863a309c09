#pragma once
// Timers raise Tick periodically on the thread that started them. All timers of a thread share
// one 10 ms window timer, which exists while at least one of them runs; TimerManager keeps one
// timer context per listed thread and the 64-bit millisecond clock that timers and delayed calls
// share.
#include <windows.h>

#include <cstdint>

#include "foundation/AidWnd.h"
#include "foundation/ArrayList.h"
#include "foundation/CriticalSection.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Singleton.h"
#include "foundation/ThreadList.h"

class Timer {
public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer();

  // Starts (again) on the calling thread, which owns the timer from now on; first due one
  // interval from now. A thread without a timer context cannot run timers: the timer stays
  // stopped.
  void Start();
  // Stops the timer; it is taken out of its owner thread's context.
  void Stop();
  // Below 1 is taken as 1. A running timer keeps its phase: its due time moves by the change.
  void Interval_Set(int milliseconds);
  int Interval_Get() const { return _interval; }
  bool IsRunning() const { return _running; }
  uint64_t Due_Get() const { return _due; }

  // Raised when due; no sender.
  MultiDelegate<EventArgs> Tick;

private:
  friend class TimerManager;
  int _interval = 1000;
  uint64_t _due = 0;
  uint64_t _start = 0;
  bool _running = false;
  // The thread whose context lists the timer while it runs.
  DWORD _ownerThreadId = 0;
};

class TimerManager : public ObjectSingleton<TimerManager> {
public:
  // The id of each thread's window timer.
  static constexpr UINT_PTR WindowTimerId = 1;
  static constexpr UINT WindowTimerMs = 10;

  class ThreadContext : public ThreadContextBase {
  public:
    ~ThreadContext() override;
    UINT_PTR windowTimerId = 0;  // 0 while no window timer is set
    ArrayList<Timer> timers;     // running timers in order of their (re)start; not owning
    AidWnd window;               // no receiver: the timer procedure does the work
  };

  // The source of the clock: GetTickCount, or a test's stand-in.
  typedef DWORD(WINAPI* TickSource)();

  TimerManager();
  ~TimerManager() override;

  // Milliseconds since the manager was created; any thread. Carries a wrap of the 32-bit source.
  static uint64_t GetTicks();
  static void TickSource_Set(TickSource source);

  void AddTimer(Timer* timer, ThreadContext* context);
  void RemoveTimer(Timer* timer);

  // The procedure of the window timer: fires the calling thread's due timers.
  static void CALLBACK TimerProc(HWND wnd, UINT message, UINT_PTR id, DWORD time);

  ThreadContextList<ThreadContext>& Contexts_Get() { return _contexts; }

private:
  ThreadContextList<ThreadContext> _contexts;
  CriticalSection _lock;  // guards the clock
  DWORD _lastTick = 0;
  uint64_t _ticks = 0;
  static TickSource _tickSource;
};
