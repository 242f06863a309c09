#include "shell/CmdManager.h"

#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "foundation/ConfigStorage.h"
#include "shell/KorvaneForm.h"

namespace {
// The commands that switch a Display setting.
struct DisplayToggle {
  CmdType id;
  SectionItem<ConfigItemBool> ConfigDisplay::*item;
} const DisplayToggles[] = {
    {CmdType::DrivesBar, &ConfigDisplay::ShowDriveBar},     {CmdType::StatusBar, &ConfigDisplay::ShowStatusBar},
    {CmdType::CommandLine, &ConfigDisplay::ShowCommandLine}, {CmdType::SplitHorz, &ConfigDisplay::SplitHorizontal},
    {CmdType::LayoutTabs, &ConfigDisplay::ShowLayoutTab},    {CmdType::TabGroups, &ConfigDisplay::ShowTabGroups},
};
}  // namespace

CmdManager::CmdManager() {
  if (CmdList* list = CmdList::Instance()) list->CommandInvoked.Bind(this, &CmdManager::OnCommand);
}

CmdManager::~CmdManager() {
  if (CmdList* list = CmdList::Instance()) list->CommandInvoked.Unbind(this);
}

void CmdManager::OnCommand(Object*&, CommandArgs& args) {
  if (args.Command) Execute(args.Command->Id_Get(), args);
}

void CmdManager::Execute(CmdType id, const CommandArgs&) {
  GuiConfig* config = GuiConfig::Instance();
  ConfigStorage* storage = ConfigStorage::Instance();
  for (const DisplayToggle& t : DisplayToggles) {
    if (t.id != id) continue;
    if (config) {
      ConfigItemBool* item = (config->Display.Get()->*t.item).Get();
      item->Value_Set(!item->Value_Get());
    }
    return;
  }
  switch (id) {
    case CmdType::SaveConfig:
      if (storage) {
        Result dropped;
        storage->Save(dropped);
      }
      break;
    case CmdType::LoadConfig:
      if (storage) {
        Result dropped;
        storage->Load(dropped);
      }
      break;
    case CmdType::Exit:
      if (KorvaneForm* form = KorvaneForm::MainInstance()) form->ExitCommand();
      break;
    default:
      // The other commands' targets come with the panels and tools.
      break;
  }
}
