#pragma once
// The Display switches that the layout controls follow, read where the settings tree may be
// missing (controls made before it, or in tests without it): then the fallback holds.
#include "config/sections/GuiConfig.h"

using DisplaySwitch = SectionItem<ConfigItemBool> ConfigDisplay::*;

inline bool DisplaySetting(DisplaySwitch item, bool fallback) {
  GuiConfig* config = GuiConfig::Instance();
  return config ? (config->Display.Get()->*item)->Value_Get() : fallback;
}

// "Hide tabs": the switch goes off, counted and notified, when it is on.
inline void SwitchDisplayOff(DisplaySwitch item) {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return;
  ConfigItemBool* setting = (config->Display.Get()->*item).Get();
  if (setting->Value_Get()) setting->Value_Set(false);
}
