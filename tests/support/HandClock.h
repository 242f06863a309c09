#pragma once
// A clock the test moves by hand, put in the place of the timers' tick source for its lifetime.
#include <windows.h>

#include "foundation/Timer.h"

namespace testsupport {

class HandClock {
public:
  explicit HandClock(DWORD start = 1000) {
    Now() = start;
    TimerManager::TickSource_Set(&Ticks);
  }
  ~HandClock() { TimerManager::TickSource_Set(nullptr); }
  HandClock(const HandClock&) = delete;
  HandClock& operator=(const HandClock&) = delete;

  void Advance(DWORD ms) { Now() += ms; }
  // Moves the clock, then runs one pass of the calling thread's timers.
  void Pass(DWORD ms) {
    Advance(ms);
    TimerManager::TimerProc(nullptr, WM_TIMER, 0, 0);
  }

private:
  static DWORD& Now() {
    static DWORD now = 0;
    return now;
  }
  static DWORD WINAPI Ticks() { return Now(); }
};

}  // namespace testsupport
