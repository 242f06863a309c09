#include "tools/SearchTextMatcher.h"

#include <cstring>

SearchTextMatcher::SearchTextMatcher(const void* pattern, size_t bytes, bool wide, bool caseSensitive)
    : _wide(wide), _caseSensitive(caseSensitive) {
  size_t count = wide ? bytes / 2 : bytes;
  _units.resize(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t unit;
    if (wide) {
      uint16_t w;
      std::memcpy(&w, static_cast<const char*>(pattern) + 2 * i, 2);
      unit = w;
    } else {
      unit = static_cast<const unsigned char*>(pattern)[i];
    }
    _units[i] = Fold(unit);
  }
  // Wide units share a table slot by their low byte: the shift kept is the smallest of them, so
  // no occurrence is skipped.
  for (size_t& s : _shift) s = count ? count : 1;
  for (size_t i = 0; i + 1 < count; ++i) _shift[_units[i] & 0xFF] = count - 1 - i;
}

template <class U> bool SearchTextMatcher::FindUnits(const U* data, size_t count) const {
  size_t m = _units.size();
  if (m == 0 || count < m) return false;
  const uint32_t* p = _units.data();
  uint32_t last = p[m - 1];
  size_t i = 0;
  size_t end = count - m;
  while (i <= end) {
    uint32_t unit = Fold(data[i + m - 1]);
    if (unit == last) {
      size_t k = 0;
      while (k + 1 < m && Fold(data[i + k]) == p[k]) ++k;
      if (k + 1 >= m) return true;
    }
    i += _shift[unit & 0xFF];
  }
  return false;
}

bool SearchTextMatcher::Find(const void* data, size_t bytes) const {
  if (_wide) {
    // The buffer of a piece is allocated by the caller; its wide units may sit at any address.
    const uint16_t* units = static_cast<const uint16_t*>(data);
    if (reinterpret_cast<uintptr_t>(data) % alignof(uint16_t) == 0) return FindUnits(units, bytes / 2);
    std::vector<uint16_t> aligned(bytes / 2);
    std::memcpy(aligned.data(), data, aligned.size() * 2);
    return FindUnits(aligned.data(), aligned.size());
  }
  return FindUnits(static_cast<const unsigned char*>(data), bytes);
}
