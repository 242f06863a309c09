#pragma once
// Carries out the program's commands: every key, menu item and button raises its command through
// the command list, and this service turns the command's id into the action. A command whose
// target does not exist does nothing.
#include "controls/commands/CmdType.h"
#include "controls/commands/CommandArgs.h"
#include "foundation/Singleton.h"

class CmdManager : public ObjectSingleton<CmdManager> {
public:
  CmdManager();
  ~CmdManager() override;

  void OnCommand(Object*& sender, CommandArgs& args);
  void Execute(CmdType id, const CommandArgs& args);
};
