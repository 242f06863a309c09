/*
 * Publishes itself as the environment's container list while it lives and answers lookups from the
 * end of the list, where the most recently active container stands.
 */
#include "shell/ToolsCtrlManager.h"

ToolsCtrlManager::ToolsCtrlManager() { ToolsEnvironment::ToolsCtrls = this; }

ToolsCtrlManager::~ToolsCtrlManager() {
  // A manager made later may have taken the place; its registration must outlive this one.
  if (ToolsEnvironment::ToolsCtrls == this) ToolsEnvironment::ToolsCtrls = nullptr;
}

ToolsCtrl* ToolsCtrlManager::LastActive() const {
  int n = Count_Get();
  ToolsCtrl* last = n > 0 ? Item_Get(n - 1) : nullptr;
  return last && last->IsShown() ? last : nullptr;
}

ToolsCtrl* ToolsCtrlManager::PreviousActive() const {
  int n = Count_Get();
  ToolsCtrl* previous = n > 1 ? Item_Get(n - 2) : nullptr;
  return previous && previous->IsShown() ? previous : nullptr;
}

ToolsCtrl* ToolsCtrlManager::FindBySide(uint32_t side) const {
  for (int i = Count_Get() - 1; i >= 0; --i) {
    ToolsCtrl* tools = Item_Get(i);
    if (tools->Side_Get() == side && tools->IsShown()) return tools;
  }
  return nullptr;
}
