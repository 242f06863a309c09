#pragma once
// Carries out the program's commands: every key, menu item and button raises its command through
// the command list, and this service turns the command's id into the action. A command whose
// target does not exist does nothing.
#include "controls/commands/CmdType.h"
#include "controls/commands/CommandArgs.h"
#include "folders/FolderPath.h"
#include "foundation/HeapedBox.h"
#include "foundation/Singleton.h"

class FolderBase;
class FolderListBase;

class CmdManager : public ObjectSingleton<CmdManager> {
public:
  CmdManager();
  ~CmdManager() override;

  void OnCommand(Object*& sender, CommandArgs& args);
  void Execute(CmdType id, const CommandArgs& args);

  // The file operations on the active list and panel; each does nothing without its target.
  // The paths of the folders the list's commands act on, appended to paths in order.
  static void SelectionPaths(FolderListBase* list, HeapedBoxList<FolderPath>& paths);
  // Delete and Shift+Delete: the delete task on the selection, to the recycle bin or for good.
  static void DeleteSelection(FolderListBase* list, bool toRecycleBin);
  // F2: without a folder in args, the list edits the first selected row's name in place; with one
  // (the editor's accepted text in Params), the rename task on it unless it cannot change.
  static void RenameSelection(FolderListBase* list, const CommandArgs& args);
  // F7: asks "New directory:" over the main window and creates the folder in folder.
  static void NewDirectoryIn(FolderBase* folder);
};
