#pragma once
// The registry of tool-tab containers, in the order they were last active: the active container,
// the one active before it (the other panel of the commands) and the most recent shown container
// of a side. The lookups read the list as the last update left it and never update it.
#include "controls/CtrlsManagerBase.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/commands/ToolsEnvironment.h"

class ToolsCtrlManager : public CtrlsManagerBase<ToolsCtrl, ToolsCtrlManager>, public IToolsCtrlList {
public:
  ToolsCtrlManager();
  ~ToolsCtrlManager() override;

  // The last container of the list when it is shown, else null.
  ToolsCtrl* LastActive() const;
  // The container before the last when it is shown, else null.
  ToolsCtrl* PreviousActive() const;
  // The most recently active shown container of the side (1 left, 2 right); null when none.
  ToolsCtrl* FindBySide(uint32_t side) const;

  void AddToolsCtrl(ToolsCtrl* tools) override { AddControl(tools); }
  void RemoveToolsCtrl(ToolsCtrl* tools) override { RemoveControl(tools); }
  ToolsCtrl* ActiveToolsCtrl_Get() override { return Active_Get(); }
};
