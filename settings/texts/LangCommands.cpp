// A command's hint carries its id plus 2000; its caption stands at the same place of the caption
// table, whose numbering departs from the command ids for the tab commands.
#include "settings/texts/LangCommands.h"

namespace {
const int DescriptionBase = 2000;
}

int LangCommands::IndexOf(int command) const {
  for (int i = 0; i < Descriptions.Items.Count_Get(); ++i)
    if (Descriptions.Items[i]->Id_Get() == DescriptionBase + command) return i;
  return -1;
}

const LangItem* LangCommands::Name_Get(int command) const {
  int i = IndexOf(command);
  return i < 0 ? nullptr : Names.Items[i];
}

const LangItem* LangCommands::Description_Get(int command) const {
  int i = IndexOf(command);
  return i < 0 ? nullptr : Descriptions.Items[i];
}
