#pragma once
// Icon numbers of the shell library count its numbered icon groups, as Windows' shell32.dll holds
// nothing else. Wine's puts two named groups in front of them, so the same number there gives
// the icon two places earlier (3, the closed folder, becomes a document). This maps a number to
// the position of the group it means in the library at hand; it is the number itself wherever the
// library has no named groups.
#include "foundation/String.h"

class ShellIconPosition {
public:
  // The position, among all icon groups of library, of its index-th numbered group; index itself
  // when the library cannot be read or has fewer numbered groups.
  static int Of(const String& library, int index);
};
