#pragma once
// Text views over another stream: TextStreamA for 8-bit text in the system's ANSI code page,
// TextStreamW for UTF-16 (little-endian, no byte-order mark). Nothing is buffered: every call goes
// straight to the parent, whose positions and sizes (in bytes) the view reports.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/InStream.h"
#include "foundation/String.h"

class TextStream : public InStream {
public:
  // Holds a reference to parent for the view's whole life and takes its progress callback.
  explicit TextStream(InStream* parent, int charWidth);

  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override;
  void Position_Set(uint64_t position) override;
  uint64_t Size_Get() override;
  void Size_Set(uint64_t size) override;

  // Reads count characters into buffer.
  virtual void ReadChars(Result& out, wchar_t* buffer, int count) = 0;
  // Writes the text and a line break.
  virtual void WriteLine(Result& out, const wchar_t* text) = 0;
  // Writes count characters of text (all of it when count < 0); true on success.
  virtual bool WriteText(const wchar_t* text, int count) = 0;

  // One line without its line break. A line ends at LF, CR LF, a CR that ends the stream, or the
  // end of the stream; a CR inside a line stays in it. At the end: the end result, empty line.
  static void ReadLine(TextStream& stream, Result& out, String& line);
  // Exactly count characters into text.
  static void ReadText(String& text, int count, Result& out, TextStream& stream);

  InStream* Parent_Get() const { return Parent.Get(); }

protected:
  // True when the parent has at least bytes more bytes from its position on.
  bool HasBytesLeft(uint64_t bytes);
  // count limited to the length of text (all of it when count < 0); null is the empty text.
  static int CharsToWrite(const wchar_t* text, int count);

  RefPtr<InStream> Parent;
  // Bytes per character: 1 for ANSI text, 2 for UTF-16.
  const int CharWidth;
};

class TextStreamA : public TextStream {
public:
  explicit TextStreamA(InStream* parent) : TextStream(parent, 1) {}

  void ReadChars(Result& out, wchar_t* buffer, int count) override;
  void WriteLine(Result& out, const wchar_t* text) override;
  bool WriteText(const wchar_t* text, int count) override;

private:
  StringT<char> _narrow;
  String _wide;
};

class TextStreamW : public TextStream {
public:
  explicit TextStreamW(InStream* parent) : TextStream(parent, 2) {}

  void ReadChars(Result& out, wchar_t* buffer, int count) override;
  void WriteLine(Result& out, const wchar_t* text) override;
  bool WriteText(const wchar_t* text, int count) override;
};
