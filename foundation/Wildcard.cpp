// The matcher walks the pattern once; only "*" tries more than one way. Case folding is the plain
// ASCII one (a-z to A-Z): the program sets no locale, so letters outside ASCII always compare as
// they are.
#include "foundation/Wildcard.h"

#include <cwctype>

namespace {

inline wchar_t FoldCase(wchar_t c, bool caseSensitive) {
  if (!caseSensitive && c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - (L'a' - L'A'));
  return c;
}

// One "[" set against the text character t; p points behind the "[". On a match, `p` is moved
// behind the set and true returned.
bool MatchSet(const wchar_t*& p, wchar_t t, bool cs) {
  bool negated = false;
  if (*p == L'!') {
    negated = true;
    ++p;
  }
  unsigned previous = 0;
  unsigned tc = static_cast<unsigned>(static_cast<unsigned short>(t));
  for (;;) {
    wchar_t c = FoldCase(*p, cs);
    if (c == 0) return true;  // a set cut off by the end of the pattern takes the character
    if (c == L']') {
      if (negated) {
        ++p;
        return true;
      }
      return false;
    }
    bool hit;
    if (c == L'-') {
      wchar_t upper = FoldCase(p[1], cs);
      if (upper == L']' || upper == 0) return false;
      unsigned uc = static_cast<unsigned short>(upper);
      if (previous <= tc && tc <= uc) {
        hit = true;
        p += 2;
      } else {
        // The upper end is read once more as a plain member of the set.
        previous = uc;
        ++p;
        continue;
      }
    } else {
      hit = (c == t);
      previous = static_cast<unsigned short>(c);
      ++p;
    }
    if (hit) {
      if (negated) return false;
      while (*p != 0 && *p != L']') ++p;
      if (*p == L']') ++p;
      return true;
    }
  }
}

// One token of the pattern at p against the text character t (never the end of the text): moves
// p behind the token and answers whether it matched. Every token but "*" takes exactly one
// character.
bool MatchToken(wchar_t t, const wchar_t*& p, bool cs) {
  wchar_t pc = FoldCase(*p, cs);
  switch (pc) {
    case L'#':
      ++p;
      return iswdigit(t) != 0;
    case L'?':
      ++p;
      return true;
    case L'[':
      ++p;
      return MatchSet(p, FoldCase(t, cs), cs);
    default:
      ++p;
      return FoldCase(t, cs) == pc;
  }
}

// A "*" tries the rest of the pattern from every later text position. Since every other token
// takes exactly one character, it is enough to retry from the most recent star, one position
// further each time: the match takes time proportional to text times pattern, however many stars.
bool Match(const wchar_t* text, const wchar_t* p, bool cs) {
  const wchar_t* starPattern = nullptr;
  const wchar_t* starText = nullptr;
  for (;;) {
    if (*p == L'*') {
      while (*p == L'*') ++p;
      starPattern = p;
      starText = text;
      continue;
    }
    if (*p == 0) {
      if (*text == 0) return true;
    } else if (*text != 0) {
      const wchar_t* next = p;
      if (MatchToken(*text, next, cs)) {
        ++text;
        p = next;
        continue;
      }
    }
    // The tokens since the last star failed: let that star take one more character.
    if (!starPattern || *starText == 0) return false;
    text = ++starText;
    p = starPattern;
  }
}

}  // namespace

bool MatchWildcard(const wchar_t* text, const wchar_t* pattern, bool caseSensitive) {
  if (text == nullptr || pattern == nullptr) return false;
  return Match(text, pattern, caseSensitive);
}
