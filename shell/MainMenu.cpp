#include "shell/MainMenu.h"

#include "controls/commands/MenuItemConfig.h"

MainMenu::MainMenu() : _controller(this) {
  Popup.Bind(&_controller, &MenuController::OnSubMenuPopup);
  Rebuild();
}

void MainMenu::Rebuild() {
  if (MainMenuConfig* config = MainMenuConfig::Instance()) _controller.Build(this, config);
  _controller.Localize(this);
}

void MainMenu::OnItemClicked(MenuItem* item) {
  FormMenu::OnItemClicked(item);
  MenuController::RunItem(item);
}
