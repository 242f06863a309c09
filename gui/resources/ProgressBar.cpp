#include "gui/resources/ProgressBar.h"

#include <commctrl.h>

ProgressBar::ProgressBar() {
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&init);
  }
  SetClassName(PROGRESS_CLASSW);
}

void ProgressBar::SetProgress(int maximum, int position) {
  SendMessage(PBM_SETRANGE32, 0, maximum);
  SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
}
