#pragma once
// The product's identity, set by the application at start: the product name names the settings
// folder under the application data, the registry key and the temporary folder.
#include "foundation/HeapedObject.h"
#include "foundation/String.h"

class ProgramInfo : public HeapedObject {
public:
  StringT<wchar_t> companyName;
  StringT<wchar_t> productName;
  StringT<wchar_t> shortName;
  StringT<wchar_t> version;
};
