/*
 * Creates the folder services before the stacked ones, and clears the stack before deleting them.
 */
#include "PanelServices.h"

#include "PanelServiceStack.h"
#include "config/sections/GuiConfig.h"

namespace bench {

PanelServices::PanelServices() : _folders(new FolderServices()) {
  testsupport::AddPanelServices(_stack);
  _stack.Add<GuiConfig>();
}

PanelServices::~PanelServices() {
  _stack.Clear();
  delete _folders;
}

}  // namespace bench
