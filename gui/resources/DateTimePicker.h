#pragma once
// The system date and time picker, read as the system's date-time value.
#include <cstdint>

#include "gui/Control.h"

class DateTimePicker : public Control {
public:
  DateTimePicker();
  ~DateTimePicker() override { DisposeOnce(); }
  // 100-ns ticks of the shown date and time, milliseconds included; 0 when the window gives none.
  int64_t Value_Get();
};
