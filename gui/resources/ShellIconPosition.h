#pragma once
// Icon numbers of the shell library count its numbered icon groups, as Windows' shell32.dll holds
// nothing else. Wine's puts two named groups in front of them, so the same number there gives
// the icon two places earlier (3, the closed folder, becomes a document), and it leaves out groups
// that Windows' has (32, and many between 54 and 235), so from 31 on counting lands on other
// pictures (126, My Documents, became an arrow). Where the group Windows' number means is known
// and the library has it, the number maps to that group's id; otherwise to the position of the
// numbered group it means in the library at hand, which is the number itself wherever the library
// has no named groups.
#include "foundation/String.h"

class ShellIconPosition {
public:
  // What ExtractIconEx takes for the group Windows' index-th icon means: minus its id where that
  // is known and the library has it; else the position, among all icon groups of library, of its
  // index-th numbered group; index itself when the library cannot be read or has fewer.
  static int Of(const String& library, int index);
};
