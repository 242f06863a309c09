#pragma once
// The per-thread services of the foundation, created once for the whole test program on its main
// thread in the order of start-up (the window of the main thread's message manager and of the
// system watcher manager come before the Windows version is known), and helpers that pump the
// calling thread's messages while waiting for something.
#include <windows.h>

#include <functional>

#include "foundation/HandleWatcher.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/SystemInfo.h"
#include "foundation/SystemWatcher.h"
#include "foundation/Thread.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"

#include "support/Pump.h"

namespace threadtest {

using testsupport::PumpUntil;
using testsupport::PumpWaiting;

// Whether the window is a top-level one (not message-only, not a child).
bool IsTopLevel(HWND wnd);

// Raw handles of the services, valid for the whole test program.
struct Services {
  HWND mainMsgrWindowBeforeVersion = nullptr;
  HWND systemWatcherWindow = nullptr;
};
const Services& TheServices();

// Runs a body given as a function on a Thread (IRunnable counted with the test's own reference).
class FunctionRunnable : public Object, public IRunnable {
public:
  std::function<void()> body;
  void Run() override {
    if (body) body();
  }
};

}  // namespace threadtest
