#pragma once
// Number texts shared by the viewers, the size texts and the editors: radix and hexadecimal
// digits, digit grouping, the power of 1024 behind size units, and a character search from an
// index.
#include <cstdint>

#include "foundation/String.h"

// Inserts the separator between groups of three characters counted from the right. The text is
// taken as digits: a sign is not treated specially.
void InsertGroupSeparators(String& text, wchar_t separator);

// The value of a hexadecimal digit of either case, or -1 for any other character.
inline int HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The upper-case hexadecimal digit of the low four bits of value.
inline wchar_t HexDigit(unsigned value) { return L"0123456789ABCDEF"[value & 0x0F]; }

// The two upper-case hexadecimal digits of the byte, high nibble first.
String ByteToHex(unsigned char value);

// The digits of value in radix (2 to 36), most significant first, letters a-z above 9 (A-Z with
// upperCase), padded with "0" at the front up to minWidth characters; a longer text is not cut.
// A radix outside 2 to 36 gives the empty text.
String UIntToText(uint32_t value, int minWidth, int radix, bool upperCase);

// Two hexadecimal characters (either case) to a byte; a character that is no hexadecimal digit,
// the terminator included, counts as 0, and the second one is not read past a terminator. Null
// gives 0.
unsigned char HexToByte(const wchar_t* chars);

// 1024 to the power n, truncated toward zero (every negative n gives 0). Exact for 0 to 6; larger
// powers do not fit and saturate at the largest 64-bit value.
int64_t PowerOf1024(int n);

// Index of the first ch at or after start; -1 when there is none, when start is outside the text
// and for the empty text.
int IndexOfChar(const String& text, int start, wchar_t ch);
