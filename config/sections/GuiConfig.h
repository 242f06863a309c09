#pragma once
// The root of the main program's settings: the sections in the order of the file. The first one
// made is the main tree the program reads; later ones are working copies of dialogs and editors.
// A change anywhere in the main tree asks, once per burst, every configurable object to apply it.
#include "config/sections/ConfigFileColumns.h"
#include "config/sections/ConfigSections.h"
#include "config/sections/ToolbarsConfig.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/MenuItemConfig.h"
#include "foundation/Singleton.h"

class FolderBase;

class GuiConfig : public ConfigItem, public ObjectMainInstanced<GuiConfig> {
public:
  static const int SectionCount = 14;

  GuiConfig();
  ~GuiConfig() override;

  static GuiConfig* Instance() { return MainInstance(); }

  // Whether item is shown under config: a file entry with the system or the hidden attribute only
  // when the matching option is on. Other items are always shown.
  static bool IsItemVisible(FolderBase* item, const GuiConfig* config);
  // The same test on attributes: the system one first, then the hidden one.
  static bool AttributesVisible(DWORD attributes, const GuiConfig* config);

  // The main tree asks for one apply per burst of changes before passing the change on.
  void Notify() override;

  SectionItem<ConfigGeneral> General{this};
  SectionItem<ConfigFileView> FileView{this};
  SectionItem<ConfigFileColumnsBrowser> FileColumnsBrowser{this};
  SectionItem<ConfigFileColumnsSearch> FileColumnsSearch{this};
  SectionItem<ConfigFileColumnsHistory> FileColumnsHistory{this};
  SectionItem<ConfigFileColumnsLinks> FileColumnsLinks{this};
  SectionItem<MainMenuConfig> MainMenu{this};
  SectionItem<PopupMenuConfig> PopupMenu{this};
  SectionItem<ToolbarsConfig> Toolbars{this};
  SectionItem<ConfigConfirm> Confirmation{this};
  SectionItem<CmdList> CommandList{this};
  SectionItem<ConfigDisplay> Display{this};
  SectionItem<ConfigToolTabs> ToolTabs{this};
  SectionItem<ConfigArchives> Archives{this};
};
