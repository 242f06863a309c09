#pragma once
// Runs a test's body inside a dialog's own modal loop: the body starts from a thread timer once
// the dialog's window stands (outside any messenger delivery, so the toolkit's posted calls run
// in its nested pumps as they do in the real loop) and ends the dialog itself.
#include <windows.h>

#include <functional>

#include "gui/Dialog.h"
#include "support/PumpUntilIdle.h"

namespace prefstest {

inline std::function<void()>& PendingBody() {
  static std::function<void()> body;
  return body;
}

inline void CALLBACK RunPendingBody(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::function<void()> body = std::move(PendingBody());
  PendingBody() = nullptr;
  testsupport::PumpUntilIdle();
  if (body) body();
}

// The dialog's result.
inline int RunModal(Dialog* dialog, Widget* owner, std::function<void()> body) {
  PendingBody() = std::move(body);
  SetTimer(nullptr, 0, 10, RunPendingBody);
  return dialog->ShowModal(owner);
}

// Presses a dialog's button the way a click does.
inline void Press(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

}  // namespace prefstest
