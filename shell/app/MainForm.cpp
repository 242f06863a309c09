/*
 * Ends the message loop with the window and answers a session-end query through the form's closing
 * question.
 */
#include "shell/app/MainForm.h"

MainForm::MainForm() = default;

MainForm::~MainForm() { DisposeOnce(); }

void MainForm::OnDestroy() {
  PostQuitMessage(0);
  Form::OnDestroy();
}

LRESULT MainForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_QUERYENDSESSION) {
    bool cancel = false;
    ObjectId self = ObjectId_Get();
    OnClosing(cancel);
    // The handler may have freed the form, so no member is touched before this.
    if (!ObjectIndex::Find(self)) return TRUE;
    if (cancel) {
      AnswerZero();
      return FALSE;
    }
    if (Handle_Get()) DestroyHandle();
    return TRUE;
  }
  return Form::WndProc(msg, wParam, lParam);
}
