#pragma once
// Helpers of the controls' and dialogs' tests: a counter of events, a script of steps that runs
// inside a modal loop from the thread's timer, and real key presses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/Timer.h"
#include "gui/Form.h"
#include "gui/window/WindowTestSupport.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace dlgtest {

// A shown top-level form for controls to live in.
inline RefPtr<wintest::LogForm> ShownForm() {
  RefPtr<wintest::LogForm> form;
  form.Attach(new wintest::LogForm());
  form->SetStyle(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  form->SetBounds(100, 100, 560, 420);
  form->BackgroundFill = true;
  form->EnsureHandle();
  return form;
}

// A new control of that class, a shown child of parent at those bounds.
template <class T> RefPtr<T> AddChild(Window* parent, int left, int top, int right, int bottom) {
  RefPtr<T> child;
  child.Attach(new T());
  child->Parent_Set(parent);
  child->SetBounds(left, top, right, bottom);
  child->SetVisible(true);
  return child;
}

// Counts the events it is bound to.
struct Counter : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

// Steps run one after the other from a 10 ms timer of the calling thread, so they run inside the
// modal loops of dialogs; a step that returns false is tried again at the next tick.
class Script : public Object {
public:
  typedef std::function<bool()> Step;

  // giveUp runs when a step has not succeeded within the patience (it should end the dialog).
  explicit Script(std::vector<Step> steps, std::function<void()> giveUp = nullptr)
      : _steps(std::move(steps)), _giveUp(std::move(giveUp)) {
    _timer.Tick.Bind(this, &Script::OnTick);
    _timer.Interval_Set(10);
    _timer.Start();
  }
  ~Script() override { _timer.Stop(); }
  bool Done() const { return _next >= _steps.size(); }
  bool GaveUp() const { return _gaveUp; }

private:
  void OnTick(Object*&, EventArgs&) {
    if (_running || Done()) return;
    _running = true;
    if (_tries == 0) _stepStart = GetTickCount();
    ++_tries;
    if (_steps[_next]()) {
      ++_next;
      _tries = 0;
    } else if (GetTickCount() - _stepStart > testsupport::kPatienceMs / 2) {
      _gaveUp = true;
      _next = _steps.size();
      if (_giveUp) _giveUp();
    }
    _running = false;
    if (Done()) _timer.Stop();
  }

  std::vector<Step> _steps;
  std::function<void()> _giveUp;
  size_t _next = 0;
  int _tries = 0;
  DWORD _stepStart = 0;
  bool _running = false;
  bool _gaveUp = false;
  Timer _timer;
};

// A press and a release of a key through the system's input queue (the keyboard hook sees only
// such keys).
inline void PressKey(WORD key, bool shift = false) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
  };
  if (shift) add(VK_SHIFT, false);
  add(key, false);
  add(key, true);
  if (shift) add(VK_SHIFT, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Presses the key times over when window is the foreground window, and asks for the foreground
// otherwise: a key sent through the input queue goes to whichever window is in the foreground at
// that moment, and a program beside the test may have taken it since the last step. Returns
// whether the keys were sent, so a script step can try again at its next tick.
inline bool PressKeyInto(HWND window, WORD key, int times = 1) {
  if (GetForegroundWindow() != window) {
    SetForegroundWindow(window);
    return false;
  }
  for (int i = 0; i < times; ++i) PressKey(key);
  return true;
}

struct WindowSearch {
  const wchar_t* name;
  HWND found;
};

inline BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  WindowSearch* s = reinterpret_cast<WindowSearch*>(param);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (wcscmp(name, s->name) == 0 && IsWindowVisible(window) && IsWindowEnabled(window)) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

// A visible, enabled top-level window of that class of the thread (a running dialog); null when
// there is none.
inline HWND FindThreadWindow(DWORD threadId, const wchar_t* className) {
  WindowSearch search{className, nullptr};
  EnumThreadWindows(threadId, &MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Where a shot reads its pixels: the screen (with whatever stands over the window, a dropped menu
// say) or the window's own surface.
enum class ShotSource { Screen, Window };

// Draws the window at once and saves what the screen (or the window's own surface) shows of it,
// frame included, as build/screenshots/<name>. A tool-tip window is read from its own surface:
// under Wine the screen showed the form beneath in its place, while the tip had drawn its text.
inline bool ShootWindow(HWND window, const std::wstring& name, ShotSource source = ShotSource::Screen) {
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpFor(300);  // the display server shows what was drawn a little later
  RECT r{};
  GetWindowRect(window, &r);
  HWND from = source == ShotSource::Screen ? nullptr : window;
  HDC pixels = source == ShotSource::Screen ? GetDC(nullptr) : GetWindowDC(window);
  int x = source == ShotSource::Screen ? r.left : 0;
  int y = source == ShotSource::Screen ? r.top : 0;
  HDC memory = CreateCompatibleDC(pixels);
  HBITMAP bitmap = CreateCompatibleBitmap(pixels, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, pixels, x, y, SRCCOPY);
  SelectObject(memory, old);
  bool saved = testsupport::SaveScreenshot(bitmap, name);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(from, pixels);
  return saved;
}

}  // namespace dlgtest
