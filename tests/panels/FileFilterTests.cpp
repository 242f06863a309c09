// Masks, mask lists and the name, time and size criteria of a file filter.
#include <gtest/gtest.h>

#include <vector>

#include "FolderTestSupport.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderShell.h"
#include "support/Texts.h"
#include "panels/FileFilter.h"

namespace {

const int64_t Day = DateTime::TicksPerDay;
const int64_t Hour = DateTime::TicksPerHour;
const int64_t Minute = DateTime::TicksPerMinute;

// The folder model keeps UTC times; the cases name the local wall-clock time of the write, which
// the program's second run, in another time zone, turns into a different UTC time.
DateTime UtcOfLocal(int64_t local) {
  FILETIME localTime, utc;
  EXPECT_TRUE(DateTime::ToFileTime(DateTime(local), localTime));
  EXPECT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
  return DateTime::FromFileTime(utc);
}

// The name goes both to the item and into its data record; size and time reach the item through
// Update.
RefPtr<FolderFileLocal> FileItem(const wchar_t* name, uint64_t size, int64_t written) {
  auto file = Make<FolderFileLocal>();
  file->Name_Set(name);
  FileDirInfo info;
  info.Name.Assign(name);
  info.Size.Value = size;
  info.LastWriteTime = UtcOfLocal(written);
  file->Update(info);
  return file;
}

}  // namespace

// A name passes if one of the patterns takes it, and letters compare without regard to ASCII case.
TEST(FileNameFilter, MaskTable) {
  struct Case {
    const wchar_t* masks;
    std::vector<const wchar_t*> accepted;
    std::vector<const wchar_t*> refused;
  };
  // "*" may stand for nothing, so "x." fits "*.*", but the dot itself is required and README
  // fails. Each "#" takes one digit, so data7 is too short for two. A set that is not closed takes
  // any one character: "z" passes "[abc", while "ab" and the empty name do not. After the
  // semicolon in "*.txt;" comes an empty mask, which accepts everything, so a.xls passes.
  const Case cases[] = {
      {L"*.txt", {L"A.TXT", L"notes.txt"}, {L"notes.txt.bak", L"txt"}},
      {L"*.*", {L"a.b", L"x."}, {L"README"}},
      {L"*", {L"anything", L""}, {}},
      {L"data##.csv", {L"data07.csv"}, {L"data7.csv", L"dataAB.csv"}},
      {L"[a-c]*", {L"Apple", L"banana", L"Cat"}, {L"dog"}},
      {L"[!a-c]*", {L"dog"}, {L"apple"}},
      {L"[abc", {L"a", L"z"}, {L"ab", L""}},
      {L"\u00C9*", {L"\u00C9", L"\u00C9mile"}, {L"\u00E9clair"}},
      {L"*.txt; *.doc", {L"a.txt", L"a.doc"}, {L"a.xls"}},
      {L"*.txt;", {L"a.xls", L"a.txt"}, {}},
      {L"", {L"a.xls", L""}, {}},
      {L"  *.txt  ", {L"a.txt"}, {L"a.doc"}},
      // Sets: a range starting with a dash covers every code up to its end, ranges chain, a dash
      // before "]" fails the match, an empty negated set takes any one character.
      {L"[-c]", {L"!", L"C", L"c"}, {L"d"}},
      {L"[a-c-e]", {L"A", L"e"}, {L"f"}},
      {L"[a-]", {L"a"}, {L"-", L"b"}},
      {L"[!a-]", {}, {L"a", L"b", L"-"}},
      {L"[]x", {}, {L"x", L"]x"}},
      {L"x[!]", {L"xy"}, {L"x"}},
      {L"a,b c", {L"A,B C"}, {L"a", L"b c"}},
  };
  for (const Case& c : cases) {
    // A new filter for each row, so that no patterns remain from the row before.
    FileNameFilter filter;
    filter.SetMasks(c.masks);
    for (const wchar_t* name : c.accepted)
      EXPECT_TRUE(filter.Matches(name)) << testsupport::Narrow(c.masks) << " should accept " << testsupport::Narrow(name);
    for (const wchar_t* name : c.refused)
      EXPECT_FALSE(filter.Matches(name)) << testsupport::Narrow(c.masks) << " should refuse " << testsupport::Narrow(name);
  }
}

TEST(FileNameFilter, SplitsAtSemicolonsAndReusesPatterns) {
  FileNameFilter filter;
  // Three semicolons make four pieces. Spaces around a piece are cut and those within "b c" stay;
  // the blank pieces are kept as empty masks and not dropped.
  filter.SetMasks(L" *.a ;;b c ; ");
  ASSERT_EQ(filter.Patterns.Count_Get(), 4);
  const wchar_t* expected[] = {L"*.a", L"", L"b c", L""};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(filter.Patterns[i]->Mask_Get().Text(), expected[i]) << i;

  // Kept to check that a shorter list reuses the pattern objects it has: four shrink to two, and
  // the first is the same object with a new mask.
  FileNamePattern* first = filter.Patterns[0];
  filter.SetMasks(L"x;y");
  ASSERT_EQ(filter.Patterns.Count_Get(), 2);
  EXPECT_EQ(filter.Patterns[0], first);
  EXPECT_STREQ(filter.Patterns[1]->Mask_Get().Text(), L"y");

  FileNameFilter copy;
  copy.SetMasks(L"1;2;3");
  // Assign works the same way: the target keeps its own pattern objects and takes over only the
  // masks, so the two filters do not share patterns.
  FileNamePattern* kept = copy.Patterns[0];
  copy.Assign(filter);
  ASSERT_EQ(copy.Patterns.Count_Get(), 2);
  EXPECT_EQ(copy.Patterns[0], kept);
  EXPECT_STREQ(copy.Patterns[0]->Mask_Get().Text(), L"x");

  // An empty text gives no patterns at all, unlike an empty piece between semicolons, and a filter
  // without patterns accepts each name.
  filter.SetMasks(L"");
  EXPECT_EQ(filter.Patterns.Count_Get(), 0);
  EXPECT_TRUE(filter.Matches(L"anything"));
}

TEST(FileFilter, TimeAndSizeBounds) {
  const int64_t march1 = DateTime::DateToTicks(2024, 3, 1);
  struct Case {
    const char* name;
    int64_t written;
    uint64_t size;
    bool passes;
  };
  FileFilter filter;
  // 1 to 3 March, 09:00 to 17:00 on every day, exactly 1024 bytes.
  filter.TimeFilter.FromDateOn = filter.TimeFilter.ToDateOn = 1;
  filter.TimeFilter.FromTimeOn = filter.TimeFilter.ToTimeOn = 1;
  filter.TimeFilter.FromDate = DateTime(march1);
  // Midnight at the start of 3 March; the bound includes that whole day, as the cases at 17:00 and
  // later at 23:59 show.
  filter.TimeFilter.ToDate = DateTime(march1 + 2 * Day);
  // Times of day are ticks since midnight, with no date part.
  filter.TimeFilter.FromTime = DateTime(9 * Hour);
  filter.TimeFilter.ToTime = DateTime(17 * Hour);
  filter.SizeFilter.MinSizeOn = filter.SizeFilter.MaxSizeOn = 1;
  // Lower and upper bound are equal, so exactly one size passes and both neighbours, 1023 and
  // 1025, fail.
  filter.SizeFilter.MinSize = FileSize(1024);
  filter.SizeFilter.MaxSize = FileSize(1024);
  // Each refused case breaks a single bound and meets the others, so a failure points at one
  // criterion. The day before 1 March is the 29th because 2024 is a leap year.
  const Case cases[] = {
      {"2 March 12:00", march1 + Day + 12 * Hour, 1024, true},
      {"2 March 08:00, before the time of day", march1 + Day + 8 * Hour, 1024, false},
      {"1 March 09:00 exactly", march1 + 9 * Hour, 1024, true},
      {"3 March 17:00 exactly", march1 + 2 * Day + 17 * Hour, 1024, true},
      {"3 March 17:01", march1 + 2 * Day + 17 * Hour + Minute, 1024, false},
      {"29 February noon", march1 - Day + 12 * Hour, 1024, false},
      {"4 March noon", march1 + 3 * Day + 12 * Hour, 1024, false},
      {"1023 bytes", march1 + 12 * Hour, 1023, false},
      {"1025 bytes", march1 + 12 * Hour, 1025, false},
  };
  for (const Case& c : cases) {
    auto file = FileItem(L"a.txt", c.size, c.written);
    EXPECT_EQ(filter.Matches(file), c.passes) << c.name;
  }

  // Without time-of-day bounds the whole to-date counts: 23:59 passes, the next midnight fails.
  filter.TimeFilter.FromTimeOn = filter.TimeFilter.ToTimeOn = 0;
  EXPECT_TRUE(filter.Matches(FileItem(L"a.txt", 1024, march1 + 3 * Day - Minute)));
  EXPECT_FALSE(filter.Matches(FileItem(L"a.txt", 1024, march1 + 3 * Day)));

  // The name is the caption, never the path.
  filter.NameFilter.SetMasks(L"*.doc");
  EXPECT_FALSE(filter.Matches(FileItem(L"a.txt", 1024, march1 + 12 * Hour)));
  EXPECT_TRUE(filter.Matches(FileItem(L"a.doc", 1024, march1 + 12 * Hour)));
}

TEST(FileFilter, ItemsWithoutFileDataAreJudgedByCaptionOnly) {
  FileFilter filter;
  // A date and a size that an item without data could not meet; it passes because these criteria
  // are skipped for it.
  filter.TimeFilter.FromDateOn = 1;
  filter.TimeFilter.FromDate = DateTime(DateTime::DateToTicks(2030, 1, 1));
  filter.SizeFilter.MinSizeOn = 1;
  filter.SizeFilter.MinSize = FileSize(1000000);
  auto shell = Make<FolderShell>();
  shell->Name_Set(L"Control Panel");
  EXPECT_TRUE(filter.Matches(shell));
  filter.NameFilter.SetMasks(L"*.txt");
  EXPECT_FALSE(filter.Matches(shell));
  // A null item is refused, not read.
  EXPECT_FALSE(filter.Matches(nullptr));
}

TEST(FileFilter, CopiesNormaliseDatesAndTimes) {
  const int64_t day = DateTime::DateToTicks(2024, 5, 6);
  FileFilter filter;
  filter.NameFilter.SetMasks(L"*.a;*.b");
  filter.TimeFilter.FromDateOn = 1;
  filter.TimeFilter.ToTimeOn = 1;
  // The originals are set with parts that do not belong: a time in the dates, a date in the first
  // time. Copying cuts a date to its midnight and a time to its part of the day, so day + 5 hours
  // becomes day, and day + 7 hours becomes 7 hours.
  filter.TimeFilter.FromDate = DateTime(day + 5 * Hour);
  filter.TimeFilter.ToDate = DateTime(day + Day + Hour);
  filter.TimeFilter.FromTime = DateTime(day + 7 * Hour);
  // Already a bare time of day, so it must come through the copy unchanged.
  filter.TimeFilter.ToTime = DateTime(3 * Hour);
  filter.SizeFilter.MaxSizeOn = 1;
  filter.SizeFilter.MaxSize = FileSize(77);

  FileFilter copy(filter);
  EXPECT_EQ(copy.NameFilter.Patterns.Count_Get(), 2);
  EXPECT_EQ(copy.TimeFilter.FromDateOn, 1);
  EXPECT_EQ(copy.TimeFilter.ToTimeOn, 1);
  EXPECT_EQ(copy.TimeFilter.FromDate.Ticks, day);
  // The upper date is normalised although its flag was not set.
  EXPECT_EQ(copy.TimeFilter.ToDate.Ticks, day + Day);
  EXPECT_EQ(copy.TimeFilter.FromTime.Ticks, 7 * Hour);
  EXPECT_EQ(copy.TimeFilter.ToTime.Ticks, 3 * Hour);
  EXPECT_EQ(copy.SizeFilter.MaxSizeOn, 1);
  EXPECT_EQ(copy.SizeFilter.MaxSize.Value, 77u);
}
