#pragma once
// The program's services that a panel list needs, started as the tests start them. Kept apart
// from the lists: the settings tree's view-mode enumeration shares its name with the toolkit's.
#include "FolderServices.h"
#include "support/ServiceStack.h"

namespace bench {

class PanelServices {
public:
  PanelServices();
  ~PanelServices();

private:
  FolderServices* _folders;
  testsupport::ServiceStack _stack;
};

}  // namespace bench
