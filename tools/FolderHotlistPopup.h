#pragma once
// The hotlist popup of Ctrl+D over the active panel: one entry per hotlist item (the current
// folder's ticked), then "&Add current folder" or "&Remove current folder" and the editor's
// command.
#include "foundation/String.h"

class FolderDirectory;
class FolderHotlistManager;
class PopupMenu;

namespace hotlistpopup {

// What the menu's entries mean, by position.
enum Choice { ChoiceNone = -1, ChoiceAddOrRemove = -2, ChoiceEdit = -3 };

// Fills menu for the current folder; the item entries stand first, in list order.
void Build(PopupMenu& menu, FolderHotlistManager& manager, FolderDirectory* current);
// The item index of the entry at position, or one of the choices.
int ChoiceAt(FolderHotlistManager& manager, int position);
// Acts on a choice for the current folder.
void Act(FolderHotlistManager& manager, FolderDirectory* current, int choice);

}  // namespace hotlistpopup

// Shows the popup at the active panel's top-left corner and acts on the pick; nothing without an
// active panel with a folder.
void ShowFolderHotlistPopup(FolderHotlistManager& manager);
