#pragma once
// ProgressForm: the modal window shown while a long FTP listing runs for the GUI thread: a line of
// text and Cancel. Cancel (the button, Esc or the close box) does not close it: it posts the
// form's cancel event, and the form closes when the job has ended (WM_COMMAND with IDOK).
// The least such a window needs; the window toolkit's progress form takes its place later.
#include <windows.h>

#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"

class ProgressForm : public Object {
public:
  ProgressForm();
  ~ProgressForm() override;

  // Runs the dialog modally over owner (may be null) until it is closed; the code it ended with.
  INT_PTR ShowModal(HWND owner);
  HWND Window_Get() const { return _window; }

  // Posted on every click of Cancel; listeners run on the form's thread.
  MultiMessenger CancelEvent;

private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND _window = nullptr;
};
