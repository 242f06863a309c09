#pragma once
// The shown main window with the folder panels of its first layout at hand.
#include <string>

#include "ShownFormFixture.h"
#include "controls/commands/ToolsCtrl.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderPtr.h"
#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/MainCtrl.h"

class ShownPanelsFixture : public ShownFormFixture {
protected:
  // The tools of a side (1 left, 2 right) and the folder panel active there.
  ToolsCtrl* Side(uint32_t side) { return form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(side); }
  FolderBrowser* Panel(uint32_t side) { return dynamic_cast<FolderBrowser*>(Side(side)->ActiveTool_Get()); }
  // The panel goes to the folder at path and settles.
  void Show(FolderBrowser* panel, const std::wstring& path) {
    FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
    panel->Navigate(folder.As<FolderDirectory>());
    testsupport::PumpUntilIdle();
  }
};
