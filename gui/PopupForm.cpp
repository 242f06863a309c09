/*
 * Shows one widget in a topmost tool window and blocks the caller in a nested message loop until
 * that window is gone. ShowPopup stores the bounds and the content first, because OnCreate uses
 * both when the window is made. Return, Escape, focus loss and CloseWith all go through
 * CloseUnlessCancelled, where OnClosing can veto; destroying the handle is what ends the loop.
 */
#include "gui/PopupForm.h"

#include "foundation/Monitors.h"

PopupForm::PopupForm() {
  DWORD strip = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  SetStyle((Style_Get() & ~strip) | WS_POPUP | WS_DLGFRAME);
  SetExStyle(ExStyle_Get() | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

int PopupForm::ShowPopup(Widget* content, int x, int y, int width, int height) {
  // The answer for each way of closing that sets no code of its own, such as Escape or focus loss.
  _result = ResultOther;
  RECT r{x, y, x + width, y + height};
  if (Monitors* monitors = Monitors::MainInstance())
    if (Monitor* monitor = monitors->FindByRect(r)) r = monitor->MoveInside(r);
  _popupBounds = r;
  _content.Assign(content);
  // The loop may outlive the last outside reference: the popup keeps itself until it returns.
  RefPtr<PopupForm> self(this);
  SetVisible(true);
  MSG msg;
  // Handlers run by DispatchMessageW can destroy the window, so the handle is tested again before
  // waiting for another message.
  while (Handle_Get()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
      DestroyHandle();
      break;
    }
    if (got == 0) {
      // The program ends: the popup closes and the thread's own loop still sees the quit.
      DestroyHandle();
      _result = ResultOther;
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return _result;
}

void PopupForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  Form::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  if (Widget* content = _content.Get()) {
    content->Parent_Set(this);
    content->SetVisible(true);
    content->SetFocus(true);
  } else {
    SetFocus(true);
  }
  // Taking the focus can run code that ends the popup, hence the second lookup.
  if (ObjectIndex::Find(self)) SetBounds(_popupBounds.left, _popupBounds.top, _popupBounds.right, _popupBounds.bottom);
}

void PopupForm::OnLayout() {
  if (Widget* content = _content.Get()) {
    RECT client = GetClientRect();
    content->SetBounds(client.left, client.top, client.right, client.bottom);
  }
  LayoutEvent.Invoke();
}

void PopupForm::OnClose() { DestroyHandle(); }

void PopupForm::CloseUnlessCancelled() {
  bool cancel = false;
  ObjectId self = ObjectId_Get();
  OnClosing(cancel);
  // The lookup comes first: after OnClosing the form itself may be gone.
  if (ObjectIndex::Find(self) && !cancel) DestroyHandle();
}

void PopupForm::CloseWith(int code) {
  if (!Handle_Get()) return;
  _result = code;
  CloseUnlessCancelled();
}

void PopupForm::OnFocusWithinChanged() {
  if (!FocusWithin && Handle_Get()) CloseUnlessCancelled();
}

void PopupForm::OnKeyDown(KeyArgs& args) {
  if (args.Key != VK_RETURN && args.Key != VK_ESCAPE) {
    Form::OnKeyDown(args);
    return;
  }
  args.Handled = true;
  if (args.Key == VK_RETURN) _result = ResultReturn;
  CloseUnlessCancelled();
}
