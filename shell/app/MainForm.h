#pragma once
// The one top-level window of a small program (the setup, the uninstaller): its destruction ends
// the message loop, and a log-off or shutdown asks its closing question like the close button.
#include "gui/Form.h"

class MainForm : public Form {
public:
  MainForm();
  ~MainForm() override;

  void OnDestroy() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
