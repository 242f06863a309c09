#pragma once
// Finds a text in a stream of bytes read piece by piece: 8-bit text at any byte offset, UTF-16
// text at even offsets only (as it lies in memory, little-endian). Without case only the letters
// A to Z fold, in both modes. The scan skips ahead by a table of the pattern's last units
// (Horspool), so a piece costs well under one compare per byte.
#include <cstddef>
#include <cstdint>
#include <vector>

class SearchTextMatcher {
public:
  // pattern: the bytes of the text (2 per unit when wide); an empty pattern matches nothing.
  SearchTextMatcher(const void* pattern, size_t bytes, bool wide, bool caseSensitive);

  // The pattern's length in bytes.
  size_t PatternBytes_Get() const { return _units.size() * (_wide ? 2 : 1); }
  // Whether the pattern lies wholly inside the first bytes of data, at a unit boundary.
  bool Find(const void* data, size_t bytes) const;

private:
  template <class U> bool FindUnits(const U* data, size_t count) const;
  uint32_t Fold(uint32_t unit) const {
    return (!_caseSensitive && unit >= 'A' && unit <= 'Z') ? unit + ('a' - 'A') : unit;
  }

  std::vector<uint32_t> _units;  // folded
  size_t _shift[256];
  bool _wide;
  bool _caseSensitive;
};
