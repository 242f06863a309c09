#pragma once
// The holder of a shell item's icon extractor. Both calls answer status 1 without a reason when
// nothing is held (the icon code then tries its other routes) and an error with the system's text
// for a failing HRESULT.
#include <windows.h>
#include <shlobj.h>

#include "foundation/InUnknown.h"
#include "foundation/String.h"

class InExtractIcon : public InUnknown {
public:
  InExtractIcon() : InUnknown(IID_IExtractIconW) {}
  IExtractIconW* Get() const { return static_cast<IExtractIconW*>(_interface); }

  // The icon's file and index. location is emptied first and stays empty unless the handler
  // answers S_OK; index (when asked for) is set only then.
  void GetIconLocation(int* index, Result& out, String& location, UINT flags);
  // The icons at file and index in the system's large and small sizes. Both outputs are null
  // first; the caller owns the icons that come back.
  void Extract(Result& out, const wchar_t* file, int index, HICON* big, HICON* small);
};
