// Calendar arithmetic is done on the tick count itself (400/100/4/1-year cycles); the texts and the
// time-zone and MS-DOS conversions go through the system so they follow the user's settings.
#include "foundation/DateTime.h"

#include <windows.h>

#include <cwchar>

namespace {

// Entry m is the number of days before month m + 1, and the thirteenth is the length of the year,
// so table[m] - table[m - 1] is the length of month m. February of a leap year: 60 - 31 = 29.
const int kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// The SYSTEMTIME of a value, or false when the value cannot be shown as a calendar time.
bool ToCalendar(DateTime value, SYSTEMTIME& st) {
  FILETIME ft;
  if (!DateTime::ToFileTime(value, ft)) return false;
  if (!FileTimeToSystemTime(&ft, &st)) return false;
  if (st.wSecond > 59 || st.wMinute > 59 || st.wHour > 23 || st.wDay > 31 || st.wMonth < 1 ||
      st.wMonth > 12)
    return false;
  int leap = DateTime::IsLeapYear(st.wYear) ? 1 : 0;
  if (kDaysBefore[leap][st.wMonth - 1] + st.wDay > 366) return false;
  return true;
}

// Folds only A to Z, so the comparison does not depend on the user's locale.
bool StartsWith(const wchar_t* p, const wchar_t* token, bool ignoreCase) {
  for (; *token; ++p, ++token) {
    wchar_t a = *p, b = *token;
    if (ignoreCase) {
      if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a + (L'a' - L'A'));
      if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b + (L'a' - L'A'));
    }
    if (a != b) return false;  // also stops at the end of p
  }
  return true;
}

}  // namespace

DateTime DateTime::UtcNow() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return FromFileTime(ft);
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int64_t DateTime::DateToTicks(int year, int month, int day) {
  // The month must be checked before it is used as an index below. The 0 for a refused date is
  // also the value of 0001-01-01.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
  const int* table = kDaysBefore[IsLeapYear(year) ? 1 : 0];
  if (day > table[month] - table[month - 1]) return 0;
  int64_t y = year - 1;
  // Whole days before the date, with the leap days of the y finished years. For 2000-03-01, y is
  // 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179.
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
  return n * TicksPerDay;
}

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
  // Widened to 64 bits before multiplying. The parts are not limited to their usual ranges: 90
  // seconds carry into the minutes, and hour 24 is midnight of the next day.
  int64_t time = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
  return DateTime(DateToTicks(year, month, day) + time * TicksPerSecond);
}

int DateTime::DatePart(DateTime value, int part) {
  // Times before the year 1 do not exist in the calendar; they read as its first day.
  int64_t n = value.Ticks > 0 ? value.Ticks / TicksPerDay : 0;
  // Peels off cycles of 400, 100, 4 and 1 years, which have 146097, 36524, 1461 and 365 days; n
  // keeps the days left over.
  int64_t y400 = n / 146097;
  n %= 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle would otherwise count as a fifth century. For 2000-12-31 the
  // remainder is 146096, and 146096 / 36524 is 4. The limit on y1 does the same for the last day
  // of a leap year.
  if (y100 > 3) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n %= 1461;
  int64_t y1 = n / 365;
  if (y1 > 3) y1 = 3;
  if (part == 0) return static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  // The fourth year of a 4-year cycle is leap, except the one that closes a century (y4 is 24),
  // unless that century closes the 400 years. So 1900 (y100 = 2) is not leap and 2000 (y100 = 3)
  // is.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* table = kDaysBefore[leap ? 1 : 0];
  int m = 1;
  while (m < 12 && n >= table[m]) ++m;
  if (part == 2) return m;
  return static_cast<int>(n - table[m - 1] + 1);
}

int DateTime::Hour(DateTime value) { return static_cast<int>((value.Ticks / TicksPerHour) % 24); }
int DateTime::Minute(DateTime value) { return static_cast<int>((value.Ticks / TicksPerMinute) % 60); }
int DateTime::Second(DateTime value) { return static_cast<int>((value.Ticks / TicksPerSecond) % 60); }

DateTime DateTime::FromFileTime(const FILETIME& ft) {
  uint64_t v = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return DateTime(static_cast<int64_t>(v) + FileTimeOffset);
}

bool DateTime::ToFileTime(DateTime value, FILETIME& ft) {
  // Refused before the subtraction, as a negative difference would become a huge unsigned number.
  if (value.Ticks < FileTimeOffset) {
    ft.dwLowDateTime = ft.dwHighDateTime = 0;
    return false;
  }
  uint64_t v = static_cast<uint64_t>(value.Ticks - FileTimeOffset);
  ft.dwLowDateTime = static_cast<DWORD>(v);
  ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return true;
}

DateTime DateTime::ToLocal(DateTime value) {
  if (value.Ticks == 0) return value;
  FILETIME ft, local;
  if (!ToFileTime(value, ft) || !FileTimeToLocalFileTime(&ft, &local)) return DateTime();
  return FromFileTime(local);
}

DateTime DateTime::FromDosDateTime(uint16_t dosTime, uint16_t dosDate) {
  FILETIME local, utc;
  // The system call takes the date first, the reverse of this method's parameters.
  if (!DosDateTimeToFileTime(dosDate, dosTime, &local)) return DateTime();
  if (!LocalFileTimeToFileTime(&local, &utc)) return DateTime();
  return FromFileTime(utc);
}

bool DateTime::ToDosDateTime(DateTime value, uint16_t& dosDate, uint16_t& dosTime) {
  FILETIME ft, local;
  WORD d = 0, t = 0;
  // Each step needs the one before it. When an earlier step fails the last is not called, and both
  // results are 0. A DOS time counts in steps of two seconds, so an odd second does not survive
  // the round trip.
  bool ok = ToFileTime(value, ft) && FileTimeToLocalFileTime(&ft, &local) &&
            FileTimeToDosDateTime(&local, &d, &t);
  dosDate = d;
  dosTime = t;
  return ok;
}

String DateTime::ToText(DateTime value, int flags) {
  String out;
  SYSTEMTIME st;
  if (!ToCalendar(value, st)) return out;
  wchar_t buf[128];
  if (flags & TextFixed) {
    // The milliseconds come from the ticks, 10000 to each: 891234 ticks past the second show as
    // 089.
    int n = swprintf(buf, 128, L"%d/%02d/%02d %02d:%02d:%02d.%03d", st.wYear, st.wMonth, st.wDay,
                     st.wHour, st.wMinute, st.wSecond, static_cast<int>((value.Ticks / 10000) % 1000));
    if (n > 0) out.Assign(n, buf);
    return out;
  }
  if (flags & TextDate) {
    int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, 128);
    // The returned length includes the terminating zero, which is not copied; 0 means failure.
    if (n > 1) out.Append(n - 1, buf);
  }
  if (flags & TextTime) {
    int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, 128);
    if (n > 1) {
      // The space is added only when a date was written before the time.
      if (!out.IsEmpty()) out.Append(1, L" ");
      out.Append(n - 1, buf);
    }
  }
  return out;
}

void DateTime::FormatPattern(DateTime value, String& out, const String& pattern) {
  out.Clear();
  SYSTEMTIME st;
  if (pattern.IsEmpty() || !ToCalendar(value, st)) return;
  // Tried in this order at every character; a token's digits are as many as its letters. "MM"
  // and "mm" tell month from minute by case.
  const struct {
    const wchar_t* token;
    bool ignoreCase;
    int value;
  } tokens[] = {{L"yyyy", true, st.wYear}, {L"yy", true, st.wYear % 100}, {L"MM", false, st.wMonth},
                {L"dd", true, st.wDay},    {L"hh", true, st.wHour},         {L"mm", false, st.wMinute},
                {L"ss", true, st.wSecond}};
  const wchar_t* p = pattern.Text();
  while (*p) {
    bool replaced = false;
    // The first match wins, so "yyyy" has to stand before "yy": otherwise 2010 would come out as
    // "1010".
    for (const auto& t : tokens) {
      if (!StartsWith(p, t.token, t.ignoreCase)) continue;
      int width = static_cast<int>(wcslen(t.token));
      out.Append(IntToString(t.value, width));
      p += width;
      replaced = true;
      break;
    }
    // Letters that form no token, such as a single "d" or "Mm", are copied one character at a
    // time.
    if (!replaced) out.Append(1, p++);
  }
}
