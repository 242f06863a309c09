#include "controls/Separator.h"

Separator::Separator() {
  SetClassName(L"Static");
  SetStyle(Style_Get() | SS_ETCHEDHORZ);
}

void Separator::Orientation_Set(int orientation) {
  if (orientation == _orientation) return;
  _orientation = orientation;
  // The etched kinds are values of the style's type field, not independent bits.
  DWORD style = Style_Get() & ~static_cast<DWORD>(SS_TYPEMASK);
  SetStyle(style | (orientation == Vertical ? SS_ETCHEDVERT : SS_ETCHEDHORZ));
  Invalidate();
}
