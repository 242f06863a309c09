#include "shell/CmdManager.h"

#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "foundation/ConfigStorage.h"
#include "shell/KorvaneForm.h"

namespace {
void Toggle(ConfigItemBool* item) { item->Value_Set(!item->Value_Get()); }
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
    case CmdType::DrivesBar:
      if (config) Toggle(config->Display->ShowDriveBar.Get());
      break;
    case CmdType::StatusBar:
      if (config) Toggle(config->Display->ShowStatusBar.Get());
      break;
    case CmdType::CommandLine:
      if (config) Toggle(config->Display->ShowCommandLine.Get());
      break;
    case CmdType::SplitHorz:
      if (config) Toggle(config->Display->SplitHorizontal.Get());
      break;
    case CmdType::LayoutTabs:
      if (config) Toggle(config->Display->ShowLayoutTab.Get());
      break;
    case CmdType::TabGroups:
      if (config) Toggle(config->Display->ShowTabGroups.Get());
      break;
    default:
      // The other commands' targets come with the panels and tools.
      break;
  }
}
