/*
 * Measures text by summing cached character advances where the DC's settings and each character
 * allow it, and otherwise asks the system for the whole string.
 */
#include "gui/draw/PlainExtents.h"

PlainExtents::PlainExtents(HDC dc)
    : _dc(dc), _addUp(dc && GetMapMode(dc) == MM_TEXT && GetTextCharacterExtra(dc) == 0) {}

int PlainExtents::SystemWidth(const wchar_t* text, int length) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint32W(_dc, text, length, &size)) return 0;
  return size.cx;
}

int PlainExtents::Width(const wchar_t* text, int length) {
  if (!text || length <= 0) return 0;
  if (!_addUp) return SystemWidth(text, length);
  for (int i = 0; i < length; ++i)
    if (!AddsUp(text[i])) return SystemWidth(text, length);
  if (_advances.empty()) _advances.assign(AddedUpLimit, -1);
  int width = 0;
  for (int i = 0; i < length; ++i) {
    // -1 marks an advance not yet asked for and -2 a failed query, which sends later texts with
    // that character to SystemWidth.
    int& advance = _advances[text[i]];
    if (advance == -1) {
      INT value = 0;
      advance = GetCharWidth32W(_dc, text[i], text[i], &value) ? value : -2;
    }
    if (advance < 0) return SystemWidth(text, length);
    width += advance;
  }
  return width;
}
