#pragma once
// One file name mask of the program's syntax ("*", "?", "#", "[set]", "[!set]"); an empty mask
// accepts every name. Letters a to z match regardless of case.
#include "foundation/HeapedObject.h"
#include "foundation/String.h"

class FileNamePattern : public HeapedObject {
public:
  void Mask_Set(const wchar_t* mask) { _mask.Assign(mask ? mask : L""); }
  const String& Mask_Get() const { return _mask; }
  // The whole name against the whole mask; null counts as the empty name.
  bool Matches(const wchar_t* name) const;

private:
  String _mask;
};
