#pragma once
// The root of the text tables: one per process, the first of the GUI services to be created and
// the last to go. While it lives every text of the user interface is in the registry by id; the
// texts never change.
#include "settings/texts/LangCommands.h"
#include "settings/texts/LangGuiTools.h"
#include "settings/texts/LangOperate.h"
#include "settings/texts/LangPref.h"
#include "settings/texts/LangShortTables.h"
#include "foundation/Singleton.h"

class LangGui : public ObjectSingleton<LangGui>, public LangFolder {
public:
  // Builds every table; a failure unbuilds what was built and passes on (no instance remains).
  LangGui();

  LangCommands Commands;
  LangMenu Menu;
  LangPref Pref;
  LangCommon Common;
  LangFileView FileView;
  LangFilterSearch FilterSearch;
  LangOperate Operate;
  LangEditors Editors;
  LangGeneral General;
  LangGuiTools GuiTools;
  LangFolderHotlist FolderHotlist;
  LangTips Tips;
};
