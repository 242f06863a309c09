#pragma once
// The placeholders of multi-rename patterns ("[n]", "[e]", "[c]", "[d]", "[dc]", "[dm]") with the
// descriptions the "Add part" menus show; the descriptions follow the UI texts.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Localizable.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The kinds of pattern parts.
enum MulRenPart : int32_t {
  MulRenName = 1,
  MulRenExtension = 2,
  MulRenText = 3,
  MulRenCounter = 4,
  MulRenNow = 5,
  MulRenCreated = 6,
  MulRenModified = 7,
};

class MulRenManager : public ObjectSingleton<MulRenManager>, public Localizable {
public:
  class ParamInfo : public HeapedObject {
  public:
    int32_t Type = 0;
    String Placeholder;
    String Description;
  };

  MulRenManager();

  int Count_Get() const { return _params.Count_Get(); }
  ParamInfo* Item_Get(int index) const { return _params.Item_Get(index); }

  void ApplyTexts() override;

  // The table used where no manager runs (tests of the templates alone, a tool made before it).
  static const AutoPtrList<ParamInfo>& Table();

private:
  AutoPtrList<ParamInfo> _params;
};
