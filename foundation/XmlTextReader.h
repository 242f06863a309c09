#pragma once
// Reads the system's own XML form back: elements and attributes only; comments and processing
// instructions that a hand edit may have put between the tags are passed over. The input is taken
// in one piece from the stream's position to its end and decoded: as UTF-8 when it starts with a
// UTF-8 byte-order mark or with an XML declaration that names UTF-8 (or no encoding), otherwise in
// the system's ANSI code page, which is what files written without a declaration hold. A leading
// declaration is skipped, never taken for the top element.
#include "foundation/XmlText.h"

class XmlTextReader : public XmlTextBase {
public:
  explicit XmlTextReader(TextStream* stream) : XmlTextBase(stream) {}

  // The next token; kind None at the end of the input or at a form the reader does not accept.
  // An empty element, "<name/>" or "<name a="1"/>", gives its start tag and then an end tag.
  void ReadToken(XmlToken& token);
  // Whether the last token came back None for a form the reader cannot read (the input ending
  // inside a token included) rather than for the clean end of the input.
  bool Malformed_Get() const { return _malformed; }
  // The next character, false at the end of the input. Line feeds are skipped, and so is a
  // carriage return that a line feed follows; a lone carriage return is delivered.
  bool ReadChar(wchar_t& ch);

  // Whether the input was decoded as UTF-8 (known after the first read).
  bool IsUtf8_Get() const { return _utf8; }

  // Inputs larger than this many bytes are not read at all: the read then finds no token.
  static const uint32_t MaxInputBytes = 0x10000000;

private:
  void Load();
  void DecodeValue(const wchar_t* p, int count, StringT<wchar_t>& out);

  bool _loaded = false;
  bool _utf8 = false;
  StringT<wchar_t> _input;  // the decoded text, line feeds already removed
  int _pos = 0;
  bool _malformed = false;
  bool _closePending = false;  // the end tag of an empty element comes next
  StringT<wchar_t> _openName;  // the name of the last start tag, for the end of an empty element
};
