// The parts of the strings that need the C runtime's number conversions or the system's code
// pages; the rest is inline in the header.
#include "foundation/String.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int CompareText(const wchar_t* a, const wchar_t* b) { return strdetail::Compare<wchar_t>(a, b); }

int CompareTextNoCase(const wchar_t* a, const wchar_t* b) {
  bool ea = !a || !*a, eb = !b || !*b;
  if (ea || eb) return ea == eb ? 0 : (ea ? -1 : 1);
  int r = _wcsicmp(a, b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareTextA(const char* a, const char* b) { return strdetail::Compare<char>(a, b); }

int FindText(const wchar_t* text, const wchar_t* part) { return strdetail::FindText<wchar_t>(text, part); }

StringT<wchar_t> IntToString(int value, int digits) {
  // Through an unsigned value, so the most negative int has a text as well.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  StringT<wchar_t> number;
  number.AssignUInt64(magnitude, 10);
  StringT<wchar_t> s;
  if (value < 0) s.Append(L"-");
  // Zeros go behind the sign: a padded negative value still reads as a number.
  for (int n = number.Length_Get() + s.Length_Get(); n < digits; ++n) s.Append(L"0");
  s.Append(number);
  return s;
}

template <> void StringT<wchar_t>::AssignDouble(double x, int decimals, bool whole) {
  char text[400];
  if (decimals < 0) {
    _gcvt(x, 20, text);
    size_t n = std::strlen(text);
    if (n > 0 && (text[n - 1] == '.' || text[n - 1] == ',')) text[n - 1] = 0;
    Clear();
    for (const char* p = text; *p; ++p) {
      wchar_t c = static_cast<unsigned char>(*p);
      Append(1, &c);
    }
    return;
  }
  int point = 0, negative = 0;
  const char* digits = _fcvt(x, whole ? decimals : decimals + 5, &point, &negative);
  if (!digits) digits = "";
  // Leading zeros put the decimal point inside the digits also for values below 1, which the
  // conversion gives without their integer zero (0.5 comes back as "5" with the point at 0).
  int lead = point <= 0 ? 1 - point : 0;
  int count = static_cast<int>(std::strlen(digits));
  StringT<char> all;
  for (int i = 0; i < lead; ++i) all.Append(1, "0");
  all.Append(count, digits);
  point += lead;
  int length = all.Length_Get();
  if (whole) {
    // The value is a whole number: its integer digits.
    if (point < length) all.Truncate(point);
  } else {
    if (point + decimals < length) all.Truncate(point + decimals);
    if (decimals > 0 && point <= all.Length_Get()) all.Insert(point, ".", 1);
  }
  Clear();
  if (all.IsEmpty()) all.Assign("0");
  if (negative) Append(L"-");
  for (int i = 0; i < all.Length_Get(); ++i) {
    wchar_t c = static_cast<unsigned char>(all[i]);
    Append(1, &c);
  }
}

template <> void StringT<char>::AssignFromWide(const wchar_t* p) { AssignWide(p, CP_ACP); }

template <> int StringT<char>::AssignWide(const wchar_t* p, unsigned codePage) {
  if (!p || !*p) {
    Clear();
    return 0;
  }
  int need = WideCharToMultiByte(codePage, 0, p, -1, nullptr, 0, nullptr, nullptr);
  if (need <= 0) {
    Clear();
    return 0;
  }
  Reserve(need);
  int got = WideCharToMultiByte(codePage, 0, p, -1, Buffer(), need, nullptr, nullptr);
  Length_Set(got > 0 ? static_cast<int>(std::strlen(Buffer())) : 0);
  return got > 0 ? got : 0;
}

template <> int StringT<wchar_t>::AssignMultiByte(const char* bytes, int count, unsigned codePage) {
  if (!bytes || count <= 0) {
    Clear();
    return 0;
  }
  int need = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
  if (need <= 0) {
    Clear();
    return 0;
  }
  Reserve(need);
  int got = MultiByteToWideChar(codePage, 0, bytes, count, Buffer(), need);
  if (got < 0) got = 0;
  Length_Set(got);
  return got;
}

template <> int StringT<wchar_t>::AssignAnsi(const char* bytes, int count) {
  return AssignMultiByte(bytes, count, CP_ACP);
}
