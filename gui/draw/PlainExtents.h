#pragma once
// The widths of one-line texts drawn without prefixes, as GetTextExtentPoint32W gives them, on one
// device context with the font it has selected. A text of Latin characters is drawn one glyph per
// character at each glyph's own advance, so its width is the sum of those advances: each
// character's advance is asked of the font once and the text is added up. Any other text (marks
// that combine, scripts that are shaped, surrogates, controls) is measured by the system. The
// system looks every glyph up again per call, which made a level of thousands of names cost as
// many calls; this way it costs one per distinct character.
#include <windows.h>

#include <vector>

class PlainExtents {
public:
  // The font selected into dc now is the one measured; it must stay selected while this is used.
  // A DC that maps or spaces its characters (a map mode other than MM_TEXT, character extra)
  // leaves every text to the system.
  explicit PlainExtents(HDC dc);

  int Width(const wchar_t* text, int length);

private:
  // Characters below this may be added up; the soft hyphen is not among them.
  static constexpr wchar_t AddedUpLimit = 0x250;
  static bool AddsUp(wchar_t c) { return c < AddedUpLimit && c >= 0x20 && (c < 0x7F || c >= 0xA0) && c != 0xAD; }
  int SystemWidth(const wchar_t* text, int length);

  HDC _dc;
  bool _addUp;
  // The advance of each character below the limit; -1 until asked, -2 when the font refused.
  std::vector<int> _advances;
};
