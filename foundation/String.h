#pragma once
// StringT<C>: the text of the whole system. One pointer wide; the pointer addresses the first
// character of a small-heap block laid out as {capacity, length, characters...}. A null pointer
// is the empty text, so an empty string costs no allocation. Each string owns its block: copies
// copy the characters.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string.h>
#include <type_traits>
#include <wchar.h>

#include "foundation/Heap.h"

// The common dialogs' header maps FindText to FindTextW; the text search below owns the name.
#ifdef FindText
#undef FindText
#endif

namespace strdetail {

template <class C> inline int Length(const C* p) {
  if (!p) return 0;
  const C* q = p;
  while (*q) ++q;
  return static_cast<int>(q - p);
}

// Code-unit order: texts compare as unsigned 16-bit (or 8-bit) values, the empty text first.
template <class C> inline int Compare(const C* a, const C* b) {
  bool ea = !a || !*a, eb = !b || !*b;
  if (ea || eb) return ea == eb ? 0 : (ea ? -1 : 1);
  typedef typename std::conditional<sizeof(C) == 1, unsigned char, unsigned short>::type U;
  for (;; ++a, ++b) {
    U ca = static_cast<U>(*a), cb = static_cast<U>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

template <class C> inline int FindText(const C* text, const C* part) {
  if (!text || !part || !*text || !*part) return -1;
  int tl = Length(text), pl = Length(part);
  if (pl > tl) return -1;
  for (int i = 0; i + pl <= tl; ++i) {
    if (text[i] != part[0]) continue;
    int k = 1;
    while (k < pl && text[i + k] == part[k]) ++k;
    if (k == pl) return i;
  }
  return -1;
}

inline int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
inline int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
inline int CompareNoCaseN(const wchar_t* a, const wchar_t* b, size_t n) { return _wcsnicmp(a, b, n); }
inline int CompareNoCaseN(const char* a, const char* b, size_t n) { return _strnicmp(a, b, n); }
inline long ToLong(const wchar_t* p) { return std::wcstol(p, nullptr, 10); }
inline long ToLong(const char* p) { return std::strtol(p, nullptr, 10); }

}  // namespace strdetail

template <class C> class StringT {
public:
  StringT() = default;
  StringT(const C* text) { Assign(text); }
  StringT(const StringT& other) { Assign(other.Length_Get(), other._data); }
  StringT(StringT&& other) noexcept : _data(other._data) { other._data = nullptr; }
  ~StringT() {
    if (_data) Heap::Release(HeaderOf(_data));
  }
  StringT& operator=(const StringT& other) {
    if (this != &other) {
      if (other.IsEmpty()) Clear();
      else Assign(other.Length_Get(), other._data);
    }
    return *this;
  }
  StringT& operator=(StringT&& other) noexcept {
    C* p = _data;
    _data = other._data;
    other._data = p;
    return *this;
  }
  StringT& operator=(const C* text) {
    Assign(text);
    return *this;
  }

  // The characters, or null for a string that never held a block.
  const C* Ptr() const { return _data; }
  // The characters, never null: the empty text for a null string. For calls that refuse null.
  const C* Text() const { return _data ? _data : EmptyText(); }
  // Writable characters (null for a null string); Reserve first, then Length_Set.
  C* Buffer() { return _data; }
  C operator[](int i) const { return _data[i]; }
  C& operator[](int i) { return _data[i]; }

  int Length_Get() const { return _data ? HeaderOf(_data)->length : 0; }
  int Capacity_Get() const { return _data ? HeaderOf(_data)->capacity : 0; }
  // Overwrites the whole block with zeros, in a way the compiler cannot drop: for a text that
  // held a secret, before its block is reused or given back.
  void Wipe() {
    if (_data) SecureZeroMemory(_data, static_cast<size_t>(Capacity_Get()) * sizeof(C));
  }
  // Sets the length and writes the terminator there. A length beyond the capacity grows the
  // block first (the new characters are zero) instead of writing past it.
  void Length_Set(int n) {
    if (n < 0) n = 0;
    if (!_data && n == 0) return;
    int old = Length_Get();
    if (n + 1 > Capacity_Get()) {
      Reserve(n);
      for (int i = old; i < n; ++i) _data[i] = 0;
    }
    HeaderOf(_data)->length = n;
    _data[n] = 0;
  }
  bool IsEmpty() const { return !_data || HeaderOf(_data)->length == 0; }
  // Keeps the block for reuse.
  void Clear() {
    if (_data) {
      HeaderOf(_data)->length = 0;
      _data[0] = 0;
    }
  }

  // Room for n characters plus the terminator; a reallocation at least doubles the capacity.
  void Reserve(int n) {
    if (n < 0) n = 0;
    int64_t need = static_cast<int64_t>(n) + 1;
    int cap = Capacity_Get();
    if (cap >= need) return;
    int64_t newCap = 2 * static_cast<int64_t>(cap);
    if (newCap < need) newCap = need;
    if (newCap > INT32_MAX) newCap = INT32_MAX;
    Header* h = static_cast<Header*>(Heap::Allocate(sizeof(Header) + static_cast<size_t>(newCap) * sizeof(C)));
    C* chars = reinterpret_cast<C*>(h + 1);
    if (_data) {
      Header* old = HeaderOf(_data);
      h->length = old->length;
      std::memcpy(chars, _data, (static_cast<size_t>(old->length) + 1) * sizeof(C));
      Heap::Release(old);
    } else {
      h->length = 0;
      chars[0] = 0;
    }
    h->capacity = static_cast<int32_t>(newCap);
    _data = chars;
  }

  // The count characters at p; cleared when p is null, starts with 0 or count <= 0.
  void Assign(int count, const C* p) {
    if (!p || !*p || count <= 0) {
      Clear();
      return;
    }
    if (Overlaps(p)) {
      StringT copy;
      copy.Assign(count, p);
      *this = static_cast<StringT&&>(copy);
      return;
    }
    Reserve(count + 1);
    std::memcpy(_data, p, static_cast<size_t>(count) * sizeof(C));
    SetLength(count);
  }
  void Assign(const C* p) { Assign(strdetail::Length(p), p); }
  void Assign(const StringT& other) { *this = other; }

  static StringT Left(const C* p, int n) {
    StringT s;
    int len = strdetail::Length(p);
    s.Assign(n < len ? n : len, p);
    return s;
  }

  void Append(int count, const C* p) {
    if (count <= 0 || !p) return;
    if (IsEmpty()) {
      Assign(count, p);
      return;
    }
    if (Overlaps(p)) {
      StringT copy;
      copy.Assign(count, p);
      Append(count, copy._data);
      return;
    }
    int len = Length_Get();
    Reserve(len + count + 1);
    std::memcpy(_data + len, p, static_cast<size_t>(count) * sizeof(C));
    SetLength(len + count);
  }
  void Append(const C* p) { Append(strdetail::Length(p), p); }
  void Append(const StringT& other) { Append(other.Length_Get(), other._data); }

  // index is clamped into 0 to Length; into an empty text the characters are assigned.
  void Insert(int index, const C* p, int count) {
    if (!p || count <= 0) return;
    if (IsEmpty()) {
      Assign(count, p);
      return;
    }
    if (Overlaps(p)) {
      StringT copy;
      copy.Assign(count, p);
      Insert(index, copy._data, count);
      return;
    }
    int len = Length_Get();
    if (index < 0) index = 0;
    if (index > len) index = len;
    Reserve(len + count);
    std::memmove(_data + index + count, _data + index, static_cast<size_t>(len - index) * sizeof(C));
    std::memcpy(_data + index, p, static_cast<size_t>(count) * sizeof(C));
    SetLength(len + count);
  }
  void InsertText(int index, const C* p) {
    if (p) Insert(index, p, strdetail::Length(p));
  }

  // Removes count characters at index. Out-of-range values leave the text unchanged.
  void Remove(int index, int count) {
    int len = Length_Get();
    if (index < 0 || count <= 0 || static_cast<int64_t>(index) + count > len) return;
    std::memmove(_data + index, _data + index + count,
                 static_cast<size_t>(len - index - count + 1) * sizeof(C));
    SetLength(strdetail::Length(_data));
  }
  void Truncate(int n) {
    if (n >= 0 && n < Length_Get()) SetLength(n);
  }
  // Every from becomes to.
  void ReplaceChar(C from, C to) {
    for (int i = 0, n = Length_Get(); i < n; ++i)
      if (_data[i] == from) _data[i] = to;
  }
  // The characters from index to the end; empty for an index outside 0 to Length.
  StringT Mid(int index) const {
    StringT s;
    int len = Length_Get();
    if (index >= 0 && index < len) s.Assign(len - index, _data + index);
    return s;
  }

  StringT Concat(const StringT& other) const {
    StringT s(*this);
    s.Append(other);
    return s;
  }
  StringT Concat(const C* p) const {
    StringT s(*this);
    s.Append(p);
    return s;
  }
  static StringT Concat(const C* p, const StringT& other) {
    StringT s(p);
    s.Append(other);
    return s;
  }

  bool Equals(const C* p) const {
    return Length_Get() == strdetail::Length(p) && strdetail::Compare<C>(_data, p) == 0;
  }
  bool EqualsNoCase(const C* p) const {
    int len = Length_Get();
    if (len != strdetail::Length(p)) return false;
    return len == 0 || strdetail::CompareNoCase(_data, p) == 0;
  }

  // Index of part from start, counted from the text's beginning; -1 when absent.
  int Find(const C* part, int start = 0) const {
    if (!_data || start < 0 || start > Length_Get()) return -1;
    int r = strdetail::FindText<C>(_data + start, part);
    return r < 0 ? -1 : r + start;
  }
  int FindNoCase(const C* part, int start = 0) const {
    int len = Length_Get(), pl = strdetail::Length(part);
    if (!_data || start < 0 || pl == 0) return -1;
    for (int i = start; i + pl <= len; ++i)
      if (strdetail::CompareNoCaseN(_data + i, part, static_cast<size_t>(pl)) == 0) return i;
    return -1;
  }
  // Backwards from start (clamped to Length - 1); -1 when absent.
  int FindLastChar(C ch, int start) const {
    int len = Length_Get();
    if (len == 0 || start < 0) return -1;
    if (start > len - 1) start = len - 1;
    for (int i = start; i >= 0; --i)
      if (_data[i] == ch) return i;
    return -1;
  }

  // Replaces the first "%s" or "%S" by text; the two characters go also for an empty text.
  void ReplaceFirstS(const C* text) {
    int len = Length_Get();
    for (int i = 0; i + 1 < len; ++i) {
      if (_data[i] == C('%') && (_data[i + 1] == C('s') || _data[i + 1] == C('S'))) {
        Remove(i, 2);
        InsertText(i, text);
        return;
      }
    }
  }
  void RemoveAll(C ch) {
    int len = Length_Get(), k = 0;
    for (int i = 0; i < len; ++i)
      if (_data[i] != ch) _data[k++] = _data[i];
    if (k != len) SetLength(k);
  }
  // Removes ch at the end, then at the start; true when anything was removed.
  bool TrimChar(C ch) {
    int len = Length_Get();
    int end = len;
    while (end > 0 && _data[end - 1] == ch) --end;
    int k = 0;
    while (k < end && _data[k] == ch) ++k;
    if (end == len && k == 0) return false;
    if (k > 0) std::memmove(_data, _data + k, static_cast<size_t>(end - k) * sizeof(C));
    SetLength(end - k);
    return true;
  }
  bool TrimAny(const C* set) {
    if (!set || !*set) return false;
    bool any = false;
    for (bool pass = true; pass;) {
      pass = false;
      for (const C* c = set; *c; ++c)
        if (TrimChar(*c)) pass = any = true;
    }
    return any;
  }

  // Digits as the C runtime writes them (lower-case letters); an unusable radix gives "".
  void AssignUInt64(uint64_t value, int radix) {
    if (radix < 2 || radix > 36) {
      Clear();
      return;
    }
    C buf[65];
    int i = 64;
    buf[i] = 0;
    do {
      int d = static_cast<int>(value % static_cast<unsigned>(radix));
      buf[--i] = static_cast<C>(d < 10 ? '0' + d : 'a' + d - 10);
      value /= static_cast<unsigned>(radix);
    } while (value);
    Assign(64 - i, buf + i);
  }
  void AssignDouble(double x, int decimals, bool whole);
  // The decimal value of the text (wcstol in base 10); 0 for an empty text.
  int ToInt() const { return _data ? static_cast<int>(strdetail::ToLong(_data)) : 0; }

  // 8-bit strings: the wide text in the system's ANSI code page.
  void AssignFromWide(const wchar_t* p);
  // 8-bit strings: the wide text in codePage; the result is the byte count the conversion
  // reported (terminator included), 0 for an empty text or a failed conversion.
  int AssignWide(const wchar_t* p, unsigned codePage);
  // Wide strings: count bytes in codePage; the result is the number of characters produced.
  int AssignMultiByte(const char* bytes, int count, unsigned codePage);
  // Wide strings: count bytes in the system's ANSI code page.
  int AssignAnsi(const char* bytes, int count);

private:
  struct Header {
    int32_t capacity;
    int32_t length;
  };
  static Header* HeaderOf(C* p) { return reinterpret_cast<Header*>(p) - 1; }
  static const Header* HeaderOf(const C* p) { return reinterpret_cast<const Header*>(p) - 1; }
  static const C* EmptyText() {
    static const C empty[1] = {0};
    return empty;
  }
  void SetLength(int n) {
    HeaderOf(_data)->length = n;
    _data[n] = 0;
  }
  bool Overlaps(const C* p) const {
    if (!_data) return false;
    uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(_data);
    return a >= b && a < b + static_cast<uintptr_t>(Capacity_Get()) * sizeof(C);
  }

  C* _data = nullptr;
};

static_assert(sizeof(StringT<wchar_t>) == sizeof(void*), "a string is one pointer");

using String = StringT<wchar_t>;
using StringA = StringT<char>;

template <> void StringT<wchar_t>::AssignDouble(double x, int decimals, bool whole);
template <> void StringT<char>::AssignFromWide(const wchar_t* p);
template <> int StringT<char>::AssignWide(const wchar_t* p, unsigned codePage);
template <> int StringT<wchar_t>::AssignMultiByte(const char* bytes, int count, unsigned codePage);
template <> int StringT<wchar_t>::AssignAnsi(const char* bytes, int count);

// -1, 0 or 1: the empty text (null or "") before any other, then code-unit order.
int CompareText(const wchar_t* a, const wchar_t* b);
// The same empty rules, then the C runtime's case-insensitive compare.
int CompareTextNoCase(const wchar_t* a, const wchar_t* b);
int CompareTextA(const char* a, const char* b);
// Index of the first exact occurrence of part in text; -1 when either is empty or part is absent.
int FindText(const wchar_t* text, const wchar_t* part);
// The decimal text of value, with leading "0"s up to digits characters when digits > 0.
StringT<wchar_t> IntToString(int value, int digits = 0);
