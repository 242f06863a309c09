#pragma once
// TextImage: the lines of a text file as the text viewer shows them, read from the file's bytes in
// memory. The lines lie end to end in one character buffer: a file of a million short lines costs
// two allocations, not a million.
//
// Both readers end a line at LF or at CR LF (neither kept); a CR as the very last character ends
// the last line; any other CR stays in its line as a character.
#include <cstdint>
#include <vector>

#include "foundation/Object.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Result.h"

class TextImage : public Object {
public:
  // The code page the 8-bit reader converts from; 0 is the system's ANSI code page. A seam for
  // tests of multi-byte code pages.
  static unsigned AnsiCodePage;

  int LineCount_Get() const { return static_cast<int>(_starts.size()) - 1; }
  const wchar_t* Line(int index) const { return _chars.data() + _starts[static_cast<size_t>(index)]; }
  int LineLength(int index) const {
    return static_cast<int>(_starts[static_cast<size_t>(index) + 1] - _starts[static_cast<size_t>(index)]);
  }

  // Reads UTF-16 little-endian text (the bytes after its byte-order mark). The end of the data
  // ends the reading, so a text ending in a line break has no empty last line; an odd byte at the
  // end (half a character) fails the whole text.
  void LoadUnicode(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress);
  // Reads 8-bit text of AnsiCodePage. The text after the last line break always forms a last line,
  // so an empty text has one empty line. Each line is converted on its own (a line break never sits
  // inside a multi-byte character); only a conversion that fails fails the text.
  void LoadAnsi(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress);
  // Chooses the reader as the viewer does: UTF-16 after an FF FE mark, else 8-bit (a UTF-8 or
  // big-endian mark is read as 8-bit characters).
  void Load(Result& out, const unsigned char* bytes, uint64_t size, const IProgressCallback* progress);

private:
  void Clear();
  void EndLine() { _starts.push_back(static_cast<uint32_t>(_chars.size())); }

  std::vector<wchar_t> _chars;
  // Where each line starts in _chars, and one more entry for the end of the last line.
  std::vector<uint32_t> _starts{0};
};
