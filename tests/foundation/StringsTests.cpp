// The text list: split, join, copy in place, sort.
#include <gtest/gtest.h>

#include "foundation/Strings.h"

namespace {

// Puts "|" between pieces and turns a character from 128 up into '?'. An empty list and a list of
// one empty piece both give "", so the count is checked separately where that matters.
std::string Dump(const Strings& s) {
  std::string r;
  for (int i = 0; i < s.Count_Get(); ++i) {
    if (i) r += "|";
    for (const wchar_t* p = s[i].Text(); *p; ++p) r += (*p < 128) ? static_cast<char>(*p) : '?';
  }
  return r;
}

TEST(Strings, SplitAndJoin) {
  struct Case {
    const wchar_t* text;
    int count;
    const char* pieces;
  };
  const Case cases[] = {
      {L"a,,b", 3, "a||b"}, {L"", 0, ""},        {L",", 2, "|"},
      {L"abc", 1, "abc"},   {L"a,b,", 3, "a|b|"}, {L",a", 2, "|a"},
  };
  for (const Case& c : cases) {
    Strings s;
    // The old entry here and the stale target below show that Split and Join replace what was
    // there, even for the empty text, which gives no pieces rather than one.
    s.Add(L"old");
    s.Split(c.text, L',');
    EXPECT_EQ(s.Count_Get(), c.count);
    EXPECT_EQ(Dump(s), c.pieces);
    String joined(L"stale");
    s.Join(joined, L",");
    EXPECT_STREQ(joined.Text(), c.text);
  }
  Strings s;
  s.Split(nullptr, L',');
  EXPECT_EQ(s.Count_Get(), 0);
  s.Split(L"a,b", L',');
  String out;
  s.Join(out, L", ");
  EXPECT_STREQ(out.Text(), L"a, b");
  s.Join(out, nullptr);
  EXPECT_STREQ(out.Text(), L"ab");
}

TEST(Strings, InsertAndContains) {
  Strings s;
  s.Insert(0, L"beta", -1);
  // A length of 5 takes "alpha" out of "alphabet", while -1 takes the text up to its end.
  s.Insert(0, L"alphabet", 5);
  s.Insert(2, L"", -1);
  EXPECT_EQ(Dump(s), "alpha|beta|");
  EXPECT_TRUE(s.Contains(L"beta"));
  EXPECT_FALSE(s.Contains(L"BETA"));
  EXPECT_FALSE(s.Contains(L"bet"));
  EXPECT_TRUE(s.Contains(L""));
  EXPECT_TRUE(s.Contains(nullptr));
}

TEST(Strings, AssignReusesBoxes) {
  Strings small, big;
  small.Split(L"x,y", L',');
  big.Split(L"1,2,3,4,5", L',');
  HeapedBox<String>* first = big.Box_Get(0);
  HeapedBox<String>* second = big.Box_Get(1);
  // A reference held from outside shows that the kept boxes stay the same objects.
  first->AddRef();
  big.Assign(small);
  EXPECT_EQ(Dump(big), "x|y");
  EXPECT_EQ(big.Box_Get(0), first);
  EXPECT_EQ(big.Box_Get(1), second);
  EXPECT_STREQ(first->value.Text(), L"x");
  // ReleaseRef returns the count that remains; the 1 is the list's own reference.
  EXPECT_EQ(first->ReleaseRef(), 1);

  Strings grow;
  grow.Assign(big);
  EXPECT_EQ(Dump(grow), "x|y");
}

TEST(Strings, SortOrdinal) {
  Strings s;
  s.Split(L"b,a,,Z,ab,a", L',');
  s.Sort();
  // Ordinal order compares character codes: the empty piece comes first, 'Z' (90) precedes 'a'
  // (97), and duplicates stay.
  EXPECT_EQ(Dump(s), "|Z|a|a|ab|b");
  Strings one;
  one.Add(L"only");
  one.Sort();
  EXPECT_EQ(Dump(one), "only");
  EXPECT_EQ(s.Compare(1, 1), 0);
}

}  // namespace
