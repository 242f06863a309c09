/*
 * Formats and parses digit texts and computes powers of 1024, in functions that keep no state
 * between calls.
 */
#include "foundation/NumberText.h"

#include <cstdint>

namespace {
// Any other character counts as 0.
int HexValue(wchar_t c) {
  int value = HexDigitValue(c);
  return value < 0 ? 0 : value;
}
}  // namespace

void InsertGroupSeparators(String& text, wchar_t separator) {
  // Going from right to left keeps the remaining positions valid after each insertion: 1234567 is
  // split at 4, then at 1, while 123 gets no leading separator.
  for (int i = text.Length_Get() - 3; i > 0; i -= 3) text.Insert(i, &separator, 1);
}

String ByteToHex(unsigned char value) {
  wchar_t digits[2] = {HexDigit(value >> 4u), HexDigit(value)};
  String s;
  s.Assign(2, digits);
  return s;
}

String UIntToText(uint32_t value, int minWidth, int radix, bool upperCase) {
  String digits;
  digits.AssignUInt64(value, radix);
  if (digits.IsEmpty()) return digits;  // a radix outside 2 to 36
  String s;
  for (int k = digits.Length_Get(); k < minWidth; ++k) s.Append(1, L"0");
  s.Append(digits);
  // Digits and the padding zeros sort below the letter a, so only letters change.
  if (upperCase)
    for (int i = 0; i < s.Length_Get(); ++i)
      if (s[i] >= L'a') s[i] = static_cast<wchar_t>(s[i] - (L'a' - L'A'));
  return s;
}

unsigned char HexToByte(const wchar_t* chars) {
  if (chars == nullptr) return 0;
  int high = HexValue(chars[0]);
  int low = chars[0] != 0 ? HexValue(chars[1]) : 0;
  return static_cast<unsigned char>((high << 4) | low);
}

int64_t PowerOf1024(int n) {
  // Square-and-multiply in extended precision, as the size editor has always computed its units.
  unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  long double r = 1.0L, f = 1024.0L;
  // Each set bit of m multiplies in the current square: n = 5 (binary 101) takes 1024 and 1024^4.
  while (m != 0) {
    if (m & 1u) r *= f;
    m >>= 1;
    if (m != 0) f *= f;
  }
  if (n < 0) r = 1.0L / r;
  // Checked before the cast, because converting an out-of-range floating value to an integer is
  // undefined; n = 7 (2^70) ends here.
  if (r >= 9223372036854775807.0L) return INT64_MAX;
  return static_cast<int64_t>(r);
}

int IndexOfChar(const String& text, int start, wchar_t ch) {
  int len = text.Length_Get();
  if (start < 0 || start >= len) return -1;
  for (int i = start; i < len; ++i)
    if (text[i] == ch) return i;
  return -1;
}
