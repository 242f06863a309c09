#pragma once
// The command texts as one table of three, and the map from a command id to its texts.
#include "settings/texts/LangCommandTables.h"

class LangCommands : public LangFolder {
public:
  LangCommands() { AddFolders({&Names, &Descriptions, &CategoryNames}); }

  // The caption and the hint of a command id; null for an id without texts (the two sorts by old
  // and new name, ids outside the command list).
  const LangItem* Name_Get(int command) const;
  const LangItem* Description_Get(int command) const;

  LangCommandsNames Names;
  LangCommandsDescriptions Descriptions;
  LangCommandCategoryNames CategoryNames;

private:
  int IndexOf(int command) const;
};
