#pragma once
// Every point in time inside the system: 100-nanosecond ticks since midnight, 1 January of the
// year 1, proleptic Gregorian calendar. Win32 FILETIMEs convert at the boundary by one constant
// offset. 0 means "no time". Values are UTC unless a caller turned them local with ToLocal.
#include <cstdint>

#include "foundation/String.h"

struct _FILETIME;

struct DateTime {
  static const int64_t TicksPerSecond = 10000000LL;
  static const int64_t TicksPerMinute = 600000000LL;
  static const int64_t TicksPerHour = 36000000000LL;
  static const int64_t TicksPerDay = 864000000000LL;
  // Ticks from 0001-01-01 to 1601-01-01, where FILETIMEs count from.
  static const int64_t FileTimeOffset = 504911232000000000LL;

  // ToText flags.
  static const int TextFixed = 1;  // 2010/03/04 05:06:07.089, whatever the other bits say
  static const int TextDate = 2;   // the user's short date
  static const int TextTime = 4;   // the user's time format

  int64_t Ticks = 0;

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks) : Ticks(ticks) {}
  bool operator==(const DateTime& o) const { return Ticks == o.Ticks; }
  bool operator!=(const DateTime& o) const { return Ticks != o.Ticks; }
  bool IsEmpty() const { return Ticks == 0; }

  static DateTime UtcNow();
  static DateTime Make(int year, int month, int day, int hour, int minute, int second);
  // Midnight of that day, or 0 for a date outside 0001-01-01 to 9999-12-31.
  static int64_t DateToTicks(int year, int month, int day);
  static bool IsLeapYear(int year);
  // part 0: the year; 2: the month (1-12); anything else: the day of the month (1-31).
  static int DatePart(DateTime value, int part);
  static int Hour(DateTime value);
  static int Minute(DateTime value);
  static int Second(DateTime value);
  static DateTime Add(DateTime value, int64_t span) { return DateTime(value.Ticks + span); }
  static int64_t Subtract(DateTime a, DateTime b) { return a.Ticks - b.Ticks; }

  // The FILETIME boundary: DateTime = FILETIME + offset.
  static DateTime FromFileTime(const _FILETIME& ft);
  // False (and a zero FILETIME) for a time before 1601, which a FILETIME cannot hold.
  static bool ToFileTime(DateTime value, _FILETIME& ft);

  // UTC to local time with the system's current bias; 0 stays 0, and a time the system cannot
  // convert gives 0.
  static DateTime ToLocal(DateTime value);
  // MS-DOS times are local: DOS date and time to a UTC DateTime; 0 when the system refuses them.
  static DateTime FromDosDateTime(uint16_t dosTime, uint16_t dosDate);
  static bool ToDosDateTime(DateTime value, uint16_t& dosDate, uint16_t& dosTime);

  // The value as it stands (no time zone change); empty for a time that cannot be shown.
  static String ToText(DateTime value, int flags);
  // yyyy, yy, MM, dd, hh, mm, ss replaced by the parts of the value; other characters copied.
  static void FormatPattern(DateTime value, String& out, const String& pattern);
};
