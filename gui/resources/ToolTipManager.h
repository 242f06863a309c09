#pragma once
// The program's tool tips: one tip window of its own, driven by a 10 ms timer. A request (owner
// window, screen point, text, delay) waits for its delay, shows the tip 24 pixels below the
// point, hides it after ShowTime, and hides it at once when the cursor leaves the owner's window.
// GUI thread only: requests from other threads are ignored.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Timer.h"
#include "gui/resources/ToolTipCtrl.h"

class Window;

class ToolTipManager : public ObjectSingleton<ToolTipManager> {
public:
  ToolTipManager();
  ~ToolTipManager() override;

  // delay in ms; negative: DefaultDelay. Hides the current tip first.
  virtual void Show(Window* owner, int x, int y, const wchar_t* text, int delay);
  virtual void Hide();

  // One step of the timer; public for tests that drive the clock.
  void OnTick(Object*& sender, EventArgs& args);

  // A request is waiting or its tip shows.
  bool Visible_Get() const { return _requested; }
  const String& Text_Get() const { return _text; }
  ToolTipCtrl* Tip_Get() const { return _tip.Get(); }

  int32_t Delay = 500;
  int32_t DefaultDelay = 500;
  int32_t ShowTime = 15000;

private:
  Timer _timer;
  String _text;
  int _x = 0;
  int _y = 0;
  Holder<ToolTipCtrl> _tip;
  // When the request was made, in 100-ns units like every time of the system; the delays are
  // milliseconds and are turned into the same unit before they are compared.
  uint64_t _start = 0;
  ObjectId _owner;
  bool _requested = false;
};
