#pragma once
// The main window's menu bar: built from the configured main menu, its captions from the texts,
// its items run their commands.
#include "controls/commands/MenuController.h"
#include "controls/commands/MenuItem.h"

class MainMenu : public FormMenu {
public:
  MainMenu();

  void OnItemClicked(MenuItem* item) override;
  // Rebuilds the bar from the main menu's configuration and sets its texts.
  void Rebuild();

private:
  MenuController _controller;
};
