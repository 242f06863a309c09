#pragma once
// A borderless tool window for drop-down panels: it shows one widget and runs its own message
// loop until it closes by Return (1), Escape, loss of the focus or the end of the program (2).
#include "foundation/Holder.h"
#include "gui/Form.h"

class PopupForm : public Form {
public:
  enum { ResultReturn = 1, ResultOther = 2 };

  PopupForm();
  ~PopupForm() override { DisposeOnce(); }

  // Shows content in the screen rectangle (fitted to a monitor) and returns how the popup closed.
  int ShowPopup(Widget* content, int x, int y, int width, int height);

  void OnCreate() override;
  void OnLayout() override;
  void OnClose() override;
  void OnFocusWithinChanged() override;
  void OnKeyDown(KeyArgs& args) override;

  int Result_Get() const { return _result; }
  // Ends the popup with code unless its closing is vetoed; nothing once its window is gone.
  void CloseWith(int code);
  const RECT& PopupBounds_Get() const { return _popupBounds; }

private:
  void CloseUnlessCancelled();

  RefPtr<Widget> _content;
  int _result = 0;
  RECT _popupBounds{0, 0, 0, 0};
};
