// The reader decodes the whole input once and then walks the wide text. Removing the line breaks
// up front gives exactly what reading character by character would: a line feed is always
// skipped, a carriage return only when a line feed follows it.
#include "foundation/XmlTextReader.h"

#include <windows.h>

#include <cwchar>

#include "foundation/TextStream.h"

namespace {

bool IsXmlBlank(unsigned char b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n'; }

bool StartsWith(const unsigned char* p, size_t n, const char* text) {
  size_t k = 0;
  for (; text[k]; ++k)
    if (k >= n || p[k] != static_cast<unsigned char>(text[k])) return false;
  return true;
}

char Lower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

// The declaration's encoding names UTF-8; an absent encoding means UTF-8 as well.
bool DeclaresUtf8(const unsigned char* decl, size_t n) {
  static const char key[] = "encoding";
  for (size_t i = 0; i + 8 <= n; ++i) {
    if (!StartsWith(decl + i, n - i, key)) continue;
    size_t k = i + 8;
    while (k < n && IsXmlBlank(decl[k])) ++k;
    if (k >= n || decl[k] != '=') return true;
    ++k;
    while (k < n && IsXmlBlank(decl[k])) ++k;
    if (k >= n || (decl[k] != '"' && decl[k] != '\'')) return false;
    unsigned char quote = decl[k++];
    char name[16];
    size_t len = 0;
    while (k < n && decl[k] != quote && len < sizeof name - 1) name[len++] = Lower(decl[k++]);
    name[len] = 0;
    return (len == 5 && StartsWith(reinterpret_cast<const unsigned char*>(name), len, "utf-8")) ||
           (len == 4 && StartsWith(reinterpret_cast<const unsigned char*>(name), len, "utf8"));
  }
  return true;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// UTF-8 into UTF-16; a byte that starts no valid sequence becomes U+FFFD. Never more characters
// than bytes. The system's own converter is many times slower on large inputs under Wine.
int DecodeUtf8(const unsigned char* in, size_t n, wchar_t* out) {
  int w = 0;
  size_t i = 0;
  while (i < n) {
    unsigned b = in[i];
    if (b < 0x80) {
      out[w++] = static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && i + 1 < n && IsContinuation(in[i + 1])) {
      out[w++] = static_cast<wchar_t>(((b & 0x1F) << 6) | (in[i + 1] & 0x3F));
      i += 2;
      continue;
    }
    if (b >= 0xE0 && b <= 0xEF && i + 2 < n && IsContinuation(in[i + 1]) && IsContinuation(in[i + 2])) {
      unsigned c = ((b & 0x0F) << 12) | ((in[i + 1] & 0x3Fu) << 6) | (in[i + 2] & 0x3Fu);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        out[w++] = static_cast<wchar_t>(c);
        i += 3;
        continue;
      }
    }
    if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && IsContinuation(in[i + 1]) && IsContinuation(in[i + 2]) &&
        IsContinuation(in[i + 3])) {
      unsigned c = ((b & 0x07) << 18) | ((in[i + 1] & 0x3Fu) << 12) | ((in[i + 2] & 0x3Fu) << 6) | (in[i + 3] & 0x3Fu);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        c -= 0x10000;
        out[w++] = static_cast<wchar_t>(0xD800 + (c >> 10));
        out[w++] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        i += 4;
        continue;
      }
    }
    out[w++] = static_cast<wchar_t>(0xFFFD);
    ++i;
  }
  return w;
}

}  // namespace

void XmlTextReader::Load() {
  _loaded = true;
  _input.Clear();
  _pos = 0;
  if (!_stream) return;
  uint64_t size = _stream->Size_Get();
  uint64_t position = _stream->Position_Get();
  if (position >= size || size - position > MaxInputBytes) return;
  uint32_t count = static_cast<uint32_t>(size - position);
  StringT<char> raw;
  raw.Reserve(static_cast<int>(count));
  Result r;
  _stream->Read(r, raw.Buffer(), count);
  if (r.status != Result::StatusSuccess) return;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(raw.Buffer());
  size_t n = count;

  size_t start = 0;
  _utf8 = false;
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    _utf8 = true;
    start = 3;
  }
  size_t k = start;
  while (k < n && IsXmlBlank(bytes[k])) ++k;
  if (StartsWith(bytes + k, n - k, "<?xml") && k + 5 < n && (IsXmlBlank(bytes[k + 5]) || bytes[k + 5] == '?')) {
    for (size_t e = k + 5; e + 1 < n; ++e) {
      if (bytes[e] == '?' && bytes[e + 1] == '>') {
        if (DeclaresUtf8(bytes + k, e - k)) _utf8 = true;
        start = e + 2;
        break;
      }
    }
  }

  int avail = static_cast<int>(n - start);
  if (avail <= 0) return;
  int wide = 0;
  wchar_t* out = nullptr;
  if (_utf8) {
    _input.Reserve(avail);
    out = _input.Buffer();
    wide = DecodeUtf8(bytes + start, static_cast<size_t>(avail), out);
  } else {
    const char* src = reinterpret_cast<const char*>(bytes + start);
    wide = MultiByteToWideChar(CP_ACP, 0, src, avail, nullptr, 0);
    if (wide <= 0) return;
    _input.Reserve(wide);
    out = _input.Buffer();
    wide = MultiByteToWideChar(CP_ACP, 0, src, avail, out, wide);
  }
  if (wide <= 0) return;
  int w = 0;
  for (int i = 0; i < wide; ++i) {
    wchar_t c = out[i];
    if (c == L'\n') continue;
    if (c == L'\r' && i + 1 < wide && out[i + 1] == L'\n') continue;
    out[w++] = c;
  }
  _input.Length_Set(w);
}

bool XmlTextReader::ReadChar(wchar_t& ch) {
  if (!_loaded) Load();
  if (_pos >= _input.Length_Get()) return false;
  ch = _input[_pos++];
  return true;
}

void XmlTextReader::DecodeValue(const wchar_t* p, int count, StringT<wchar_t>& out) {
  out.Clear();
  const XmlEntityTable::Entries& entries = XmlEntityTable::Entries_Get();
  int runStart = 0;
  int i = 0;
  while (i < count) {
    if (p[i] != L'&') {
      ++i;
      continue;
    }
    out.Append(i - runStart, p + runStart);
    int matched = 0;
    wchar_t decoded = 0;
    int n = entries.Count_Get();
    for (int e = 0; e < n && !matched; ++e) {
      const StringT<wchar_t>& text = entries[e]->value;
      int len = text.Length_Get();
      if (len <= count - i && std::wmemcmp(text.Ptr(), p + i, static_cast<size_t>(len)) == 0) {
        matched = len;
        decoded = entries[e]->key;
      }
    }
    if (matched) {
      // A zero character cannot live inside a text; it is dropped like an unknown entity.
      if (decoded) out.Append(1, &decoded);
      i += matched;
    } else {
      ++i;  // an "&" that starts no known entity is dropped
    }
    runStart = i;
  }
  out.Append(count - runStart, p + runStart);
}

void XmlTextReader::ReadToken(XmlToken& token) {
  token.kind = XmlTokenNone;
  token.text.Clear();
  token.value.Clear();
  if (!_loaded) Load();
  const wchar_t* in = _input.Ptr();
  const int n = _input.Length_Get();
  // Until a token is complete, a None token means a form the reader cannot read.
  _malformed = true;

  if (_closePending) {
    _closePending = false;
    token.text = _openName;
    token.kind = XmlTokenEndTag;
    _malformed = false;
    return;
  }

  // Comments and processing instructions carry nothing for the tree: they are passed over
  // wherever they stand between tokens. One that never ends is a form the reader cannot read.
  for (;;) {
    while (_pos < n && (in[_pos] == L' ' || in[_pos] == L'\t' || in[_pos] == L'\r')) ++_pos;
    if (_pos >= n) {
      _malformed = false;
      return;
    }
    const wchar_t* close = nullptr;
    int end = _pos;
    if (in[_pos] == L'<' && n - _pos >= 4 && std::wmemcmp(in + _pos, L"<!--", 4) == 0) {
      close = L"-->";
      end += 4;
    } else if (in[_pos] == L'<' && n - _pos >= 2 && in[_pos + 1] == L'?') {
      close = L"?>";
      end += 2;
    }
    if (!close) break;
    const int length = static_cast<int>(std::wcslen(close));
    while (end + length <= n && std::wmemcmp(in + end, close, static_cast<size_t>(length)) != 0) ++end;
    if (end + length > n) {
      _pos = n;
      return;
    }
    _pos = end + length;
  }
  wchar_t c = in[_pos++];

  if (c == L'<') {
    int start = _pos;
    while (_pos < n) {
      c = in[_pos++];
      if (c == L'"') return;
      if (c == L'>' || c == L' ' || c == L'\t' || c == L'\r') {
        token.text.Assign(_pos - 1 - start, in + start);
        token.kind = c == L'>' ? XmlTokenStartTag : XmlTokenStartTagOpen;
        _openName = token.text;
        _malformed = false;
        return;
      }
      if (c == L'/' && _pos - 1 > start && _pos < n && in[_pos] == L'>') {
        // "<name/>": an empty element, its start tag now and its end tag as the next token.
        ++_pos;
        token.text.Assign(_pos - 2 - start, in + start);
        token.kind = XmlTokenStartTag;
        _openName = token.text;
        _closePending = true;
        _malformed = false;
        return;
      }
      if (c == L'/') {
        int rest = _pos;
        while (_pos < n && in[_pos] != L'>') ++_pos;
        if (_pos >= n) return;
        token.text.Assign(rest - 1 - start, in + start);
        int restEnd = _pos;
        // "</name >" is the end tag of name.
        while (restEnd > rest && (in[restEnd - 1] == L' ' || in[restEnd - 1] == L'\t' || in[restEnd - 1] == L'\r'))
          --restEnd;
        token.text.Append(restEnd - rest, in + rest);
        ++_pos;
        token.kind = XmlTokenEndTag;
        _malformed = false;
        return;
      }
    }
    return;
  }

  if (c == L'>') {
    token.kind = XmlTokenStartTagEnd;
    _malformed = false;
    return;
  }

  if (c == L'/' && _pos < n && in[_pos] == L'>') {
    // The "/>" that ends an element after its attributes.
    ++_pos;
    token.text = _openName;
    token.kind = XmlTokenEndTag;
    _malformed = false;
    return;
  }

  // An attribute: this character begins its name.
  int nameStart = _pos - 1;
  while (_pos < n) {
    c = in[_pos++];
    // A quote before "=" is no attribute; a "<" or ">" in the name is text between the tags.
    if (c == L'"' || c == L'<' || c == L'>') return;
    if (c != L'=') continue;
    int nameEnd = _pos - 1;
    if (_pos >= n || in[_pos] != L'"') return;
    int valueStart = ++_pos;
    while (_pos < n && in[_pos] != L'"') ++_pos;
    if (_pos >= n) return;
    ++_pos;
    DecodeValue(in + valueStart, _pos - 1 - valueStart, token.value);
    token.text.Assign(nameEnd - nameStart, in + nameStart);
    token.kind = XmlTokenAttribute;
    _malformed = false;
    return;
  }
}
