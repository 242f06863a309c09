#pragma once
// The context menu of folder items. The lists (and the trees) ask for it for their focused item,
// the favourites for one folder. Site-book entries (sites and groups) get a small menu of their
// own; every other item gets the configured popup menu, or the shell's context menu of the item
// when the setting asks for that. Chosen entries run their commands or the shell's verbs.
#include "controls/commands/MenuController.h"
#include "folders/FolderPtr.h"
#include "foundation/Singleton.h"

class IFolderSelection;

class FolderPopupMenu : public GuiPopupMenu, public ObjectMainInstanced<FolderPopupMenu> {
public:
  // The first one made is the program's: it takes the menu requests of the lists and trees.
  FolderPopupMenu();
  ~FolderPopupMenu() override;

  // The focused item of the selection; nothing without one.
  void ShowForItem(IFolderSelection* selection);
  // The shell's context menu of the folder alone (a site-book entry: its own menu).
  void ShowForFolder(FolderBase* folder);
  // "New Site", "New Folder" and the FTP sites dialog, for a site or group.
  void ShowFtpMenu(FolderBase* item);

  // The item the menu was last shown for, held while the menu runs: a verb or a refresh may drop
  // it from its folder meanwhile.
  FolderBase* Item_Get() const { return _item.Folder_Get(); }

private:
  void ShowConfiguredMenu(FolderBase* item);
  // Tracks the menu at the cursor over the main window and carries out the choice.
  void TrackAndRun();

  FolderPtr _item;
  // The control that asked, by id: it may go while the menu is open.
  ObjectId _selection;
};
