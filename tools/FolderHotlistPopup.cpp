/*
 * Shows the folder hotlist as a popup menu and carries out the pick. ShowFolderHotlistPopup takes
 * the active panel's folder, has Build fill the menu, turns the picked position into a choice with
 * ChoiceAt and passes that to Act. Build and ChoiceAt share one layout by position, so a change to
 * the entries in one needs the same change in the other, and the list must not change between
 * them.
 */
#include "tools/FolderHotlistPopup.h"

#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "controls/commands/MenuItem.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderPath.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "services/FolderHotlistManager.h"

namespace hotlistpopup {

void Build(PopupMenu& menu, FolderHotlistManager& manager, FolderDirectory* current) {
  FolderPath here;
  if (current) here = current->Path_Get();
  FolderHotitemList& list = manager.List_Get();
  for (int i = 0; i < list.Count_Get(); ++i) {
    MenuItem* entry = menu.AddItem(i, list[i]->Name_Get());
    entry->Checked_Set(current && list[i]->FolderPath_Get().Equals(here));
  }
  int position = list.Count_Get();
  menu.AddSeparator(position++);
  LangGui* texts = LangGui::Instance();
  // The same lookup that Act makes, so the caption matches what the entry does.
  bool listed = current && manager.IndexOf(here) >= 0;
  String toggle = texts ? (listed ? texts->GuiTools.RemoveCurrentFolder : texts->GuiTools.AddCurrentFolder).Text_Get()
                        : String(listed ? L"&Remove current folder" : L"&Add current folder");
  menu.AddItem(position++, toggle);
  Command* edit = CmdList::Instance() ? CmdList::Instance()->FindById(CmdType::EditFolderHotlist) : nullptr;
  MenuItem* editEntry = menu.AddItem(position, edit ? edit->Caption_Get() : String(L"Edit folder hotlist"));
  if (edit) editEntry->Image_Set(&edit->Image_Get());
}

// With three items, 0 to 2 are the items, 3 is the separator and gives ChoiceNone, 4 adds or
// removes, and 5 opens the editor.
int ChoiceAt(FolderHotlistManager& manager, int position) {
  int count = manager.List_Get().Count_Get();
  if (position < 0) return ChoiceNone;
  if (position < count) return position;
  if (position == count + 1) return ChoiceAddOrRemove;
  if (position == count + 2) return ChoiceEdit;
  return ChoiceNone;
}

void Act(FolderHotlistManager& manager, FolderDirectory* current, int choice) {
  if (choice == ChoiceAddOrRemove) {
    if (!current) return;
    if (manager.IndexOf(current->Path_Get()) >= 0) manager.RemoveFolder(current);
    else manager.AddFolder(current);
  } else if (choice == ChoiceEdit) {
    CmdList::ExecuteById(CmdType::EditFolderHotlist);
  } else if (choice >= 0 && choice < manager.List_Get().Count_Get()) {
    // Holds the entry while it is opened, even if the list drops it meanwhile.
    RefPtr<FolderHotitem> item(manager.List_Get()[choice]);
    manager.OpenItem(item.Get());
  }
}

}  // namespace hotlistpopup

void ShowFolderHotlistPopup(FolderHotlistManager& manager) {
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  FolderBrowser* panel = panels ? panels->Active_Get() : nullptr;
  FolderDirectory* current = panel ? panel->CurrentFolder_Get() : nullptr;
  if (!current || !panel->Handle_Get()) return;
  // Keeps the folder alive while the menu is open, as the panel may move to another one.
  FolderPtr keep(current);
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  hotlistpopup::Build(*menu, manager, current);
  RECT bounds = panel->ClientToScreenRect(panel->GetClientRect());
  HWND owner = GetAncestor(panel->Handle_Get(), GA_ROOT);
  MenuItem* chosen = menu->Track(nullptr, bounds.left, bounds.top, owner);
  // A menu closed without a pick gives -1, which becomes ChoiceNone, and Act then does nothing.
  int choice = hotlistpopup::ChoiceAt(manager, chosen ? menu->IndexOf(chosen) : -1);
  hotlistpopup::Act(manager, current, choice);
}
