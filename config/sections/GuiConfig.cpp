/*
 * Tears down the settings root, passes on its changes and applies its two visibility options to
 * files.
 */
#include "config/sections/GuiConfig.h"

#include "folders/FolderFile.h"
#include "foundation/Configurable.h"

GuiConfig::GuiConfig() : ConfigItem(L"GuiConfig") {}

// Removal drops only the list's reference; the SectionItem members hold theirs until this body has
// ended.
GuiConfig::~GuiConfig() {
  // The sections go from the last to the first.
  for (int i = Count_Get() - 1; i >= 0; --i) RemoveChild(Item_Get(i));
}

void GuiConfig::Notify() {
  // A working copy's changes reach only its own observers.
  if (MainInstance() == this)
    if (ConfigurableManager* manager = ConfigurableManager::Instance()) manager->NotifyAll();
  ConfigItem::Notify();
}

bool GuiConfig::AttributesVisible(DWORD attributes, const GuiConfig* config) {
  // A file with both attributes needs both options on.
  if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !config->FileView->ShowSysFiles->Value_Get()) return false;
  if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !config->FileView->ShowHidFiles->Value_Get()) return false;
  return true;
}

bool GuiConfig::IsItemVisible(FolderBase* item, const GuiConfig* config) {
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(item);
  // Without a config everything is visible; AttributesVisible itself needs one.
  if (!file || !config) return true;
  return AttributesVisible(file->Info_Get().Attributes, config);
}
