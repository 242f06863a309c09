#include "controls/Button.h"

#include "gui/TextFit.h"

Button::Button() : Click(this) { SetClassName(L"Button"); }

Button::~Button() { DisposeOnce(); }

void Button::OnLayout() {
  if (AutoSize) {
    EnsureHandle();
    SetClientWidth(*this, TextMarginLeft + TextMarginRight + OwnTextWidth(*this));
  }
  Control::OnLayout();
}

void Button::OnCommandReflect(UINT code) {
  if (code == BN_CLICKED && !ClickSuppressed) Click.Invoke();
}

void Button::SimulatePress(bool takeFocus, bool changeFocus) {
  HWND handle = Handle_Get();
  if (!handle) return;
  if (takeFocus && changeFocus) SetFocus(true);
  ClickSuppressed = true;
  // The system button takes the focus and shows itself pressed, then sees the release far outside
  // itself and reports no click.
  PostMessageW(handle, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4));
  PostMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(-20000, -20000));
  PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(-20000, -20000));
  if (!takeFocus && changeFocus) SetFocus(false);
  // Up until the posted messages are handled: the timer pass comes after them.
  StartTimerCall(&Button::EndSuppress, EventArgs());
}

void Button::EndSuppress(EventArgs) { ClickSuppressed = false; }

void ButtonBrowse::OnCreate() {
  Button::OnCreate();
  SetText(L"...");
}
