/*
 * Turns byte counts into text and typed sizes back into bytes, in steps of 1024. Formatting takes
 * the largest unit the value reaches; parsing cuts the text at its unit and multiplies the number
 * before it.
 */
#include "foundation/FileSize.h"

#include <cwchar>

#include "foundation/NumberText.h"

namespace {
String Grouped(uint64_t value, wchar_t separator) {
  String s;
  s.AssignUInt64(value, 10);
  InsertGroupSeparators(s, separator);
  return s;
}
}  // namespace

void FileSize::Format(String& out, int decimals, int flags) const {
  out.Clear();
  if (decimals < 0) decimals = 1;
  // Returns before a unit is chosen, so FormatWithBytes has no effect beside this flag.
  if (flags & FormatGrouped) {
    out = Grouped(Value, L',');
    return;
  }
  const wchar_t* unit;
  uint64_t divisor;
  if (Value >= GB) {
    unit = L"GB";
    divisor = GB;
  } else if (Value >= MB) {
    unit = L"MB";
    divisor = MB;
  } else if (Value >= KB) {
    unit = L"KB";
    divisor = KB;
  } else {
    unit = L"B";
    // Zero marks plain bytes and is tested before the modulo could divide by it.
    divisor = 0;
  }
  if (divisor == 0) {
    out = Grouped(Value, L' ');
  } else if (Value % divisor == 0) {
    // Whole multiples ignore decimals: 2048 gives "2 KB", while 1536 is divided below.
    out.AssignUInt64(Value / divisor, 10);
  } else {
    out.AssignDouble(static_cast<double>(Value) / static_cast<double>(divisor), decimals, false);
  }
  out.Append(1, L" ");
  out.Append(unit);
  if (flags & FormatWithBytes) {
    out.Append(L" (");
    out.Append(Grouped(Value, L','));
    out.Append(L" bytes)");
  }
}

String FileSize::ToText(int decimals, int flags) const {
  String s;
  Format(s, decimals, flags);
  return s;
}

FileSize FileSize::Parse(const wchar_t* text) {
  String s(text);
  s.RemoveAll(L' ');
  static const struct {
    const wchar_t* name;
    uint64_t multiplier;
  } kUnits[] = {{L"GB", GB}, {L"MB", MB}, {L"KB", KB}, {L"B", 1}};
  uint64_t multiplier = 1;
  // "B" must come last: tried first, it would cut "700MB" to "700M" with multiplier 1.
  for (const auto& unit : kUnits) {
    // A unit counts only behind at least one character: a lone "B" is no number.
    int at = s.FindNoCase(unit.name, 1);
    if (at > 0) {
      s.Truncate(at);
      multiplier = unit.multiplier;
      break;
    }
  }
  if (s.IsEmpty()) return FileSize();
  double x = std::wcstod(s.Text(), nullptr) * static_cast<double>(multiplier);
  // Negative, NaN and out-of-range numbers are not sizes: clamp them instead of converting
  // them with undefined results.
  if (!(x > 0)) return FileSize();
  // As a double the literal is 2^64, so what passes fits the cast.
  if (x >= 18446744073709551615.0) return FileSize(UINT64_MAX);
  return FileSize(static_cast<uint64_t>(x));
}
