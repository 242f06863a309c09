#pragma once
// The system push button: a click event of its own, an optional width that follows the caption,
// and a way to give it the focus with the pressed look without clicking it.
#include "gui/Control.h"

class Button : public Control {
public:
  Button();
  ~Button() override;

  // Raised when the system button reports a click; hides the widget's posted Click, which a
  // button never raises.
  MultiDelegate<EventArgs> Click;

  // Posted behind a simulated press: its release has been handled.
  static constexpr UINT EndSuppressMessage = WM_APP + 0x60;

  void OnLayout() override;
  void OnCommandReflect(UINT code) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Gives the button, or takes from it, the focus with the pressed look; raises nothing.
  void SimulatePress(bool takeFocus, bool changeFocus);

  bool AutoSize = false;
  int TextMarginLeft = 6;
  int TextMarginTop = 2;
  int TextMarginRight = 6;
  int TextMarginBottom = 2;
  bool ClickSuppressed = false;
};

// A button captioned "...".
class ButtonBrowse : public Button {
public:
  ~ButtonBrowse() override { DisposeOnce(); }
  void OnCreate() override;
};
