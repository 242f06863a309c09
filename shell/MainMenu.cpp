/*
 * Turns the configured menu into live entries and keeps them in step with the command list. The
 * controller builds, localizes and runs the entries, while this class copies command states into
 * them, once after each build and again whenever the list reports a change.
 */
#include "shell/MainMenu.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuItemConfig.h"

MainMenu::MainMenu() : _controller(this) {
  if (CmdList* list = CmdList::Instance()) list->StatesChanged.Listeners.Bind(this, &MainMenu::OnStatesChanged);
  ApplyConfig();
  ApplyTexts();
  Popup.Bind(&_controller, &MenuController::OnSubMenuPopup);
}

MainMenu::~MainMenu() {
  if (CmdList* list = CmdList::Instance()) list->StatesChanged.Listeners.Unbind(this);
}

void MainMenu::ApplyConfig() {
  _controller.Build(this, MainMenuConfig::Instance());
  UpdateItemStates();
}

void MainMenu::ApplyTexts() { _controller.Localize(this); }

void MainMenu::UpdateItemStates() { CopyStates(this); }

void MainMenu::CopyStates(SubMenu* menu) {
  CmdList* list = CmdList::Instance();
  if (!list) return;
  for (int i = 0; i < menu->Count_Get(); ++i) {
    MenuItem* item = menu->Item_Get(i);
    if (auto* node = dynamic_cast<MenuItemConfig*>(item->Tag.Get())) {
      // An entry without a command, or with one the list does not find, keeps the state it has.
      if (Command* command = node->CmdType_Get() != CmdType::None ? list->FindById(node->CmdType_Get()) : nullptr) {
        if (item->Enabled_Get() != command->Enabled_Get()) item->Enabled_Set(command->Enabled_Get());
        item->Checked_Set(command->Checked_Get());
      }
    }
    // Outside the test above, so a submenu is descended into whether or not it carries a
    // configuration node.
    if (SubMenu* sub = dynamic_cast<SubMenu*>(item)) CopyStates(sub);
  }
}

void MainMenu::OnStatesChanged(Object*&, EventArgs&) { UpdateItemStates(); }

void MainMenu::OnItemClicked(MenuItem* item) {
  FormMenu::OnItemClicked(item);
  MenuController::RunItem(item);
}
