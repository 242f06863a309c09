// Round trips between two threads: a call posted through a messenger to the other thread and run
// there, which posts the next one back (project), against bare PostMessage between a window of
// each thread with GetMessage loops (baseline). The work per trip is the same: one posted message
// each way and one handler call on each side. Under Wine every trip is a few server calls, whose
// cost swings with the load of the machine: the two ways take turns in chunks, so that a swing
// weighs on both alike.
#include <windows.h>

#include <atomic>

#include "BenchTimer.h"
#include "foundation/HookManager.h"
#include "foundation/Messenger.h"
#include "foundation/MsgrManager.h"
#include "foundation/Thread.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"

namespace {

const int Trips = 50000;
const int Chunks = 10;
const int ChunkTrips = Trips / Chunks;

// ---- project: messengers ----

struct Side;
Side* mainSide = nullptr;
Side* workerSide = nullptr;

// One end of the ping-pong; its messenger belongs to the thread that made it.
struct Side : Object {
  Side() : messenger(this) { messenger.Bind(this, &Side::OnCall); }
  void OnCall(Object*&, EventArgs&) {
    if (this == mainSide) {
      if (++trips == ChunkTrips) {
        trips = 0;
        PostQuitMessage(0);
        return;
      }
      workerSide->messenger.Post();
    } else {
      mainSide->messenger.Post();
    }
  }
  Messenger messenger;
  int trips = 0;
};

struct WorkerBody : Object, IRunnable {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  void Run() override {
    RefPtr<Side> side;
    side.Attach(new Side);
    workerSide = side;
    SetEvent(ready);
    RunMessageLoop();
    workerSide = nullptr;
  }
};

class Project {
public:
  Project() {
    threads = new ThreadList();
    hooks = new HookManagerList();
    msgrs = new MsgrManagerList();
    timers = new TimerManager();
    side.Attach(new Side);
    mainSide = side;
    body.Attach(new WorkerBody);
    worker = new Thread();
    worker->Start(body);
    WaitForSingleObject(body->ready, INFINITE);
  }
  ~Project() {
    worker->Stop();
    worker->ReleaseRef();
    CloseHandle(body->ready);
    mainSide = nullptr;
    side.Release();
    timers->ReleaseRef();
    msgrs->ReleaseRef();
    hooks->ReleaseRef();
    threads->ReleaseRef();
  }
  double Chunk() {
    return bench::Time([&] {
      workerSide->messenger.Post();
      RunMessageLoop();
    });
  }

private:
  ThreadList* threads;
  HookManagerList* hooks;
  MsgrManagerList* msgrs;
  TimerManager* timers;
  RefPtr<Side> side;
  RefPtr<WorkerBody> body;
  Thread* worker;
};

// ---- baseline: bare windows ----

HWND mainWindow = nullptr;
HWND workerWindow = nullptr;
int baselineTrips = 0;
const UINT PingMessage = WM_APP + 1;

LRESULT CALLBACK MainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == PingMessage) {
    if (++baselineTrips == ChunkTrips) {
      baselineTrips = 0;
      PostQuitMessage(0);
    }
    else PostMessageW(workerWindow, PingMessage, 0, 0);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

LRESULT CALLBACK WorkerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == PingMessage) {
    PostMessageW(mainWindow, PingMessage, 0, 0);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND MakeWindow(const wchar_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  return CreateWindowExW(0, name, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void Loop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

DWORD WINAPI BaselineWorker(void* ready) {
  workerWindow = MakeWindow(L"BenchWorker", WorkerProc);
  SetEvent(ready);
  Loop();
  DestroyWindow(workerWindow);
  return 0;
}

class Baseline {
public:
  Baseline() {
    mainWindow = MakeWindow(L"BenchMain", MainProc);
    ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread = CreateThread(nullptr, 0, BaselineWorker, ready, 0, &id);
    WaitForSingleObject(ready, INFINITE);
  }
  ~Baseline() {
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(ready);
    DestroyWindow(mainWindow);
  }
  double Chunk() {
    return bench::Time([&] {
      PostMessageW(workerWindow, PingMessage, 0, 0);
      Loop();
    });
  }

private:
  HANDLE ready;
  HANDLE thread;
  DWORD id = 0;
};

}  // namespace

int main() {
  Project project;
  Baseline baseline;
  double projectSeconds = 0, baselineSeconds = 0;
  for (int i = 0; i < Chunks; ++i) {
    projectSeconds += project.Chunk();
    baselineSeconds += baseline.Chunk();
  }
  bench::Report(projectSeconds, baselineSeconds);
  return 0;
}
