/*
 * Turns a request into a tip that appears after a delay and leaves by itself. Show stores the
 * request and starts the timer; OnTick compares the clock with the stored start and shows or hides
 * the tip. Show calls Hide before it sets the new request, because Hide clears the request flag
 * and stops the timer.
 */
#include "gui/resources/ToolTipManager.h"

#include "foundation/Thread.h"
#include "gui/Window.h"
#include "gui/WindowMap.h"

namespace {

constexpr uint64_t TicksPerMs = 10000;

uint64_t Now() { return TimerManager::GetTicks() * TicksPerMs; }

}  // namespace

ToolTipManager::ToolTipManager() {
  _timer.Interval_Set(10);
  _timer.Tick.Bind(this, &ToolTipManager::OnTick);
}

ToolTipManager::~ToolTipManager() { _timer.Stop(); }

void ToolTipManager::Show(Window* owner, int x, int y, const wchar_t* text, int delay) {
  if (!IsMainThread()) return;
  Hide();
  _owner = owner ? owner->ObjectId_Get() : ObjectId();
  _text.Assign(text ? text : L"");
  _x = x;
  _y = y;
  Delay = delay < 0 ? DefaultDelay : delay;
  _start = Now();
  _requested = true;
  _timer.Start();
}

void ToolTipManager::Hide() {
  _requested = false;
  _timer.Stop();
  _tip->SetVisible(false);
}

void ToolTipManager::OnTick(Object*&, EventArgs&) {
  uint64_t now = Now();
  uint64_t due = _start + static_cast<uint64_t>(Delay) * TicksPerMs;
  if (now >= due && !_tip->IsVisible()) {
    _tip->EnsureHandle();
    _tip->ShowAt(_text.Text(), _x, _y);
    // A tip that did not appear ends the request; otherwise the next tick would try again.
    if (!_tip->IsVisible()) {
      Hide();
      return;
    }
  }
  if (now >= due + static_cast<uint64_t>(ShowTime) * TicksPerMs) {
    Hide();
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  if (!under) return;
  // This also runs during the delay, so leaving the owner cancels a waiting request. An owner
  // destroyed meanwhile is not found by its id.
  Window* owner = ObjectIndex::Find<Window>(_owner);
  if (owner && WindowMap::Find(under) == owner) return;
  Hide();
}
