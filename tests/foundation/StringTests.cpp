// Strings: layout and growth, editing, comparison, search, number texts and code-page conversion.
#include <gtest/gtest.h>

#include <string>

#include "foundation/String.h"
#include "support/Texts.h"

namespace {

using testsupport::W;

TEST(String, NullAndClearedAreBothEmpty) {
  String null;
  String cleared(L"abc");
  cleared.Clear();
  // A string can be empty in two ways: with no block at all, or with a block of length 0. Queries
  // and comparisons must treat both alike, and Text() must give a usable empty string even where
  // Ptr() is null.
  EXPECT_EQ(nullptr, null.Ptr());
  EXPECT_NE(nullptr, cleared.Ptr());  // the block is kept for reuse
  EXPECT_EQ(0, null.Length_Get());
  EXPECT_EQ(0, cleared.Length_Get());
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_TRUE(cleared.IsEmpty());
  EXPECT_EQ(0, CompareText(null.Ptr(), cleared.Ptr()));
  EXPECT_STREQ(L"", null.Text());
  EXPECT_TRUE(null.Equals(L""));
  EXPECT_TRUE(null.Equals(nullptr));
  // Clearing a string that has no block must not allocate one.
  null.Clear();
  EXPECT_EQ(nullptr, null.Ptr());
}

TEST(String, CapacityGrowsAsTheTextNeedsAndDoubles) {
  String s;
  s.Assign(L"abcde");
  // Five characters take a block of 7, and the sixth already doubles it to 14.
  EXPECT_EQ(7, s.Capacity_Get());
  s.Append(L"f");
  EXPECT_EQ(14, s.Capacity_Get());
  EXPECT_EQ(L"abcdef", W(s));
  EXPECT_EQ(0, s.Text()[s.Length_Get()]);
  // Clearing keeps the capacity; assigning within it takes no new block.
  const wchar_t* block = s.Ptr();
  s.Clear();
  s.Assign(L"xyz");
  EXPECT_EQ(block, s.Ptr());
  EXPECT_EQ(14, s.Capacity_Get());
}

TEST(String, AppendManyCharactersGrowsAmortised) {
  String s;
  int reallocations = 0;
  const wchar_t* last = nullptr;
  for (int i = 0; i < 10000; ++i) {
    wchar_t c = static_cast<wchar_t>(L'a' + i % 26);
    s.Append(1, &c);
    // A changed pointer counts as a new block. Doubling from 7 passes 10000 after 11 steps (7 *
    // 2048 = 14336), well under the limit of 20; growth by a small fixed step would exceed it.
    if (s.Ptr() != last) ++reallocations, last = s.Ptr();
  }
  EXPECT_EQ(10000, s.Length_Get());
  EXPECT_LT(reallocations, 20);
  EXPECT_EQ(L'a' + 9999 % 26, s[9999]);
}

TEST(String, AssignRules) {
  String s(L"keep");
  // The count comes before the text. A count of zero, null text or empty text each leave the
  // string empty instead of keeping its old content.
  s.Assign(0, L"abc");
  EXPECT_TRUE(s.IsEmpty());
  s.Assign(L"x");
  s.Assign(3, nullptr);
  EXPECT_TRUE(s.IsEmpty());
  s.Assign(L"x");
  // The count is an upper limit: copying stops at the terminator, so characters behind a short
  // text are never read. Left with 10 on "ab" follows the same rule.
  s.Assign(5, L"");
  EXPECT_TRUE(s.IsEmpty());
  s.Assign(2, L"abcdef");
  EXPECT_EQ(L"ab", W(s));
  EXPECT_EQ(L"abc", W(String::Left(L"abcdef", 3)));
  EXPECT_EQ(L"ab", W(String::Left(L"ab", 10)));
}

TEST(String, CopiesOwnTheirCharacters) {
  String a(L"one");
  String b(a);
  String c;
  c = a;
  EXPECT_NE(a.Ptr(), b.Ptr());
  EXPECT_NE(a.Ptr(), c.Ptr());
  a.Append(L"!");
  EXPECT_EQ(L"one", W(b));
  EXPECT_EQ(L"one", W(c));
  // Assigning a string to itself must not release or clear the block before its characters are
  // copied.
  c = c;
  EXPECT_EQ(L"one", W(c));
  c = String();
  EXPECT_TRUE(c.IsEmpty());
}

TEST(String, TextFromItsOwnBufferIsSafe) {
  String s(L"abcdef");
  s.Append(s.Ptr() + 2);  // may reallocate while reading its own characters
  EXPECT_EQ(L"abcdefcdef", W(s));
  // Source and destination lie in the same block, so the old text mustn't be cut off or cleared
  // before the move.
  s.Assign(s.Ptr() + 6);
  EXPECT_EQ(L"cdef", W(s));
  // Inserts the leading "cd" of "cdef" at index 1, giving c + cd + def. Making room shifts the d
  // at index 1, which is part of the source, so the source has to be preserved or followed through
  // the move.
  s.Insert(1, s.Ptr(), 2);
  EXPECT_EQ(L"ccddef", W(s));
}

// One row of the edit table. The meaning of a, b and arg depends on op: a is an index or a
// character code, b is a count or, for the two trims, the expected return value.
struct EditCase {
  const wchar_t* start;
  const char* op;
  int a;
  int b;
  const wchar_t* arg;
  const wchar_t* expected;
};

TEST(String, EditTable) {
  // Insert clamps its index into the text, while Remove and Truncate leave the string unchanged
  // when the range doesn't fit, and Mid gives an empty string. ReplaceFirstS takes %s or %S and
  // only the first one. The trims return true when they removed something.
  const EditCase cases[] = {
      {L"abc", "insert", 1, 2, L"XYZ", L"aXYbc"},
      {L"abc", "insert", -5, 1, L"X", L"Xabc"},
      {L"abc", "insert", 99, 1, L"X", L"abcX"},
      {L"", "insert", 3, 2, L"XY", L"XY"},
      {L"abc", "insert", 1, 0, L"X", L"abc"},
      {L"abc", "inserttext", 3, 0, L"de", L"abcde"},
      {L"abc", "inserttext", 1, 0, nullptr, L"abc"},
      {L"abcdef", "remove", 1, 2, nullptr, L"adef"},
      {L"abcdef", "remove", 4, 2, nullptr, L"abcd"},
      {L"abcdef", "remove", 4, 3, nullptr, L"abcdef"},  // reaches past the end: unchanged
      {L"abcdef", "remove", -1, 2, nullptr, L"abcdef"},
      {L"abcdef", "remove", 2, 0, nullptr, L"abcdef"},
      {L"abcdef", "truncate", 3, 0, nullptr, L"abc"},
      {L"abcdef", "truncate", 6, 0, nullptr, L"abcdef"},
      {L"abcdef", "truncate", -1, 0, nullptr, L"abcdef"},
      {L"abcdef", "truncate", 0, 0, nullptr, L""},
      {L"abcdef", "mid", 2, 0, nullptr, L"cdef"},
      {L"abcdef", "mid", 6, 0, nullptr, L""},
      {L"abcdef", "mid", 7, 0, nullptr, L""},
      {L"abcdef", "mid", -1, 0, nullptr, L""},
      {L"a%sb%sc", "replace", 0, 0, L"X", L"aXb%sc"},
      {L"a%Sb", "replace", 0, 0, L"Y", L"aYb"},
      {L"a%sb", "replace", 0, 0, L"", L"ab"},
      {L"a%sb", "replace", 0, 0, nullptr, L"ab"},
      {L"ab%", "replace", 0, 0, L"X", L"ab%"},
      {L"a%db", "replace", 0, 0, L"X", L"a%db"},
      {L"%s", "replace", 0, 0, L"whole", L"whole"},
      {L"a.b.c.", "removeall", L'.', 0, nullptr, L"abc"},
      {L"...", "removeall", L'.', 0, nullptr, L""},
      {L"  a b  ", "trimchar", L' ', 1, nullptr, L"a b"},
      {L"    ", "trimchar", L' ', 1, nullptr, L""},
      {L"ab", "trimchar", L' ', 0, nullptr, L"ab"},
      {L"x  ", "trimchar", L' ', 1, nullptr, L"x"},
      {L"\t x\t \r\n", "trimany", 0, 1, L" \t\r\n", L"x"},
      {L"-+-a-+", "trimany", 0, 1, L"+-", L"a"},
      {L"abc", "trimany", 0, 0, L"", L"abc"},
      {L"abc", "trimany", 0, 0, L"xyz", L"abc"},
  };
  for (const EditCase& c : cases) {
    String s(c.start);
    std::string op = c.op;
    bool result = false;
    if (op == "insert") s.Insert(c.a, c.arg, c.b);
    else if (op == "inserttext") s.InsertText(c.a, c.arg);
    else if (op == "remove") s.Remove(c.a, c.b);
    else if (op == "truncate") s.Truncate(c.a);
    else if (op == "mid") s = s.Mid(c.a);
    else if (op == "replace") s.ReplaceFirstS(c.arg);
    else if (op == "removeall") s.RemoveAll(static_cast<wchar_t>(c.a));
    else if (op == "trimchar") result = s.TrimChar(static_cast<wchar_t>(c.a));
    else if (op == "trimany") result = s.TrimAny(c.arg);
    EXPECT_EQ(std::wstring(c.expected), W(s)) << c.op << " on \"" << std::wstring(c.start).size() << "\" case " << (&c - cases);
    // The length is checked apart from the text, so an edit that moves the characters but forgets
    // to update the length fails here.
    EXPECT_EQ(static_cast<int>(wcslen(c.expected)), s.Length_Get()) << "case " << (&c - cases);
    if (op == "trimchar" || op == "trimany") {
      EXPECT_EQ(c.b != 0, result) << "case " << (&c - cases);
    }
  }
}

TEST(String, Concat) {
  String a(L"ab");
  // Concat builds a new string and leaves its operands alone, so a is still "ab" in each line
  // below. Null adds nothing.
  EXPECT_EQ(L"abcd", W(a.Concat(String(L"cd"))));
  EXPECT_EQ(L"abx", W(a.Concat(L"x")));
  EXPECT_EQ(L"xab", W(String::Concat(L"x", a)));
  EXPECT_EQ(L"ab", W(a.Concat(nullptr)));
  EXPECT_EQ(L"ab", W(String().Concat(a)));
}

TEST(String, LengthSetGrowsInsteadOfWritingPastTheBlock) {
  String s;
  // Length zero on a string without a block must not create one.
  s.Length_Set(0);
  EXPECT_EQ(nullptr, s.Ptr());
  s.Reserve(10);
  // Characters written straight into the buffer aren't counted until Length_Set tells the string
  // how many there are. Reserve must come first so that there is a block to write to.
  wcscpy(s.Buffer(), L"hello");
  s.Length_Set(5);
  EXPECT_EQ(L"hello", W(s));
  // Grows past the reserved space: 40 characters and the terminator need a capacity of at least
  // 41, and the part not yet written reads as zeros. A negative length below counts as 0.
  s.Length_Set(40);
  EXPECT_EQ(40, s.Length_Get());
  EXPECT_GE(s.Capacity_Get(), 41);
  EXPECT_EQ(0, s[39]);
  s.Length_Set(-3);
  EXPECT_EQ(0, s.Length_Get());
}

// Expected results are exactly -1, 0 or 1, not just a sign, for the exact comparison and the one
// that ignores case.
struct CompareCase {
  const wchar_t* a;
  const wchar_t* b;
  int exact;
  int noCase;
};

TEST(String, CompareTable) {
  const CompareCase cases[] = {
      {nullptr, nullptr, 0, 0},
      {nullptr, L"", 0, 0},
      {L"", L"a", -1, -1},
      {L"a", nullptr, 1, 1},
      {L"Z", L"a", -1, 1},  // code-unit order puts upper case first
      {L"abc", L"ab", 1, 1},
      {L"ab", L"abc", -1, -1},
      {L"abc", L"ABC", 1, 0},
      {L"abc", L"abd", -1, -1},
      {L"\x00e9", L"f", 1, 1},
      {L"\xd800\xdc00", L"\xffff", -1, -1},  // unsigned 16-bit units, not code points
      {L"same", L"same", 0, 0},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(c.exact, CompareText(c.a, c.b)) << "case " << (&c - cases);
    // Swapping the operands must flip the result, which a sort that relies on this order needs.
    EXPECT_EQ(-c.exact, CompareText(c.b, c.a)) << "case " << (&c - cases);
    EXPECT_EQ(c.noCase, CompareTextNoCase(c.a, c.b)) << "case " << (&c - cases);
  }
  EXPECT_EQ(0, CompareTextA(nullptr, ""));
  EXPECT_EQ(-1, CompareTextA("", "x"));
  EXPECT_EQ(1, CompareTextA("x", nullptr));
  // Read as signed, the byte 0xE9 would be -23 and sort before 'f' (102); unsigned it is 233 and
  // sorts after it.
  EXPECT_EQ(1, CompareTextA("\xe9", "f"));  // bytes compare unsigned
  EXPECT_EQ(-1, CompareTextA("ab", "abc"));
}

TEST(String, EqualsAndEqualsNoCase) {
  String s(L"Folder");
  EXPECT_TRUE(s.Equals(L"Folder"));
  EXPECT_FALSE(s.Equals(L"folder"));
  EXPECT_FALSE(s.Equals(L"Folde"));
  EXPECT_TRUE(s.EqualsNoCase(L"fOLDER"));
  EXPECT_FALSE(s.EqualsNoCase(L"folders"));
  EXPECT_TRUE(String().EqualsNoCase(nullptr));
  EXPECT_TRUE(String().EqualsNoCase(L""));
  EXPECT_FALSE(String().EqualsNoCase(L"a"));
}

struct FindCase {
  const wchar_t* text;
  const wchar_t* part;
  int start;
  int exact;
  int noCase;
};

TEST(String, FindTable) {
  // An empty or null part is never found, unlike with wcsstr, and a start that is negative or past
  // the end gives -1. For "aab" in "aaab" the attempt at 0 fails on its third character, and the
  // search must resume at 1, not behind the characters already matched.
  const FindCase cases[] = {
      {L"abcabc", L"bc", 0, 1, 1},
      {L"abcabc", L"bc", 2, 4, 4},
      {L"abcabc", L"bc", 5, -1, -1},
      {L"abcabc", L"BC", 0, -1, 1},
      {L"abcabc", L"", 0, -1, -1},
      {L"abcabc", nullptr, 0, -1, -1},
      {L"ab", L"abc", 0, -1, -1},
      {L"", L"a", 0, -1, -1},
      {nullptr, L"a", 0, -1, -1},
      {L"aaab", L"aab", 0, 1, 1},
      {L"abc", L"c", 6, -1, -1},
      {L"abc", L"a", -1, -1, -1},
  };
  for (const FindCase& c : cases) {
    String s(c.text);
    EXPECT_EQ(c.exact, s.Find(c.part, c.start)) << "case " << (&c - cases);
    EXPECT_EQ(c.noCase, s.FindNoCase(c.part, c.start)) << "case " << (&c - cases);
    // FindText takes no start index, so only rows that start at 0 apply to it.
    if (c.start == 0) {
      EXPECT_EQ(c.exact, FindText(c.text, c.part)) << "case " << (&c - cases);
    }
  }
  String path(L"C:\\dir\\file.txt");
  // The search runs backwards from the given index, and an index past the end starts at the last
  // character. The backslashes are at 2 and 6, so starting at 5 finds 2 and starting at 1 finds
  // none.
  EXPECT_EQ(6, path.FindLastChar(L'\\', 1000));
  EXPECT_EQ(2, path.FindLastChar(L'\\', 5));
  EXPECT_EQ(-1, path.FindLastChar(L'\\', 1));
  EXPECT_EQ(-1, path.FindLastChar(L'/', 100));
  EXPECT_EQ(-1, path.FindLastChar(L'\\', -1));
  EXPECT_EQ(-1, String().FindLastChar(L'a', 0));
}

TEST(String, NumberTexts) {
  struct {
    // The digits value is a minimum width that includes the sign: -7 with 3 becomes "-07", and
    // longer numbers are never cut.
    int value, digits;
    const wchar_t* expected;
  } ints[] = {{7, 3, L"007"}, {1234, 3, L"1234"}, {0, 0, L"0"}, {-42, 0, L"-42"}, {-7, 3, L"-07"},
              {2147483647, 0, L"2147483647"}, {-2147483647 - 1, 0, L"-2147483648"}};
  for (auto& c : ints) EXPECT_EQ(std::wstring(c.expected), W(IntToString(c.value, c.digits))) << c.value;

  struct {
    uint64_t value;
    // Radixes 2 to 36 are valid, with lower-case letters as digits above 9; 1 and 37 leave the
    // string empty.
    int radix;
    const wchar_t* expected;
  } u64[] = {{0, 10, L"0"}, {255, 16, L"ff"}, {18446744073709551615ull, 10, L"18446744073709551615"},
             {5, 2, L"101"}, {35, 36, L"z"}, {5, 1, L""}, {5, 37, L""}};
  String s;
  for (auto& c : u64) {
    s.AssignUInt64(c.value, c.radix);
    EXPECT_EQ(std::wstring(c.expected), W(s)) << c.value << " radix " << c.radix;
  }

  struct {
    double x;
    // Surplus decimals are cut off, not rounded: 2.567 gives "2.56", and -1.25 with one decimal
    // gives "-1.2". With -1 only the decimals the value needs are written.
    int decimals;
    // When set, a whole value is written without decimals, so 12.0 with two decimals gives "12".
    bool whole;
    const wchar_t* expected;
  } doubles[] = {
      {2.5, 2, false, L"2.50"},     {2.567, 2, false, L"2.56"}, {3.0, 0, true, L"3"},
      {1234.5, -1, false, L"1234.5"}, {3.0, -1, false, L"3"},     {12.0, 2, true, L"12"},
      {0.5, 2, false, L"0.50"},     {0.05, 2, false, L"0.05"},  {0.0, 0, true, L"0"},
      {1023.99, 1, false, L"1023.9"}, {-1.25, 1, false, L"-1.2"}, {7.9, 0, false, L"7"},
  };
  for (auto& c : doubles) {
    s.AssignDouble(c.x, c.decimals, c.whole);
    EXPECT_EQ(std::wstring(c.expected), W(s)) << c.x << " decimals " << c.decimals << " whole " << c.whole;
  }

  // Parsing stops at the first character that isn't part of a number, and text without a leading
  // number gives 0.
  EXPECT_EQ(123, String(L"123").ToInt());
  EXPECT_EQ(-5, String(L"-5x").ToInt());
  EXPECT_EQ(0, String().ToInt());
  EXPECT_EQ(0, String(L"abc").ToInt());
}

TEST(String, CodePageConversions) {
  String w;
  // The length passed in is in bytes and the result is in 16-bit units: six bytes give five
  // characters because the accented letter takes two bytes.
  EXPECT_EQ(5, w.AssignMultiByte("h\xc3\xa9llo", 6, CP_UTF8));
  EXPECT_EQ(L"h\x00e9llo", W(w));
  // The first three bytes make one unit and the last four a surrogate pair, hence 3 for two
  // characters.
  EXPECT_EQ(3, w.AssignMultiByte("\xe2\x82\xac\xf0\x9f\x98\x80", 7, CP_UTF8));  // euro sign, then one character beyond 16 bits
  EXPECT_EQ(3, w.Length_Get());
  // Null input returns 0 even with a length given, and it clears the text of the call before.
  EXPECT_EQ(0, w.AssignMultiByte(nullptr, 4, CP_UTF8));
  EXPECT_TRUE(w.IsEmpty());
  EXPECT_EQ(3, w.AssignAnsi("abc", 3));
  EXPECT_EQ(L"abc", W(w));
  EXPECT_EQ(1, w.AssignMultiByte("\xe9", 1, 1252));
  EXPECT_EQ(0x00e9, w[0]);

  StringA a;
  EXPECT_EQ(7, a.AssignWide(L"h\x00e9llo", CP_UTF8));  // six bytes and the terminator
  EXPECT_EQ(6, a.Length_Get());
  EXPECT_STREQ("h\xc3\xa9llo", a.Text());
  // Empty text gives 0 rather than 1, though the count above includes the terminator.
  EXPECT_EQ(0, a.AssignWide(L"", CP_UTF8));
  EXPECT_TRUE(a.IsEmpty());
  a.AssignFromWide(L"plain");
  EXPECT_STREQ("plain", a.Text());
  a.Append(2, "\r\n");
  EXPECT_EQ(7, a.Length_Get());
}

}  // namespace
