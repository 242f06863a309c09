#include "panels/FileViewSettings.h"

#include "config/sections/GuiConfig.h"

bool FileViewSettings::Read() {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return false;
  ConfigFileView& view = *config->FileView.Get();
  SelectWithRightButton = view.SelectWithRightButton->Value_Get();
  UseDefaultsColors = view.UseDefaultsColors->Value_Get();
  TextColor = view.TextColor->Value_Get();
  ActiveSelTextColor = view.ActiveSelTextColor->Value_Get();
  InactiveSelTextColor = view.InactiveSelTextColor->Value_Get();
  BkColor = view.BkColor->Value_Get();
  ActiveSelBkColor = view.ActiveSelBkColor->Value_Get();
  InactiveSelBkColor = view.InactiveSelBkColor->Value_Get();
  FileListFont.Assign(view.FileListFont->Value_Get());
  ShowToolTipsAlways = view.ShowToolTipsAlways->Value_Get();
  ShowToolTipsIfTruncated = view.ShowToolTipsIfTruncated->Value_Get();
  ShowToolTipsIfNotDetails = view.ShowToolTipsIfNotDetails->Value_Get();
  return true;
}

bool FileViewSettings::IsItemVisible(FolderBase* item) {
  GuiConfig* config = GuiConfig::Instance();
  return !config || GuiConfig::IsItemVisible(item, config);
}

ConfigFileColumns* FileViewSettings::BrowserColumns() {
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileColumnsBrowser.Get() : nullptr;
}
