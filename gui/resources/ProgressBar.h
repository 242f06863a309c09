#pragma once
// The system progress bar.
#include "gui/Control.h"

class ProgressBar : public Control {
public:
  ProgressBar();
  ~ProgressBar() override { DisposeOnce(); }
  void SetProgress(int maximum, int position);
};
