// What the probe reads of a folder panel. Apart from the probe's main file, which sees the settings
// tree: the panel's headers and the settings name their view types alike.
#include "tests/e2e/probe/ProbePanels.h"

#include "panels/FolderBrowser.h"

int ProbePanelRows(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListCtrl* list = browser ? browser->List->ListCtrl_Get() : nullptr;
  return list ? list->VisibleFolders_Get().Count_Get() : 0;
}
