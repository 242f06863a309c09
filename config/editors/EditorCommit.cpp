/*
 * Runs the SaveConfig command when SaveSettingsOnExit is off, and does nothing without a
 * GuiConfig.
 */
#include "config/editors/EditorCommit.h"

#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"

void SaveConfigAfterEdit() {
  GuiConfig* config = GuiConfig::Instance();
  if (config && !config->General->SaveSettingsOnExit->Value_Get()) CmdList::ExecuteById(CmdType::SaveConfig);
}
