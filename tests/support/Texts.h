#pragma once
// Texts of the tests and their driver: counted strings and the reasons of results as standard
// strings, in ASCII for messages or in UTF-8.
#include <windows.h>

#include <string>

#include "foundation/Result.h"
#include "foundation/String.h"

namespace testsupport {

// A counted string as a standard one; a null string gives the empty one.
inline std::wstring W(const String& s) { return s.Text(); }

// The text of reason i of a result; empty when it has no such reason.
inline std::wstring Reason(const Result& r, int i = 0) {
  return r.reasons.Count_Get() > i ? W(r.reasons[i]->text) : std::wstring();
}

// ASCII for a test's message: other characters become '?'; null gives the empty text.
inline std::string Narrow(const wchar_t* w) {
  std::string s;
  for (; w && *w; ++w) s += (*w < 128) ? static_cast<char>(*w) : '?';
  return s;
}
inline std::string Narrow(const std::wstring& w) { return Narrow(w.c_str()); }

// The UTF-8 form of a text; null gives the empty text.
inline std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}
inline std::string Utf8(const std::wstring& text) { return Utf8(text.c_str()); }
// The text of UTF-8 bytes.
inline std::wstring Wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
  return out;
}

// Every reason of a result run together, in ASCII as Narrow gives it.
inline std::string ReasonsText(const Result& r) {
  std::string text;
  for (int i = 0; i < r.reasons.Count_Get(); ++i) text += Narrow(r.reasons[i]->text.Text());
  return text;
}

}  // namespace testsupport
