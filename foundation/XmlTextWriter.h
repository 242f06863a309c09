#pragma once
// Writes the system's own XML form: UTF-8 after a leading declaration line, so that text the ANSI
// code page cannot hold (paths, names, histories in any script) survives a save. Output is
// gathered and handed to the stream in large pieces.
#include "foundation/XmlText.h"

class XmlTextWriter : public XmlTextBase {
public:
  explicit XmlTextWriter(TextStream* stream) : XmlTextBase(stream) {}
  ~XmlTextWriter() override { Flush(); }

  // The line "<?xml version="1.0" encoding="UTF-8"?>" and a line break.
  void WriteDeclaration();
  // count characters of text (the whole text when count < 0), unaltered.
  void WriteText(const wchar_t* text, int count = -1);
  // The text with every character of the entity table replaced by its entity.
  void WriteEscaped(const wchar_t* text, int count);
  void WriteTabs(int count);
  // Hands what is gathered to the stream. The stream's results are not examined: the
  // configuration file's own write checks what arrived.
  void Flush();

  // The scratch text in which tags are composed.
  StringT<wchar_t>& Scratch_Get() { return _scratch; }

private:
  void AppendUtf8(const wchar_t* text, int count);

  StringT<wchar_t> _scratch;
  StringT<char> _out;
};
