#pragma once
// Counts the moves of one window of the toolkit, from the messages its object sees: layouts that
// place a window twice show up as two.
#include <windows.h>

#include "gui/Window.h"

namespace testsupport {

class MoveCounter : public Object {
public:
  explicit MoveCounter(Window* window) : _window(window) { window->Message.Bind(this, &MoveCounter::OnMessage); }
  ~MoveCounter() override { _window->Message.Unbind(this); }
  void OnMessage(Object*&, WndMsgArgs& args) {
    if (args.Msg == WM_WINDOWPOSCHANGED) ++moves;
  }
  int moves = 0;

private:
  Window* _window;
};

}  // namespace testsupport
