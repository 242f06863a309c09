// What the probe reads of a folder panel. Apart from the probe's main file, which sees the settings
// tree: the panel's headers and the settings name their view types alike.
#include "tests/e2e/probe/ProbePanels.h"

#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"

int ProbePanelRows(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListCtrl* list = browser ? browser->List->ListCtrl_Get() : nullptr;
  return list ? list->VisibleFolders_Get().Count_Get() : 0;
}

std::wstring ProbePanelFocusedRow(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderBase* row = browser ? browser->List->View_Get()->FocusedFolder_Get() : nullptr;
  return row ? std::wstring(row->Name_Get().Text() ? row->Name_Get().Text() : L"") : std::wstring();
}

bool ProbePanelHasFocus(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  return browser && browser->List->View_Get()->Handle_Get() == GetFocus();
}

bool ProbePanelNavigate(GuiTool* tool, const std::wstring& path) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  if (!browser || !folder.As<FolderDirectory>()) return false;
  browser->Navigate(folder.As<FolderDirectory>());
  return true;
}
