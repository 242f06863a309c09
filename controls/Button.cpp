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
  // Up until the posted messages are handled, and no longer: posted messages come in order and
  // before input, so a person's click right after them counts. A timer pass would come only after
  // that input and swallow the click.
  PostMessageW(handle, EndSuppressMessage, 0, 0);
  if (!takeFocus && changeFocus) SetFocus(false);
}

LRESULT Button::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == EndSuppressMessage) {
    ClickSuppressed = false;
    return 0;
  }
  return Control::WndProc(msg, wParam, lParam);
}

void ButtonBrowse::OnCreate() {
  Button::OnCreate();
  SetText(L"...");
}
