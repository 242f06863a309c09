#include "foundation/Timer.h"

TimerManager::TickSource TimerManager::_tickSource = &GetTickCount;

Timer::~Timer() { Stop(); }

void Timer::Start() {
  Stop();
  TimerManager* manager = TimerManager::Instance();
  TimerManager::ThreadContext* context = manager ? manager->Contexts_Get().FindCurrent() : nullptr;
  if (!context) return;
  _running = true;
  _start = TimerManager::GetTicks();
  _due = _start + static_cast<uint64_t>(_interval);
  _ownerThreadId = GetCurrentThreadId();
  manager->AddTimer(this, context);
}

void Timer::Stop() {
  if (!_running) return;
  _running = false;
  if (TimerManager* manager = TimerManager::Instance()) manager->RemoveTimer(this);
}

void Timer::Interval_Set(int milliseconds) {
  if (milliseconds < 1) milliseconds = 1;
  if (milliseconds == _interval) return;
  int old = _interval;
  _interval = milliseconds;
  if (_running) _due += static_cast<uint64_t>(static_cast<int64_t>(milliseconds) - old);
}

TimerManager::ThreadContext::~ThreadContext() {
  // On the stopping thread these fail quietly: the system took the window and its timer when the
  // owner thread ended.
  if (windowTimerId && window.handle) KillTimer(window.handle, windowTimerId);
  AidWnd::Destroy(window);
}

TimerManager::TimerManager() {
  _lastTick = _tickSource();
  if (ThreadList* list = ThreadList::Instance()) list->AddContextList(&_contexts);
}

TimerManager::~TimerManager() {
  if (ThreadList* list = ThreadList::Instance()) list->RemoveContextList(&_contexts);
}

void TimerManager::TickSource_Set(TickSource source) {
  TimerManager* manager = Instance();
  if (!manager) {
    _tickSource = source ? source : &GetTickCount;
    return;
  }
  CriticalSectionLock lock(manager->_lock);
  manager->GetTicks();  // count up to now on the old source
  _tickSource = source ? source : &GetTickCount;
  manager->_lastTick = _tickSource();
}

uint64_t TimerManager::GetTicks() {
  TimerManager* manager = Instance();
  if (!manager) return 0;
  CriticalSectionLock lock(manager->_lock);
  DWORD now = _tickSource();
  manager->_ticks += static_cast<DWORD>(now - manager->_lastTick);
  manager->_lastTick = now;
  return manager->_ticks;
}

void TimerManager::AddTimer(Timer* timer, ThreadContext* context) {
  if (context->timers.IndexOf(timer) < 0) context->timers.Add(timer);
  if (context->timers.Count_Get() != 1) return;
  if (!context->window.handle) AidWnd::Create(nullptr, context->window);
  // An explicit id: a window timer set with id 0 could not be killed by the value SetTimer returns.
  if (context->window.handle && SetTimer(context->window.handle, WindowTimerId, WindowTimerMs, &TimerProc))
    context->windowTimerId = WindowTimerId;
}

void TimerManager::RemoveTimer(Timer* timer) {
  // The owner's context, whichever thread stops the timer: a timer left in a list after it died
  // would be fired from freed memory.
  ThreadContext* context = _contexts.Find(timer->_ownerThreadId);
  if (!context) return;
  int index = context->timers.IndexOf(timer);
  if (index < 0) return;
  context->timers.RemoveAt(index);
  if (context->timers.Count_Get() == 0 && context->windowTimerId) {
    KillTimer(context->window.handle, context->windowTimerId);
    context->windowTimerId = 0;
  }
}

void CALLBACK TimerManager::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  TimerManager* manager = Instance();
  ThreadContext* context = manager ? manager->_contexts.FindCurrent() : nullptr;
  if (!context) return;
  uint64_t now = GetTicks();
  for (int i = 0; i < context->timers.Count_Get(); ++i) {
    Timer* t = context->timers[i];
    if (!t->_running || now < t->_due) continue;
    if (t->Tick.HasHandlers()) t->Tick.Invoke();
    now = GetTicks();
    // The handler may have stopped, restarted or destroyed the timer: only a timer still listed
    // is touched again. Missed periods are skipped, the phase of the start kept.
    if (context->timers.IndexOf(t) < 0 || !t->_running) continue;
    uint64_t interval = static_cast<uint64_t>(t->_interval);
    t->_due = t->_start + (now - t->_start) / interval * interval + interval;
  }
}
