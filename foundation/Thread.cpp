// Thread objects and their start routine. The start routine and Stop meet in a small block that
// both own (Shared): its phase tells whether the body still runs, returned, or was given up on by
// Stop, so neither side touches the other's memory after they part.
#include "foundation/Thread.h"

#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"

namespace {

enum Phase { Starting, Registering, Running, Done, Abandoned };

}  // namespace

struct Thread::Shared {
  explicit Shared(Thread* t) : thread(t) {}
  void Release() {
    if (--refs == 0) delete this;
  }

  std::atomic<int> refs{2};  // the Thread and its running thread
  CriticalSection lock;      // guards phase
  int phase = Starting;
  Thread* thread;
};

std::atomic<long> Thread::_constructed{0};

Holder<Thread> MainThread;

bool IsMainThread() {
  Thread* main = MainThread.Get();
  return main && main->Id() == GetCurrentThreadId();
}

Thread::Thread() {
  Execute.Sender_Set(this);
  if (_constructed++ == 0) {
    _attached = true;
    _handle = GetCurrentThread();
    _id = GetCurrentThreadId();
    _running = true;
  }
}

Thread::~Thread() { DisposeOnce(); }

void Thread::Dispose() { Stop(); }

bool Thread::Start(IRunnable* runnable) {
  if (_attached) return false;
  Stop();
  _runnable = runnable;
  _running = true;
  _shared = new Shared(this);
  DWORD id = 0;
  _handle = CreateThread(nullptr, 0, StartRoutine, _shared, 0, &id);
  if (!_handle) {
    _shared->Release();  // the thread's share: it never ran
    Stop();
    return false;
  }
  _id = id;
  return true;
}

DWORD WINAPI Thread::StartRoutine(void* param) {
  Shared* shared = static_cast<Shared*>(param);
  Thread* t = shared->thread;
  DWORD id = GetCurrentThreadId();
  IRunnable* runnable = nullptr;
  bool run;
  {
    CriticalSectionLock lock(shared->lock);
    run = shared->phase == Starting;  // else Stop gave up before the thread got going
    if (run) {
      shared->phase = Registering;
      t->_id = id;
      runnable = t->_runnable;
    }
  }
  if (!run) {
    shared->Release();
    return 0;
  }
  // Not under the shared lock: creating the records takes the list's lock, which a stopping
  // thread may hold.
  ThreadList* list = ThreadList::Instance();
  if (list) list->AddThread(t);
  {
    CriticalSectionLock lock(shared->lock);
    run = shared->phase == Registering;
    if (run) {
      shared->phase = Running;
      t->OnThreadStart();
    }
  }
  if (run) {
    if (runnable) {
      runnable->Run();
    } else if (t->Execute.HasHandlers()) {
      EventArgs args;
      t->Execute.Invoke(args);
    }
  }
  bool abandoned;
  {
    CriticalSectionLock lock(shared->lock);
    abandoned = shared->phase == Abandoned;
    if (!abandoned) shared->phase = Done;
  }
  // Given up on by Stop: the object may be gone and is only compared, never read; the records
  // are this thread's to drop.
  if (abandoned && (list = ThreadList::Instance())) {
    list->UnlistThread(t, id);
    list->RemoveRecords(t);
  }
  shared->Release();
  return 0;
}

namespace {

// How long a body gets to return on its own before the main thread runs its posted calls.
constexpr DWORD QuietWaitMs = 50;

// Waits for a thread's body to return. A body that does not return at once may itself be waiting
// for a call it posted to the main thread (a worker that needs the main thread held still, for
// one): the main thread then keeps running its posted calls (only those: no other message is
// dispatched) while it waits.
bool WaitForBody(HANDLE handle, DWORD milliseconds) {
  DWORD quiet = milliseconds < QuietWaitMs ? milliseconds : QuietWaitMs;
  if (WaitForSingleObject(handle, quiet) == WAIT_OBJECT_0) return true;
  MsgrManager* manager = IsMainThread() ? MsgrManager::Current() : nullptr;
  HWND window = manager ? manager->Window_Get() : nullptr;
  if (!window) return WaitForSingleObject(handle, milliseconds - quiet) == WAIT_OBJECT_0;
  DWORD start = GetTickCount() - quiet;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, window, MsgrManager::WakeMessage, MsgrManager::WakeMessage, PM_REMOVE))
      DispatchMessageW(&msg);
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds) return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, milliseconds - elapsed, QS_POSTMESSAGE);
    if (r == WAIT_OBJECT_0) return true;
    if (r != WAIT_OBJECT_0 + 1) return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
  }
}

}  // namespace

void Thread::Stop() {
  _running = false;
  if (_attached) return;
  if (_handle) {
    Wake();
    DWORD id = _id;
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    // A thread stopping itself (its owner let go of it on the thread) must not wait for itself.
    bool ended = id != GetCurrentThreadId() && WaitForBody(_handle, StopWaitMs);
    if (!ended && _shared) {
      CriticalSectionLock lock(_shared->lock);
      if (_shared->phase == Done) ended = true;
      else _shared->phase = Abandoned;
    }
    CloseHandle(_handle);
    _handle = nullptr;
    if (ThreadList* list = ThreadList::Instance()) {
      if (ended) list->RemoveThread(this);
      else list->UnlistThread(this, id);
    }
  }
  if (_shared) {
    _shared->Release();
    _shared = nullptr;
  }
  _id = 0;
  _runnable = nullptr;
}

void Thread::Wake() {
  CriticalSectionLock lock(_lock);
  if (_wake.Handle_Get()) _wake.Set();
}

void Thread::Sleep(DWORD milliseconds) {
  if (!_running) return;
  HANDLE wake;
  bool running;
  {
    CriticalSectionLock lock(_lock);
    if (!_wake.Handle_Get()) _wake.Create();
    _wake.Reset();
    wake = _wake.Handle_Get();
    // Stop clears the flag before it wakes: seen here, or its wake finds the event reset above.
    running = _running;
  }
  if (!running) return;
  if (wake) WaitForSingleObject(wake, milliseconds);
  else ::Sleep(milliseconds == INFINITE ? 0 : milliseconds);
}

int RunMessageLoop() {
  MSG msg;
  // A quit posted before the thread had a queue is lost: with the queue made, a thread already
  // told to stop does not start waiting.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  if (ThreadList* list = ThreadList::Instance()) {
    Thread* current = list->CurrentThread();
    if (current && !current->IsRunning()) return 0;
  }
  for (;;) {
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    if (r == 0) return static_cast<int>(msg.wParam);
    if (r == -1) return -1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}
