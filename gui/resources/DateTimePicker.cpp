/*
 * Sets up the system picker control and converts its SYSTEMTIME into ticks.
 */
#include "gui/resources/DateTimePicker.h"

#include <commctrl.h>

#include "foundation/DateTime.h"
#include "gui/TextFit.h"

DateTimePicker::DateTimePicker() {
  InitCommonControlsOnce(ICC_DATE_CLASSES);
  SetClassName(DATETIMEPICK_CLASSW);
  SetStyle(Style_Get() | WS_BORDER);
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
}

int64_t DateTimePicker::Value_Get() {
  SYSTEMTIME t{};
  // A picker that shows no date answers something other than GDT_VALID.
  if (SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID) return 0;
  DateTime value = DateTime::Make(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  // A millisecond is 10,000 ticks of 100 ns, so 250 ms adds 2,500,000.
  return value.Ticks + static_cast<int64_t>(t.wMilliseconds) * 10000;
}
