// Multi-rename templates over real files: the patterns' parts, the new names of a table of cases,
// the counter past 32 bits, file times written in UTC whatever the time zone (the test runs again
// under TZ=Asia/Tokyo), and changes reported only when something changed.
#include <gtest/gtest.h>
#include <windows.h>

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "services/MulRenTemplate.h"

namespace {

class MulRenTemplateTest : public ::testing::Test {
protected:
  // The files are made once and shared by all tests of the suite. That works because the tests
  // only ask for new names and rename nothing. The set covers a plain name, two dots, no dot, a
  // leading dot and an upper-case extension.
  static void SetUpTestSuite() {
    root = testsupport::FreshDir(L"mulren");
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt", L"report.final.txt", L"README", L".profile", L"photo.JPG"})
      testsupport::WriteFileBytes(root + L"\\" + name, "x");
  }
  // The result is empty if the file cannot be found, so callers assert before they use it.
  static FolderPtr File(const wchar_t* name) {
    return RootFolders::ThreadDesktop_Get()->LocalFolderFromText((root + L"\\" + name).c_str());
  }
  static RefPtr<MulRenTemplate> Make(const wchar_t* name, const wchar_t* extension) {
    RefPtr<MulRenTemplate> made;
    made.Attach(new MulRenTemplate());
    made->Patterns_Set(name, extension);
    return made;
  }
  static inline std::wstring root;
};

// Literal text is printed in quotes, any other part as the number of its type, joined by "|". The
// expected strings therefore depend on the enumeration's values, and reordering it breaks the
// rows.
std::wstring Parts(MulRenParamList& list) {
  std::wstring out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    if (i) out += L"|";
    out += list[i]->Type_Get() == MulRenText ? std::wstring(L"'") + list[i]->Text_Get().Text() + L"'"
                                             : std::to_wstring(list[i]->Type_Get());
  }
  return out;
}

TEST_F(MulRenTemplateTest, PatternsParseIntoParts) {
  // Placeholders match in either case. An unknown one such as [x] and a bracket that is never
  // closed stay literal text. In "[[e]]" the outer brackets are literal and only the inner [e] is
  // a placeholder.
  struct Row {
    const wchar_t* pattern;
    const wchar_t* parts;
  } rows[] = {
      {L"IMG_[C]_[n]", L"'IMG_'|4|'_'|1"}, {L"[x][N]", L"'[x]'|1"}, {L"", L""},
      {L"[d][dc][DM]", L"5|6|7"},         {L"a[c", L"'a[c'"},       {L"[[e]]", L"'['|2|']'"},
  };
  RefPtr<MulRenTemplate> made = Make(L"", L"");
  for (const Row& row : rows) {
    // One template parses all rows, so Parse has to drop the earlier parts; the empty pattern
    // after "[x][N]" must leave none.
    made->NameParts_Get().Parse(row.pattern);
    EXPECT_EQ(Parts(made->NameParts_Get()), row.parts) << row.pattern;
  }
  // A fresh template numbers the name and keeps the extension.
  RefPtr<MulRenTemplate> fresh;
  fresh.Attach(new MulRenTemplate());
  EXPECT_EQ(Parts(fresh->NameParts_Get()), L"4");
  EXPECT_EQ(Parts(fresh->ExtensionParts_Get()), L"2");
}

TEST_F(MulRenTemplateTest, NewNamesOfATableOfCases) {
  // Digits is a minimum width: with 3 digits 1 becomes 001, but 999 is followed by 1000, and 0
  // digits pads nothing. README has no extension and gets no trailing dot. An empty name part
  // makes the whole result empty even when there is an extension, as for .profile and for the
  // empty pattern.
  struct Row {
    const wchar_t* name;
    const wchar_t* extension;
    int start, step, digits;
    std::vector<const wchar_t*> files;
    std::vector<const wchar_t*> expected;
  } rows[] = {
      {L"[n]", L"[e]", 1, 1, 3, {L"a.txt", L"report.final.txt", L"README", L".profile"},
       {L"a.txt", L"report.final.txt", L"README", L""}},
      {L"[N]", L"[E]", 1, 1, 3, {L"photo.JPG"}, {L"photo.JPG"}},
      {L"[c]", L"[e]", 1, 1, 3, {L"a.txt", L"b.txt", L"c.txt"}, {L"001.txt", L"002.txt", L"003.txt"}},
      {L"[c]-[c]", L"[e]", 1, 1, 1, {L"a.txt", L"b.txt"}, {L"1-2.txt", L"3-4.txt"}},
      {L"[c]", L"", 999, 1, 3, {L"a.txt", L"b.txt"}, {L"999", L"1000"}},
      {L"[c]", L"[e]", 5, 1, 0, {L"a.txt"}, {L"5.txt"}},
      {L"", L"[e]", 1, 1, 3, {L"a.txt"}, {L""}},
      {L"x_[n]", L"[c]", 1, 1, 2, {L"a.txt", L"README"}, {L"x_a.01", L"x_README.02"}},
      // The counter runs in 64 bits: a start near the top of 32 bits goes on past it.
      {L"[c]", L"[e]", 2147483646, 1000000000, 1, {L"a.txt", L"b.txt", L"c.txt"},
       {L"2147483646.txt", L"3147483646.txt", L"4147483646.txt"}},
  };
  for (const Row& row : rows) {
    RefPtr<MulRenTemplate> made = Make(row.name, row.extension);
    made->Start_Set(row.start);
    made->Step_Set(row.step);
    made->Digits_Set(row.digits);
    // Comes after Start_Set so that counting begins at the row's own start value.
    made->ResetCounter();
    // BuildNewName moves the counter on with each [c] it writes, so files must be asked once each
    // and in order. "[c]-[c]" takes two values per file: 1-2, then 3-4. In the last row the first
    // step goes from 2147483646 to 3147483646, past the largest 32-bit int, 2147483647.
    for (size_t i = 0; i < row.files.size(); ++i) {
      FolderPtr file = File(row.files[i]);
      ASSERT_FALSE(file.IsEmpty()) << row.files[i];
      EXPECT_STREQ(made->BuildNewName(file.Folder_Get()).Text(), row.expected[i])
          << row.name << " / " << row.extension << " on " << row.files[i];
    }
  }
  RefPtr<MulRenTemplate> made = Make(L"[n]", L"[e]");
  EXPECT_TRUE(made->BuildNewName(nullptr).IsEmpty());
}

TEST_F(MulRenTemplateTest, DatesAreWrittenInUtcWithTheFormat) {
  std::wstring path = root + L"\\late.txt";
  testsupport::WriteFileBytes(path, "late");
  // 2026-03-14 23:30 UTC: already the 15th in Tokyo.
  SYSTEMTIME late{2026, 3, 0, 14, 23, 30, 0, 0};
  FILETIME written;
  // The 0 in third place is the day of the week, which this conversion ignores.
  SystemTimeToFileTime(&late, &written);
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Sets the creation and the last write time, so [dc] and [dm] can both be checked; the null
  // leaves the last access time alone.
  ASSERT_TRUE(SetFileTime(file, &written, nullptr, &written));
  CloseHandle(file);

  // Now is a static function pointer shared by all templates, so the old one is kept here and put
  // back at the end.
  DateTime (*clock)() = MulRenTemplate::Now;
  MulRenTemplate::Now = [] { return DateTime(DateTime::DateToTicks(2027, 1, 2) + 5 * DateTime::TicksPerHour); };
  FolderPtr item = File(L"late.txt");
  ASSERT_FALSE(item.IsEmpty());
  // MM is the month and mm the minute, and hh runs to 23. [d] takes the replaced clock, five hours
  // into 2027-01-02, not a time of the file. An empty format writes nothing, so "[dm][n]" leaves
  // just the name.
  struct Row {
    const wchar_t* name;
    const wchar_t* format;
    const wchar_t* expected;
  } rows[] = {
      {L"[dm]", L"yyyy-MM-dd", L"2026-03-14.txt"},
      {L"[dc]_[n]", L"yyMMdd hh.mm", L"260314 23.30_late.txt"},
      {L"[d]", L"yyyy-MM-dd hh", L"2027-01-02 05.txt"},
      {L"[dm][n]", L"", L"late.txt"},
  };
  for (const Row& row : rows) {
    RefPtr<MulRenTemplate> made = Make(row.name, L"[e]");
    made->DateFormat_Set(row.format);
    EXPECT_STREQ(made->BuildNewName(item.Folder_Get()).Text(), row.expected) << row.name << " " << row.format;
  }
  MulRenTemplate::Now = clock;
}

class ChangeCounter : public Object {
public:
  void OnChange(Object*&, EventArgs&) { ++changes; }
  int changes = 0;
};

TEST_F(MulRenTemplateTest, OnlyRealChangesAreReported) {
  RefPtr<MulRenTemplate> made = Make(L"[n]", L"[e]");
  made->DateFormat_Set(L"yyyy");
  // Delivers the reports caused by the setup, which the counter would otherwise count.
  testsupport::PumpUntilIdle();
  RefPtr<ChangeCounter> counter;
  counter.Attach(new ChangeCounter());
  made->ChangeMessenger.Listeners.Bind(counter.Get(), &ChangeCounter::OnChange);
  uint64_t version = made->ChangeCount_Get();

  // Each call below sets the value already in place. Start 1, step 1 and digits 3 were not set in
  // this test, so they also pin down what a new template starts with.
  made->Patterns_Set(L"[n]", L"[e]");
  made->DateFormat_Set(L"yyyy");
  made->Start_Set(1);
  made->Step_Set(1);
  made->Digits_Set(3);
  made->NameParts_Get()[0]->Text_Set(L"");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(counter->changes, 0);
  EXPECT_EQ(made->ChangeCount_Get(), version);

  // Changes in a burst arrive as one report.
  made->Patterns_Set(L"[c]", L"[e]");
  made->Digits_Set(2);
  made->DateFormat_Set(L"YYYY");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(counter->changes, 1);
}

}  // namespace
