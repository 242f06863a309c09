/*
 * Looks up the column settings of the history and links lists, giving null while there is no
 * GuiConfig instance.
 */
#include "tools/ToolColumnSets.h"

#include "config/sections/GuiConfig.h"

ConfigFileColumns* HistoryColumnSet() {
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileColumnsHistory.Get() : nullptr;
}

ConfigFileColumns* LinksColumnSet() {
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileColumnsLinks.Get() : nullptr;
}
