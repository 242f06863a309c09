#pragma once
// The product's identity, set by the application at start: the product name names the settings
// folder under the application data, the registry key and the temporary folder.
#include <cstdint>

#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The first one made is the program's own (MainInstance): dialogs take their default caption from it.
class ProgramInfo : public HeapedObject, public ObjectMainInstanced<ProgramInfo> {
public:
  StringT<wchar_t> companyName;
  StringT<wchar_t> productName;
  StringT<wchar_t> shortName;
  StringT<wchar_t> version;
  int32_t build = 1;
  // DateTime ticks (100 ns since 1 January of the year 1).
  int64_t buildDate = 0;
  StringT<wchar_t> homePage;
  StringT<wchar_t> helpPage;
};
