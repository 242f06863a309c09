/*
 * Passes bytes through to a parent stream and layers characters and lines on top. ReadLine and
 * ReadText rest on the virtual ReadChars, which checks how much is left before reading, so asking
 * for more than remains fails without moving the parent. Raw and text calls share the parent's
 * single position, so each continues where the other stopped.
 */
#include "foundation/TextStream.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

TextStream::TextStream(InStream* parent, int charWidth) : CharWidth(charWidth) {
  Parent.Assign(parent);
  // Taken once: a callback given to the parent later does not reach this view.
  if (parent) ProgressCallback = parent->ProgressCallback;
}

void TextStream::Write(Result& out, const void* data, uint32_t length) {
  if (!Parent) {
    out = ErrorObjectNotCreated(L"TextStream::Write");
    return;
  }
  Parent->Write(out, data, length);
}

void TextStream::Read(Result& out, void* data, uint32_t length) {
  if (!Parent) {
    out = ErrorObjectNotCreated(L"TextStream::Read");
    return;
  }
  Parent->Read(out, data, length);
}

void TextStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (!Parent) {
    out = ErrorObjectNotCreated(L"TextStream::Read");
    return;
  }
  Parent->ReadAvailable(out, data, length, delivered);
}

// Without a parent the view looks like an empty stream at position 0, so ReadLine reports the end,
// not an error.
uint64_t TextStream::Position_Get() { return Parent ? Parent->Position_Get() : 0; }
void TextStream::Position_Set(uint64_t position) {
  if (Parent) Parent->Position_Set(position);
}
uint64_t TextStream::Size_Get() { return Parent ? Parent->Size_Get() : 0; }
void TextStream::Size_Set(uint64_t size) {
  if (Parent) Parent->Size_Set(size);
}

bool TextStream::HasBytesLeft(uint64_t bytes) {
  if (!Parent) return false;
  uint64_t size = Parent->Size_Get(), position = Parent->Position_Get();
  // The order matters: the subtraction is unsigned, so position 12 in a stream of 10 bytes would
  // wrap to a huge remainder.
  return position <= size && size - position >= bytes;
}

int TextStream::CharsToWrite(const wchar_t* text, int count) {
  int len = text ? static_cast<int>(wcslen(text)) : 0;
  // For a text of 5 characters, -1 and 9 both give 5, and 3 gives 3. Null gives 0, so the
  // WriteText methods return before touching the pointer.
  return count < 0 || count > len ? len : count;
}

void TextStream::ReadLine(TextStream& stream, Result& out, String& line) {
  out = Result::Success();
  line.Clear();
  uint64_t pos = stream.Position_Get();
  uint64_t size = stream.Size_Get();
  // A position past the end reads as the end too, so a loop over the lines always stops.
  if (pos >= size) {
    out = Result::End();
    return;
  }
  const uint64_t width = static_cast<uint64_t>(stream.CharWidth);
  while (pos < size) {
    wchar_t c = 0;
    stream.ReadChars(out, &c, 1);
    // Asked after every character and before the read result is looked at, so cancelling wins over
    // a read error.
    if (stream.ProgressCallback && stream.ProgressCallback->IsCancelled()) {
      out = Result::Cancelled();
      break;
    }
    if (out.status != Result::StatusSuccess) break;
    if (c == L'\n') break;
    if (c == L'\r') {
      // pos is still the position of the CR itself. With one-byte characters, a CR at 9 in a
      // stream of 10 gives 10 >= 10: the line ends here, where another read would fail and discard
      // it.
      if (pos + width >= size) break;
      wchar_t next = 0;
      stream.ReadChars(out, &next, 1);
      if (out.status != Result::StatusSuccess) break;
      if (next == L'\n') break;
      // Steps back so the loop examines this character afresh: in CR CR LF the first CR is kept as
      // text and the second pairs with the LF.
      stream.Position_Set(stream.Position_Get() - width);
    }
    line.Append(1, &c);
    pos = stream.Position_Get();
  }
  // An error or a cancel drops the partial line, but the stream position is not put back.
  if (out.status != Result::StatusSuccess) line.Clear();
}

void TextStream::ReadText(String& text, int count, Result& out, TextStream& stream) {
  text.Clear();
  if (count <= 0) {
    out = Result::Success();
    return;
  }
  // The characters land directly in the string's buffer, so its length is set only after the read
  // succeeded.
  text.Reserve(count);
  stream.ReadChars(out, text.Buffer(), count);
  if (out.status == Result::StatusSuccess) text.Length_Set(count);
  else text.Clear();
}

void TextStreamA::ReadChars(Result& out, wchar_t* buffer, int count) {
  if (count <= 0) {
    out = Result::Success();
    return;
  }
  // Also covers a missing parent, for which HasBytesLeft is false; Parent is used unchecked below.
  if (!HasBytesLeft(static_cast<uint64_t>(count))) {
    out = Result::Error();
    return;
  }
  _narrow.Reserve(count);
  Result r;
  Parent->Read(r, _narrow.Buffer(), static_cast<uint32_t>(count));
  if (r.status != Result::StatusSuccess) {
    out = Result::Error();
    return;
  }
  int chars = _wide.AssignMultiByte(_narrow.Buffer(), count, CP_ACP);
  if (chars <= 0) {
    out = Result::Error();
    return;
  }
  // Double-byte text can give fewer characters than bytes; the rest of the buffer is zeroed
  // rather than left undefined.
  if (chars > count) chars = count;
  std::memcpy(buffer, _wide.Text(), static_cast<size_t>(chars) * sizeof(wchar_t));
  for (int i = chars; i < count; ++i) buffer[i] = 0;
  out = Result::Success();
}

void TextStreamA::WriteLine(Result& out, const wchar_t* text) {
  if (!Parent) {
    out = Result(L"TextStreamA::WriteLine: no parent stream");
    return;
  }
  // The break joins the converted text first, so the whole line goes to the parent in one write.
  _narrow.AssignFromWide(text);
  _narrow.Append(2, "\r\n");
  Result r;
  Write(r, _narrow.Text(), static_cast<uint32_t>(_narrow.Length_Get()));
  out = r.status == Result::StatusSuccess ? Result::Success() : Result::Error();
}

bool TextStreamA::WriteText(const wchar_t* text, int count) {
  if (!Parent) return false;
  count = CharsToWrite(text, count);
  if (count == 0) return true;
  // Cut to count before converting; the byte length is taken afterwards because a character may
  // need more than one byte.
  _wide.Assign(count, text);
  _narrow.AssignFromWide(_wide.Text());
  Result r;
  Parent->Write(r, _narrow.Text(), static_cast<uint32_t>(_narrow.Length_Get()));
  return r.status == Result::StatusSuccess;
}

void TextStreamW::ReadChars(Result& out, wchar_t* buffer, int count) {
  if (count <= 0) {
    out = Result::Success();
    return;
  }
  // 64-bit so that doubling cannot overflow: the largest int gives 4294967294, which still fits
  // the uint32_t cast below.
  uint64_t bytes = 2 * static_cast<uint64_t>(count);
  if (!HasBytesLeft(bytes)) {
    out = Result::Error();
    return;
  }
  Parent->Read(out, buffer, static_cast<uint32_t>(bytes));
}

void TextStreamW::WriteLine(Result& out, const wchar_t* text) {
  if (!Parent) {
    out = Result(L"TextStreamW::WriteLine: no parent stream");
    return;
  }
  Result r;
  uint32_t len = text ? static_cast<uint32_t>(wcslen(text)) : 0;
  // Null or empty text writes just the break. Otherwise text and break are separate writes, so a
  // failure of the second leaves the text without its break.
  if (len > 0) {
    Write(r, text, len * 2);
    if (r.status != Result::StatusSuccess) {
      out = Result::Error();
      return;
    }
  }
  Write(r, L"\r\n", 4);
  out = r.status == Result::StatusSuccess ? Result::Success() : Result::Error();
}

bool TextStreamW::WriteText(const wchar_t* text, int count) {
  if (!Parent) return false;
  count = CharsToWrite(text, count);
  if (count == 0) return true;
  Result r;
  Parent->Write(r, text, static_cast<uint32_t>(count) * 2);
  return r.status == Result::StatusSuccess;
}
