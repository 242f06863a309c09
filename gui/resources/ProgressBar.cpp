/*
 * Wraps the system progress bar, with a range that starts at 0.
 */
#include "gui/resources/ProgressBar.h"

#include <commctrl.h>

#include "gui/TextFit.h"

ProgressBar::ProgressBar() {
  InitCommonControlsOnce(ICC_PROGRESS_CLASS);
  SetClassName(PROGRESS_CLASSW);
}

void ProgressBar::SetProgress(int maximum, int position) {
  // The range goes first, because the control limits a position to its current range.
  SendMessage(PBM_SETRANGE32, 0, maximum);
  SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
}
