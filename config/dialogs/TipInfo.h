#pragma once
// One tip of the program: which tip, the id of its text in the text tables, and whether the user
// asked not to see it again.
#include <cstdint>

#include "foundation/HeapedObject.h"
#include "foundation/Object.h"

enum TipType : int32_t { TipNone = 0, TipOpenDirCurPanel = 1 };

extern const wchar_t TipTypeDescription[];

class TipInfo : public HeapedObject, public virtual IndexedObject {
public:
  TipType Type = TipNone;
  int32_t TextId = 0;
  bool DoNotShow = false;
};
