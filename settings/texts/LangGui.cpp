#include "settings/texts/LangGui.h"

LangGui::LangGui() {
  AddFolders({&Commands, &Menu, &Pref, &Common, &FileView, &FilterSearch, &Operate, &Editors, &General, &GuiTools,
              &FolderHotlist, &Tips});
}
