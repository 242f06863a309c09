#pragma once
// Keeps the keyboard focus across a message box or a browser the wizard shows: the box takes it
// from the control that had it, and on the way back the system gives it to the window itself, where
// Enter would press the page's default button rather than the one the user had reached.
#include <windows.h>

namespace setup {

class FocusKeeper {
public:
  FocusKeeper() : _focus(::GetFocus()) {}
  ~FocusKeeper() {
    if (!_focus || !::IsWindow(_focus) || !::IsWindowVisible(_focus) || !::IsWindowEnabled(_focus)) return;
    // Only where nothing else took the focus meanwhile.
    HWND now = ::GetFocus();
    if (!now || now == ::GetAncestor(_focus, GA_ROOT)) ::SetFocus(_focus);
  }
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
  HWND _focus;
};

}  // namespace setup
