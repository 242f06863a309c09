#pragma once
// Where a folder or file that the user opens goes, and the panels kept current after file
// operations. Lists, tools and panes raise open requests instead of navigating; this service hears
// every one: a file is run, a folder is shown in the requesting panel when its navigation lock
// lets it, otherwise in a panel of the side that the modifier keys choose. When an operation has
// finished, the folders it changed are re-read, so every panel shows their new contents.
#include <cstdint>

#include "controls/commands/FolderProcessable.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class FolderBase;
class FolderBrowser;
class FolderDirectory;
class GuiTool;
class OperTaskArgs;

class GuiFolderManager : public ObjectSingleton<GuiFolderManager> {
public:
  GuiFolderManager();
  ~GuiFolderManager() override;

  void OnOpenRequest(Object*& sender, FolderProcessableArgs& args);
  // Opens item for tool (the tool the request concerns) as requested by sender (null when the
  // request came from no tool).
  void OpenFolder(GuiTool* tool, FolderBase* item, GuiTool* sender);
  // Shows the folder in a panel of the side (0: the recent container), reusing a tab that shows it.
  void ChooseTargetTool(uint32_t side, FolderDirectory* folder);
  void OnTaskFinished(Object*& sender, OperTaskArgs& args);

  // Asks for a tip of the tips tool by its type; until the tips come, a stand-in that tests count.
  static inline void (*ShowTip)(int type) = nullptr;
  // The tip that tells how to open a folder in the same panel.
  static const int TipOpenInSamePanel = 1;
};
