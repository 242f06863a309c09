// Wildcard matching and the number texts, as tables of cases.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/NumberText.h"
#include "foundation/Wildcard.h"
#include "support/Texts.h"

namespace {

using testsupport::Narrow;

// The rows are independent, and the EXPECT in the loop goes on after a failure, so one run lists
// each broken rule with its text and pattern.
TEST(Wildcard, TableOfCases) {
  struct Case {
    const wchar_t* text;
    const wchar_t* pattern;
    bool caseSensitive;
    bool expected;
  };
  // In a set a hyphen needs an upper end. In "[a-]" it has none, so the match fails there even for
  // a negated set: "b" fails against both "[a-]" and "[!a-]". "a" still matches "[a-]" because the
  // member a is found before the hyphen is reached.
  const Case cases[] = {
      {L"report.txt", L"*.TXT", false, true},
      {L"report.txt", L"*.TXT", true, false},
      {L"", L"*", true, true},
      {L"", L"", true, true},
      {L"a", L"", true, false},
      {L"anything at all", L"**", true, true},
      {L"", L"**", true, true},
      {L"abc", L"a?c", true, true},
      {L"ac", L"a?c", true, false},
      {L"file7", L"file#", true, true},
      {L"filex", L"file#", true, false},
      {L"file", L"file#", true, false},
      {L"bx", L"[a-c]x", true, true},
      {L"dx", L"[a-c]x", true, false},
      {L"dx", L"[!a-c]x", true, true},
      {L"bx", L"[!a-c]x", true, false},
      {L"Q", L"[a-z]", false, true},
      {L"Q", L"[a-z]", true, false},
      {L"\u00e9", L"\u00c9", false, false},  // only a-z fold
      {L"\u00e9", L"[\u00c9]", false, false},
      {L"a", L"[]", true, false},
      {L"", L"[]", true, false},
      {L"z", L"[!]", true, true},
      {L"a", L"[a-]", true, true},
      {L"b", L"[a-]", true, false},
      {L"a", L"[!a-]", true, false},
      {L"b", L"[!a-]", true, false},
      {L"", L"[", true, false},
      {L"", L"[!x]", true, false},
      {L"q", L"[", true, true},       // a set cut off by the end takes the character
      {L"z", L"[q", true, true},
      {L"z", L"[!q", true, true},
      {L"q", L"[!q", true, false},
      {L"qr", L"[q", true, false},    // ...and the pattern ends there
      {L"bbba", L"*a", true, true},
      {L"bbbab", L"*a", true, false},
      {L"ab", L"[a]b", true, true},
      {L"cb", L"[abc]b", true, true},
      {L"xb", L"[abc]b", true, false},
      {L"a", L"[z-a]", true, true},   // a reversed range: its upper end still counts as a member
      {L"m", L"[z-a]", true, false},
      {L"-", L"[a-]", true, false},
      {L"x.tar.gz", L"*.*.gz", true, true},
      {L"x.gz", L"*.*.gz", true, false},
      {L"abc", L"abc*", true, true},
      {L"ab", L"abc*", true, false},
      {L"12", L"##", true, true},
      {L"1a", L"##", true, false},
      {L"aXb", L"a*b*", true, true},
      {L"ABC", L"abc", false, true},
      {L"abc", L"ABC", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchWildcard(c.text, c.pattern, c.caseSensitive), c.expected)
        << "text '" << Narrow(c.text) << "' pattern '" << Narrow(c.pattern) << "' caseSensitive "
        << c.caseSensitive;
  }
}

TEST(Wildcard, ManyStarsStayFast) {
  // Stars must not multiply the work: tried one by one, these would take ages.
  std::wstring text(3000, L'a');
  // Both failing patterns end in a letter the text lacks, which forces a matcher to exhaust its
  // choices. The seven "*a" pairs of the second alone can be laid over 3000 letters in more than
  // 10^20 ways. No time is measured: a matcher that multiplies the work simply does not come back.
  EXPECT_FALSE(MatchWildcard(text.c_str(), L"**********************b", true));
  EXPECT_FALSE(MatchWildcard(text.c_str(), L"*a*a*a*a*a*a*a*b", true));
  EXPECT_TRUE(MatchWildcard(text.c_str(), L"*a*a*a", true));
}

// The rules written out literally, trying every split at each star, as a reference for the matcher
// on many small random cases.
bool Reference(const wchar_t* t, const wchar_t* p) {
  // Each turn uses up one element of the pattern. No branch but the end of the pattern accepts the
  // text, so leftover text is a mismatch.
  for (;;) {
    switch (*p) {
      case 0:
        return *t == 0;
      case L'#':
        // The terminator is below '0', so this test also stops at the end of the text, before t is
        // advanced past it.
        if (*t < L'0' || *t > L'9') return false;
        ++t, ++p;
        break;
      case L'?':
        if (!*t) return false;
        ++t, ++p;
        break;
      case L'*':
        ++p;
        // Tries the rest of the pattern at each remaining position. For "bbba" and "*a" the calls
        // see "bbba", "bba" and "ba" and fail, then "a" succeeds. If none succeeds, t stands on
        // the terminator and the outer loop tries the last split, where the star took everything.
        for (; *t; ++t)
          if (Reference(t, p)) return true;
        break;
      case L'[': {
        // A set needs a character to test, so empty text fails here even when the set is negated
        // or cut off.
        if (!*t) return false;
        wchar_t c = *t++;
        ++p;
        bool neg = *p == L'!';
        if (neg) ++p;
        // Lower end for a range. As it starts at 0, a hyphen in first place opens a range from 0:
        // "[-b]" takes every character up to b.
        wchar_t prev = 0;
        bool decided = false;
        // The closing bracket and the hyphen are tested before plain equality, so neither can be
        // named as an ordinary member of a set.
        while (!decided) {
          if (!*p) {
            decided = true;  // cut off: taken as matched
          } else if (*p == L']') {
            // No member matched before the bracket: a plain set fails and a negated one succeeds.
            // Hence "z" matches "[!]" but "a" does not match "[]".
            if (!neg) return false;
            ++p;
            decided = true;
          } else if (*p == L'-') {
            wchar_t up = p[1];
            if (up == L']' || up == 0) return false;
            if (prev <= c && c <= up) {
              if (neg) return false;
              // The upper end is known not to be the terminator, so stepping over it and the
              // hyphen stays inside the pattern. The rest of the set no longer matters and is
              // skipped unread.
              p += 2;
              while (*p && *p != L']') ++p;
              if (*p) ++p;
              decided = true;
            } else {
              // Only the hyphen is skipped on a miss, so the upper end is read again as a member.
              // For "a" and "[z-a]" the range test fails on z <= a, then the a itself matches. It
              // also becomes the lower end of a following range, so "[a-c-e]" takes d.
              prev = up;
              ++p;
            }
          } else if (*p == c) {
            if (neg) return false;
            while (*p && *p != L']') ++p;
            if (*p) ++p;
            decided = true;
          } else {
            prev = *p++;
          }
        }
        break;
      }
      default:
        // At the end of the text the terminator differs from any pattern character that gets here,
        // so t cannot run past it.
        if (*t != *p) return false;
        ++t, ++p;
        break;
    }
  }
}

TEST(Wildcard, AgreesWithTheLiteralRules) {
  // The next(10) and next(5) below must equal the number of characters in these two strings, or
  // the terminator could be drawn or a character never chosen. The small alphabets make matches
  // and odd sets frequent.
  const wchar_t patternChars[] = L"ab1*?#[]!-";
  const wchar_t textChars[] = L"ab1-]";
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    // The fixed seed gives the same cases on every run. The unsigned product wraps by definition,
    // and the upper half is used because the low bits of such a generator repeat after short
    // periods.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 20000; ++i) {
    std::wstring p, t;
    for (uint32_t k = next(8); k > 0; --k) p += patternChars[next(10)];
    for (uint32_t k = next(7); k > 0; --k) t += textChars[next(5)];
    // Compared with case sensitivity on, since the reference folds no letters.
    ASSERT_EQ(MatchWildcard(t.c_str(), p.c_str(), true), Reference(t.c_str(), p.c_str()))
        << "text '" << Narrow(t.c_str()) << "' pattern '" << Narrow(p.c_str()) << "'";
  }
}

TEST(NumberText, GroupSeparators) {
  struct Case {
    const wchar_t* in;
    wchar_t sep;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"1234567", L',', L"1,234,567"}, {L"1234", L',', L"1,234"}, {L"123", L',', L"123"},
      {L"1023", L' ', L"1 023"},        {L"", L',', L""},          {L"123456", L',', L"123,456"},
  };
  for (const Case& c : cases) {
    // A fresh String for each row, because the separators are inserted into the argument itself.
    String s(c.in);
    InsertGroupSeparators(s, c.sep);
    EXPECT_STREQ(s.Text(), c.out) << Narrow(c.in);
  }
}

TEST(NumberText, HexAndRadix) {
  EXPECT_STREQ(ByteToHex(10).Text(), L"0A");
  EXPECT_STREQ(ByteToHex(255).Text(), L"FF");
  EXPECT_STREQ(ByteToHex(0).Text(), L"00");

  EXPECT_EQ(HexToByte(L"a5"), 165);
  EXPECT_EQ(HexToByte(L"A5"), 165);
  // A character that is no hex digit counts as 0 in its place, so "G5" gives 0 * 16 + 5. A missing
  // second digit counts as 0 too, which leaves the 5 of "5" in the high place: 0x50.
  EXPECT_EQ(HexToByte(L"G5"), 5);
  EXPECT_EQ(HexToByte(L"5"), 0x50);
  EXPECT_EQ(HexToByte(L""), 0);
  EXPECT_EQ(HexToByte(nullptr), 0);

  struct Case {
    uint32_t value;
    int width, radix;
    bool upper;
    const wchar_t* out;
  };
  // The width is a minimum filled with zeros and never cuts digits: 5 in binary at width 2 is
  // still "101". A radix outside 2 to 36 gives an empty text.
  const Case cases[] = {
      {255, 8, 16, true, L"000000FF"}, {255, 8, 16, false, L"000000ff"}, {255, 0, 16, true, L"FF"},
      {0, 0, 10, true, L"0"},          {5, 3, 2, true, L"101"},          {5, 2, 2, true, L"101"},
      {35, 0, 36, true, L"Z"},         {4294967295u, 0, 10, true, L"4294967295"},
      {10, 0, 1, true, L""},           {10, 0, 37, true, L""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(UIntToText(c.value, c.width, c.radix, c.upper).Text(), c.out) << c.value << " radix " << c.radix;
}

TEST(NumberText, PowerOf1024) {
  EXPECT_EQ(PowerOf1024(0), 1);
  EXPECT_EQ(PowerOf1024(1), 1024);
  EXPECT_EQ(PowerOf1024(3), 1073741824LL);
  EXPECT_EQ(PowerOf1024(4), 1099511627776LL);
  EXPECT_EQ(PowerOf1024(6), 1152921504606846976LL);
  EXPECT_EQ(PowerOf1024(-1), 0);
  EXPECT_EQ(PowerOf1024(-5), 0);
  // 1024 to the 6th is 2^60 and still fits; the 7th would be 2^70, beyond 64 bits.
  EXPECT_EQ(PowerOf1024(7), INT64_MAX);  // saturates instead of overflowing
}

TEST(NumberText, IndexOfChar) {
  String s(L"a b");
  // The start index is included in the search, and one equal to the length finds nothing.
  EXPECT_EQ(IndexOfChar(s, 1, L' '), 1);
  EXPECT_EQ(IndexOfChar(s, 0, L' '), 1);
  EXPECT_EQ(IndexOfChar(s, 2, L' '), -1);
  EXPECT_EQ(IndexOfChar(s, 3, L'b'), -1);
  EXPECT_EQ(IndexOfChar(String(), 0, L'a'), -1);
}

}  // namespace
