// Calendar arithmetic, the FILETIME and MS-DOS conversions, the time texts and the size texts.
// The executable runs a second time under a time zone with daylight saving time (see CMakeLists).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "foundation/DateTime.h"
#include "foundation/DateTimeManager.h"
#include "foundation/Exception.h"
#include "foundation/FileSize.h"
#include "foundation/Holder.h"
#include "support/Texts.h"

namespace {

using testsupport::Narrow;

// A result of 0 has two meanings here: it is what an impossible date gives, and it is also the
// tick count of 1 January of year 1. Callers cannot tell the two apart from the result alone,
// which is why the table marks validity separately.
TEST(DateTime, DateToTicksValidity) {
  struct Case {
    int y, m, d;
    bool valid;
  };
  const Case cases[] = {
      {2000, 2, 29, true}, {1900, 2, 29, false}, {2004, 2, 29, true},  {2023, 2, 29, false},
      {1, 1, 1, true},     {9999, 12, 31, true}, {10000, 1, 1, false}, {0, 12, 31, false},
      {2023, 4, 31, false}, {2023, 4, 30, true}, {2023, 13, 1, false}, {2023, 0, 1, false},
      {2023, 1, 0, false},
  };
  for (const Case& c : cases) {
    int64_t t = DateTime::DateToTicks(c.y, c.m, c.d);
    if (!c.valid) {
      EXPECT_EQ(t, 0) << c.y << "-" << c.m << "-" << c.d;
      continue;
    }
    DateTime v(t);
    // The part numbers used here are 0 for the year, 2 for the month and 3 for the day. Day 1 of
    // year 1 goes through these checks too, so a tick count of 0 must still split into 1, 1, 1.
    EXPECT_EQ(DateTime::DatePart(v, 0), c.y);
    EXPECT_EQ(DateTime::DatePart(v, 2), c.m);
    EXPECT_EQ(DateTime::DatePart(v, 3), c.d);
  }
  EXPECT_EQ(DateTime::DateToTicks(1, 1, 1), 0);
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  // A century year is a leap year only when 400 divides it: 2000 is one, 1900 is not.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
}

TEST(DateTime, YearBoundary) {
  DateTime t = DateTime::Make(2008, 12, 31, 23, 59, 59);
  EXPECT_EQ(DateTime::DatePart(t, 0), 2008);
  EXPECT_EQ(DateTime::DatePart(t, 2), 12);
  EXPECT_EQ(DateTime::DatePart(t, 3), 31);
  EXPECT_EQ(DateTime::Hour(t), 23);
  EXPECT_EQ(DateTime::Minute(t), 59);
  EXPECT_EQ(DateTime::Second(t), 59);
  // One added second has to carry through minute, hour, day, month and year at once.
  DateTime next = DateTime::Add(t, DateTime::TicksPerSecond);
  EXPECT_EQ(DateTime::DatePart(next, 0), 2009);
  EXPECT_EQ(DateTime::DatePart(next, 2), 1);
  EXPECT_EQ(DateTime::DatePart(next, 3), 1);
  EXPECT_EQ(DateTime::Subtract(next, t), DateTime::TicksPerSecond);
}

// The own calendar must agree with the system's for every day it can convert: walk a day at a
// time (with a changing time of day) over 1601-3000 and compare both ways.
TEST(DateTime, AgreesWithSystemCalendar) {
  int64_t start = DateTime::DateToTicks(1601, 1, 1);
  int64_t end = DateTime::DateToTicks(3000, 12, 31);
  int checked = 0;
  for (int64_t day = start; day <= end; day += DateTime::TicksPerDay) {
    // The day number modulo 86400 is used as the second of the day, so each step also moves the
    // clock on by one second. The first day has number 584388, which leaves 65988, or 18:19:48.
    // Over the whole range this passes through every second of a day at least five times.
    int64_t t = day + (day / DateTime::TicksPerDay % 86400) * DateTime::TicksPerSecond;
    FILETIME ft;
    ASSERT_TRUE(DateTime::ToFileTime(DateTime(t), ft));
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    DateTime v(t);
    ASSERT_EQ(DateTime::DatePart(v, 0), st.wYear) << t;
    ASSERT_EQ(DateTime::DatePart(v, 2), st.wMonth) << t;
    ASSERT_EQ(DateTime::DatePart(v, 3), st.wDay) << t;
    ASSERT_EQ(DateTime::Hour(v), st.wHour) << t;
    ASSERT_EQ(DateTime::Minute(v), st.wMinute) << t;
    ASSERT_EQ(DateTime::Second(v), st.wSecond) << t;
    // The way back is exact only because t holds whole seconds; a fraction would be lost, since
    // Make is given nothing finer.
    ASSERT_EQ(DateTime::Make(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond).Ticks, t);
    ++checked;
  }
  // The 1400 years hold a little over 511,000 days. Without this floor a wrong start or end, such
  // as a 0 from DateToTicks, could skip the loop and the test would pass having compared nothing.
  EXPECT_GT(checked, 500000);
}

TEST(DateTime, FileTimeBoundary) {
  FILETIME zero = {0, 0};
  DateTime t = DateTime::FromFileTime(zero);
  // This is 584388 days of 864,000,000,000 ticks each, a tick being 100 nanoseconds. FILETIME
  // counts in the same unit, so the two differ only by this offset.
  EXPECT_EQ(t.Ticks, 504911232000000000LL);
  EXPECT_STREQ(DateTime::ToText(t, DateTime::TextFixed).Text(), L"1601/01/01 00:00:00.000");
  FILETIME back;
  EXPECT_TRUE(DateTime::ToFileTime(t, back));
  EXPECT_EQ(back.dwLowDateTime, 0u);
  EXPECT_EQ(back.dwHighDateTime, 0u);
  // Before 1601 there is no FILETIME, and such values have no text.
  EXPECT_FALSE(DateTime::ToFileTime(DateTime(t.Ticks - 1), back));
  EXPECT_STREQ(DateTime::ToText(DateTime(0), DateTime::TextFixed).Text(), L"");
  EXPECT_STREQ(DateTime::ToText(DateTime(t.Ticks - 1), DateTime::TextDate).Text(), L"");
  String s;
  DateTime::FormatPattern(DateTime(0), s, String(L"yyyy"));
  EXPECT_STREQ(s.Text(), L"");
}

TEST(DateTime, Texts) {
  // A millisecond is 10,000 ticks, so this adds 89 ms. The two-digit value also shows that the
  // fixed text pads milliseconds to three digits.
  DateTime t = DateTime::Add(DateTime::Make(2010, 3, 4, 5, 6, 7), 89 * 10000LL);
  EXPECT_STREQ(DateTime::ToText(t, DateTime::TextFixed).Text(), L"2010/03/04 05:06:07.089");
  // TextFixed wins when it is combined with another flag.
  EXPECT_STREQ(DateTime::ToText(t, DateTime::TextFixed | DateTime::TextDate).Text(), L"2010/03/04 05:06:07.089");
  EXPECT_STREQ(DateTime::ToText(t, 0).Text(), L"");

  // The date and time texts are not compared with literals. Only their relation is fixed: the
  // combined text is the date, one space and the time.
  String date = DateTime::ToText(t, DateTime::TextDate);
  String time = DateTime::ToText(t, DateTime::TextTime);
  String both = DateTime::ToText(t, DateTime::TextDate | DateTime::TextTime);
  ASSERT_FALSE(date.IsEmpty());
  ASSERT_FALSE(time.IsEmpty());
  EXPECT_NE(time[0], L' ');
  String expected = date;
  expected.Append(L" ");
  expected.Append(time);
  EXPECT_STREQ(both.Text(), expected.Text());

  struct Case {
    const wchar_t* pattern;
    const wchar_t* out;
  };
  // Doubled letters are fields, and all but the month and minute accept either case: MM is the
  // month and mm the minute. Whatever does not form a field is copied, so "Mm" stays as it is and
  // "yyy" becomes the two-digit year followed by a plain y.
  const Case cases[] = {
      {L"yyyy-MM-dd hh.mm.ss", L"2010-03-04 05.06.07"},
      {L"YYYY.MM.DD HH-mm-SS", L"2010.03.04 05-06-07"},
      {L"yy", L"10"},
      {L"MMyy", L"0310"},
      {L"Mm", L"Mm"},
      {L"mM", L"mM"},
      {L"yyy", L"10y"},
      {L"[dd]", L"[04]"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    // The old content must be replaced, even by an empty pattern.
    String out(L"stale");
    DateTime::FormatPattern(t, out, String(c.pattern));
    EXPECT_STREQ(out.Text(), c.out) << Narrow(c.pattern);
  }
  String out;
  DateTime::FormatPattern(DateTime::Make(2005, 1, 2, 0, 0, 0), out, String(L"yy"));
  EXPECT_STREQ(out.Text(), L"05");
  DateTime::FormatPattern(DateTime::Make(1601, 1, 2, 0, 0, 0), out, String(L"yyyy/M/d"));
  EXPECT_STREQ(out.Text(), L"1601/M/d");
}

// MS-DOS times are local. A round trip must give the same DOS value back in any time zone, and
// the UTC value read back as local time must show the DOS wall-clock time.
TEST(DateTime, DosRoundTrip) {
  struct Case {
    int y, m, d, h, mi, s;
  };
  // The table holds the first and last moments a DOS value can express, in 1980 and 2107. The two
  // dates of 2021 are the days when Central European clocks change, where 02:30 is skipped in
  // March and occurs twice in October. Seconds are even because the format stores them halved.
  const Case cases[] = {
      {2020, 1, 15, 12, 0, 0},  {2020, 7, 15, 12, 30, 10}, {1980, 1, 1, 0, 0, 0},
      {2107, 12, 31, 23, 59, 58}, {2021, 3, 28, 2, 30, 0},  {2021, 10, 31, 2, 30, 0},
  };
  for (const Case& c : cases) {
    // The year since 1980 sits above bit 9, the month above bit 5 and the day in the low five
    // bits. For 15 January 2020 that is 20480 + 32 + 15 = 20527.
    uint16_t dosDate = static_cast<uint16_t>(((c.y - 1980) << 9) | (c.m << 5) | c.d);
    uint16_t dosTime = static_cast<uint16_t>((c.h << 11) | (c.mi << 5) | (c.s / 2));
    DateTime utc = DateTime::FromDosDateTime(dosTime, dosDate);
    ASSERT_NE(utc.Ticks, 0) << c.y << "-" << c.m;
    DateTime local = DateTime::ToLocal(utc);
    EXPECT_EQ(local.Ticks, DateTime::Make(c.y, c.m, c.d, c.h, c.mi, c.s).Ticks) << c.y << "-" << c.m;
    uint16_t d2 = 0, t2 = 0;
    ASSERT_TRUE(DateTime::ToDosDateTime(utc, d2, t2));
    EXPECT_EQ(d2, dosDate) << c.y << "-" << c.m;
    EXPECT_EQ(t2, dosTime) << c.y << "-" << c.m;
  }
  // A time before 1980 has no MS-DOS form; no time at all stays no time.
  uint16_t d = 1, t = 1;
  // The date lies ten years below the limit, so no zone offset can lift it into range.
  EXPECT_FALSE(DateTime::ToDosDateTime(DateTime::Make(1970, 1, 1, 12, 0, 0), d, t));
  EXPECT_EQ(DateTime::ToLocal(DateTime()).Ticks, 0);
}

// Under the daylight-saving run the zone must really be one, or that run proves nothing.
TEST(DateTime, ZoneOfThisRun) {
  const char* expect = std::getenv("KORV_EXPECT_DST_ZONE");
  if (!expect) GTEST_SKIP() << "run without a daylight-saving zone";
  TIME_ZONE_INFORMATION tzi;
  GetTimeZoneInformation(&tzi);
  // Bias is the standard offset from UTC in minutes, so a zone whose winter time equals UTC is
  // refused as well.
  EXPECT_NE(tzi.Bias, 0);
  // Windows leaves this month at 0 for a zone without daylight saving time.
  EXPECT_NE(tzi.DaylightDate.wMonth, 0);
  DateTime utc = DateTime::Make(2020, 7, 15, 12, 0, 0);
  EXPECT_NE(DateTime::ToLocal(utc).Ticks, utc.Ticks);
}

TEST(DateTime, UtcNowIsNow) {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  // The system time is read first, so the difference cannot be negative unless the clock is set
  // back in between. The minute allows for a slow machine yet is far below an hour, so a local
  // time returned in place of UTC would show in a zone hours away.
  int64_t diff = DateTime::Subtract(DateTime::UtcNow(), DateTime::FromFileTime(ft));
  EXPECT_GE(diff, 0);
  EXPECT_LT(diff, 60 * DateTime::TicksPerSecond);
}

TEST(FileSize, Format) {
  struct Case {
    uint64_t value;
    int decimals, flags;
    const wchar_t* out;
  };
  // Flag 1 adds the exact byte count and flag 2 gives the grouped number alone. Plain bytes are
  // grouped with a space, the exact counts with commas. An exact multiple shows no decimals, but
  // 1073741825 keeps "1.00" because a remainder exists. GB is the largest unit, hence "1024 GB".
  const Case cases[] = {
      {1536, 1, 0, L"1.5 KB"},
      {2097152, 1, 0, L"2 MB"},
      {1023, 1, 0, L"1 023 B"},
      {0, 1, 0, L"0 B"},
      {1536, 1, 1, L"1.5 KB (1,536 bytes)"},
      {1073741824, 1, 0, L"1 GB"},
      {1073741825, 2, 0, L"1.00 GB"},
      {999, 1, 1, L"999 B (999 bytes)"},
      {1234567, 1, 2, L"1,234,567"},
      {1536, -1, 0, L"1.5 KB"},
      {1600, 2, 0, L"1.56 KB"},  // 1.5625 is cut, not rounded
      {1099511627776ULL, 1, 0, L"1024 GB"},
      {5 * 1073741824ULL + 536870912ULL, 1, 1, L"5.5 GB (5,905,580,032 bytes)"},
  };
  for (const Case& c : cases) {
    FileSize size(c.value);
    EXPECT_STREQ(size.ToText(c.decimals, c.flags).Text(), c.out) << c.value;
    String out(L"stale");
    size.Format(out, c.decimals, c.flags);
    EXPECT_STREQ(out.Text(), c.out) << c.value;
  }
}

TEST(FileSize, Parse) {
  struct Case {
    const wchar_t* text;
    uint64_t value;
  };
  // Units ignore case, spaces between digits are skipped and text after the unit is ignored. A
  // fraction of a byte is cut, so "0.5" gives 0; negative or unreadable text gives 0 too, and a
  // number too large stops at the maximum.
  const Case cases[] = {
      {L"1.5 MB", 1572864},  {L"700mb", 734003200},   {L"B", 0},      {L"12 kB", 12288},
      {L"1 024", 1024},      {L"5GB", 5368709120ULL}, {L"2 b", 2},    {L"", 0},
      {L"abc", 0},           {L"-5 KB", 0},           {L"0.5", 0},    {L"10 bytes", 10},
      {L"1e30", UINT64_MAX}, {L"1.5 MB and more", 1572864},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSize::Parse(c.text).Value, c.value) << Narrow(c.text);
  EXPECT_EQ(FileSize::Parse(nullptr).Value, 0u);
}

TEST(DateTimeManager, FixedPatterns) {
  EXPECT_EQ(DateTimeManager::Instance(), nullptr);
  {
    // The manager lives only as long as this block, and its end must clear Instance again. While
    // it lives, a second construction throws.
    RefPtr<DateTimeManager> m;
    m.Attach(new DateTimeManager());
    ASSERT_EQ(DateTimeManager::Instance(), m.Get());
    ASSERT_EQ(m->Count_Get(), 13);
    // Patterns are reached by position, so the checks pin places as well as texts; 12 is the last
    // index.
    EXPECT_STREQ((*m)[0].Text(), L"yyyy-MM-dd");
    EXPECT_STREQ((*m)[4].Text(), L"yyyy-MM-dd hh-mm-ss");
    EXPECT_STREQ((*m)[9].Text(), L"MMyy");
    EXPECT_STREQ((*m)[12].Text(), L"hh.mm");
    EXPECT_THROW(new DateTimeManager(), Exception);
  }
  EXPECT_EQ(DateTimeManager::Instance(), nullptr);
}

}  // namespace
