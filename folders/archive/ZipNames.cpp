/*
 * Converts entry names and times between the archive's form and the program's. Reading a name goes
 * by the UTF-8 flag, then a matching Unicode Path field, then the OEM code page; writing prefers
 * the OEM code page and turns to UTF-8 when the name would not survive it. Times outside the DOS
 * range are moved to its nearest end.
 */
#include "folders/archive/ZipNames.h"

#include <windows.h>
#include <zlib.h>

#include "folders/archive/ZipRecords.h"

namespace {

// Years since 1980 start at bit 9, the month at bit 5, the day at bit 0: 0 + 32 + 1 = 33.
const uint16_t EarliestDate = (0 << 9) | (1 << 5) | 1;       // 1980-01-01
const uint16_t LatestDate = (127 << 9) | (12 << 5) | 31;     // 2107-12-31
// Seconds are stored in steps of two, so 58 is kept as 29.
const uint16_t LatestTime = (23 << 11) | (59 << 5) | (58 / 2);  // 23:59:58

bool DecodeUtf8(const unsigned char* bytes, uint32_t length, String& result) {
  int n = result.AssignMultiByte(reinterpret_cast<const char*>(bytes), static_cast<int>(length), CP_UTF8);
  if (n <= 0) return false;
  // The system replaces bad sequences with U+FFFD: a name that does not decode is refused.
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                             static_cast<int>(length), nullptr, 0) > 0;
}

// The Info-ZIP Unicode Path field (0x7075): version 1, the CRC-32 of the name it stands for, then
// the name in UTF-8.
bool UnicodePathField(const unsigned char* name, uint32_t length, const unsigned char* extra, uint32_t extraLength,
                      String& result) {
  uint32_t at = 0;
  while (at + 4 <= extraLength) {
    uint16_t id = ZipGet16(extra + at);
    uint16_t size = ZipGet16(extra + at + 2);
    // A field that claims more bytes than are left ends the search. A size of 9 at offset 0 needs
    // 13 bytes, and the next field starts at 13.
    if (at + 4 + size > extraLength) return false;
    const unsigned char* data = extra + at + 4;
    // One version byte and four CRC bytes come before the name, so a size of 9 leaves 4 bytes of
    // it. A CRC that does not match means the field was made for another name, and it is passed
    // over.
    if (id == ZipFormat::ExtraUnicodePath && size > 5 && data[0] == 1 &&
        ZipGet32(data + 1) == static_cast<uint32_t>(crc32(0, name, length)))
      return DecodeUtf8(data + 5, size - 5u, result);
    at += 4u + size;
  }
  return false;
}

}  // namespace

bool ZipDecodeName(const unsigned char* name, uint32_t length, uint16_t flags, const unsigned char* extra,
                   uint32_t extraLength, String& result) {
  result.Clear();
  if (length == 0) return false;
  // A flagged name that is not valid UTF-8 is refused, without trying the OEM code page.
  if (flags & ZipFormat::FlagUtf8) return DecodeUtf8(name, length, result);
  if (extraLength > 0 && UnicodePathField(name, length, extra, extraLength, result)) return true;
  int n = result.AssignMultiByte(reinterpret_cast<const char*>(name), static_cast<int>(length), CP_OEMCP);
  // One character per byte is required, the same rule ZipEncodeName applies when it writes.
  return n == static_cast<int>(length);
}

bool ZipEncodeName(const wchar_t* path, StringA& bytes, bool& utf8) {
  utf8 = false;
  bytes.Clear();
  if (!path || !*path) return false;
  BOOL lost = FALSE;
  // The length -1 includes the terminator, so "abc" needs 4. Without WC_NO_BEST_FIT_CHARS, a
  // similar character could replace one the code page lacks without setting lost.
  int need = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, path, -1, nullptr, 0, nullptr, &lost);
  if (need > 1 && !lost) {
    bytes.Reserve(need);
    int got = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, path, -1, bytes.Buffer(), need, nullptr, &lost);
    if (got == need && !lost) {
      bytes.Length_Set(need - 1);
      // A name must read back as it was written: one character per byte.
      String back;
      if (back.AssignMultiByte(bytes.Ptr(), need - 1, CP_OEMCP) == need - 1 && back.Equals(path)) return true;
    }
  }
  utf8 = true;
  // WC_ERR_INVALID_CHARS makes an unpaired surrogate fail the call, so such a path is refused
  // instead of being stored under a changed name.
  need = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, -1, nullptr, 0, nullptr, nullptr);
  if (need <= 1) {
    bytes.Clear();
    return false;
  }
  bytes.Reserve(need);
  int got = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, -1, bytes.Buffer(), need, nullptr, nullptr);
  bytes.Length_Set(got == need ? need - 1 : 0);
  return got == need;
}

void ZipDosTime(DateTime value, uint16_t& dosDate, uint16_t& dosTime) {
  // Set first, so an empty value, a year before 1980 or a failed conversion leaves a valid date.
  dosDate = EarliestDate;
  dosTime = 0;
  if (value.IsEmpty()) return;
  // The system's conversion does not refuse every year the format cannot hold: test the year.
  int year = DateTime::DatePart(DateTime::ToLocal(value), 0);
  if (year > 2107) {
    dosDate = LatestDate;
    dosTime = LatestTime;
    return;
  }
  uint16_t date = 0, time = 0;
  // The date comparison also turns away a word such as 0, whose month and day would be zero.
  if (year >= 1980 && DateTime::ToDosDateTime(value, date, time) && date >= EarliestDate) {
    dosDate = date;
    dosTime = time;
  }
}
