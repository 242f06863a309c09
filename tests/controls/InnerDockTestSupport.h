#pragma once
// Real mouse input, screen reads and an event log for the splitter, pane and tab-strip tests.
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace innerdock {

template <class T, class... A> RefPtr<T> Make(A... args) {
  RefPtr<T> p;
  p.Attach(new T(args...));
  return p;
}

// Records the names of the events it is bound to, in order.
struct EventLog : Object {
  std::vector<std::string> names;
  std::string Joined() const {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
    return all;
  }
};

// A handler object that logs one name.
struct NamedListener : Object {
  NamedListener(EventLog* log, const char* name) : log(log), name(name) {}
  void On(Object*&, EventArgs&) { log->names.push_back(name); }
  EventLog* log;
  std::string name;
};

// Moves the cursor to a screen point and sends one mouse event there (0: a move only).
inline void MouseAt(POINT p, DWORD flags = 0) {
  SetCursorPos(p.x, p.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags ? flags : MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(in));
  testsupport::PumpUntilIdle();
}

using testsupport::ReadScreen;

}  // namespace innerdock
