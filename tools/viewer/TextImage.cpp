// The two line readers of the text viewer. Both scan the memory copy of the file a line at a time
// and poll the cancel flag once per line.
#include "tools/viewer/TextImage.h"

#include <windows.h>

#include <cstring>

unsigned TextImage::AnsiCodePage = CP_ACP;

namespace {

bool CancelledBy(const IProgressCallback* progress) { return progress && progress->IsCancelled(); }

}  // namespace

void TextImage::Clear() {
  _chars.clear();
  _starts.assign(1, 0);
}

void TextImage::Load(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress) {
  if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) LoadUnicode(out, bytes + 2, size - 2, progress);
  else LoadAnsi(out, bytes, size, progress);
}

void TextImage::LoadUnicode(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress) {
  Clear();
  out = Result::Success();
  if (size % 2 != 0) {
    out = Result::Error();
    return;
  }
  size_t count = static_cast<size_t>(size / 2);
  _chars.resize(count);
  if (count) std::memcpy(_chars.data(), bytes, count * sizeof(wchar_t));
  // Lines are moved down over the line breaks taken out, in place.
  size_t read = 0, write = 0;
  while (read < count) {
    if (CancelledBy(progress)) {
      out = Result::Cancelled();
      break;
    }
    for (;;) {
      if (read == count) break;
      wchar_t c = _chars[read++];
      if (c == L'\n') break;
      if (c == L'\r' && (read == count || _chars[read] == L'\n')) {
        if (read < count) ++read;
        break;
      }
      _chars[write++] = c;
    }
    _starts.push_back(static_cast<uint32_t>(write));
  }
  if (out.status != Result::StatusSuccess) {
    Clear();
    return;
  }
  _chars.resize(write);
}

void TextImage::LoadAnsi(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress) {
  Clear();
  out = Result::Success();
  // No character of an 8-bit or double-byte code page gives more than one UTF-16 unit per byte.
  _chars.resize(static_cast<size_t>(size));
  const char* text = reinterpret_cast<const char*>(bytes);
  size_t end = static_cast<size_t>(size), pos = 0, written = 0;
  for (;;) {
    if (CancelledBy(progress)) {
      out = Result::Cancelled();
      break;
    }
    const void* lf = pos < end ? std::memchr(text + pos, '\n', end - pos) : nullptr;
    size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text) : end;
    size_t length = stop - pos;
    // CR LF, and a CR that ends the text, are line breaks; a CR anywhere else is a character.
    if (length > 0 && text[stop - 1] == '\r' && (lf || stop == end)) --length;
    if (length > 0) {
      int got = MultiByteToWideChar(AnsiCodePage, 0, text + pos, static_cast<int>(length), _chars.data() + written,
                                    static_cast<int>(length));
      if (got <= 0) {
        out = Result::Error();
        break;
      }
      written += static_cast<size_t>(got);
    }
    _starts.push_back(static_cast<uint32_t>(written));
    if (!lf) break;
    pos = stop + 1;
  }
  if (out.status != Result::StatusSuccess) {
    Clear();
    return;
  }
  _chars.resize(written);
}
