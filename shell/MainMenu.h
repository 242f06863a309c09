#pragma once
// The main window's menu bar: built from the configured main menu, its captions and hotkey texts
// from the texts and the commands, its entries greyed and checked as their commands are. It
// follows the settings: a changed hotkey or an edited main menu shows at the next apply.
#include "controls/commands/MenuController.h"
#include "controls/commands/MenuItem.h"
#include "foundation/Configurable.h"
#include "foundation/Localizable.h"

class MainMenu : public FormMenu, public Localizable, public Configurable {
public:
  MainMenu();
  ~MainMenu() override;

  void OnItemClicked(MenuItem* item) override;
  // Builds the bar again from the main menu's configuration, then copies the commands' states.
  void ApplyConfig() override;
  // Captions and hotkey texts from the commands.
  void ApplyTexts() override;
  // Copies each command's enabled and checked flags into the entries that run it.
  void UpdateItemStates();

private:
  void OnStatesChanged(Object*& sender, EventArgs& args);
  static void CopyStates(SubMenu* menu);

  MenuController _controller;
};
