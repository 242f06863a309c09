/*
 * Converts the text form of a COM identifier into its binary fields. All 36 characters are checked
 * before the first digit is converted, so a rejected text never leaves a half-filled value.
 */
#include "foundation/Guid.h"

#include <cwchar>

#include "foundation/NumberText.h"

namespace {

// The count hexadecimal digits at p (already checked) as one number.
unsigned long ReadHex(const wchar_t* p, int count) {
  unsigned long v = 0;
  for (int i = 0; i < count; ++i) v = (v << 4) | static_cast<unsigned long>(HexDigitValue(p[i]));
  return v;
}

}  // namespace

bool Guid::Parse(const wchar_t* text) {
  ZeroMemory(&Value, sizeof(Value));
  if (!text) return false;
  size_t len = wcslen(text);
  const wchar_t* p = text;
  if (len == 38) {
    if (text[0] != L'{' || text[37] != L'}') return false;
    ++p;
  } else if (len != 36) {
    return false;
  }
  for (int i = 0; i < 36; ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? p[i] != L'-' : HexDigitValue(p[i]) < 0) return false;
  }
  Value.Data1 = ReadHex(p, 8);
  Value.Data2 = static_cast<unsigned short>(ReadHex(p + 9, 4));
  Value.Data3 = static_cast<unsigned short>(ReadHex(p + 14, 4));
  Value.Data4[0] = static_cast<unsigned char>(ReadHex(p + 19, 2));
  Value.Data4[1] = static_cast<unsigned char>(ReadHex(p + 21, 2));
  // The last group holds twelve digits from offset 24 and fills bytes 2 to 7, two digits each: i =
  // 5 reads offsets 34 and 35.
  for (int i = 0; i < 6; ++i) Value.Data4[2 + i] = static_cast<unsigned char>(ReadHex(p + 24 + 2 * i, 2));
  return true;
}
