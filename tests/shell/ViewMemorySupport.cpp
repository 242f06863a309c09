// The settings and the view-mode memory, for tests whose files see the list toolkit: the settings
// name their view modes as the toolkit does, so they are read in a file of their own.
#include "config/sections/GuiConfig.h"
#include "services/FolderListViewManager.h"

void SetRememberViewType(bool on) { GuiConfig::Instance()->FileView.Get()->RememberListViewType->Value_Set(on); }

int RememberedViewType(FolderBase* folder) {
  return static_cast<int>(FolderListViewManager::Instance()->ViewType_Get(folder));
}

void SetConfirmToRunPackedFile(bool on) { GuiConfig::Instance()->Archives.Get()->ConfirmToRunPackedFile->Value_Set(on); }

void SetCustomPopupMenu(bool on) { GuiConfig::Instance()->FileView.Get()->CustomPopupMenu->Value_Set(on); }

ToolbarConfig* FirstToolbarConfig() {
  ToolbarsConfig* toolbars = GuiConfig::Instance()->Toolbars.Get();
  return toolbars->Count_Get() > 0 ? toolbars->Toolbar_Get(0) : nullptr;
}
