/*
 * Shows the context menu of a folder item and carries out the entry chosen. Both public entry
 * points store the item first and then branch on its type: a site-book entry gets a throwaway menu
 * that ends in the FTP editor or the FTP command, while other items fill this object's own menu
 * and go through one shared track-and-run step. The main instance also hooks itself into
 * MenuEnvironment, so that controls can ask for a menu without knowing this class.
 */
#include "shell/FolderPopupMenu.h"

#include "config/editors/FtpEditor.h"
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/FolderSelectionManager.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/MenuEnvironment.h"
#include "folders/ftp/FolderFtpItem.h"
#include "shell/KorvaneForm.h"

namespace {

// Without a main form, the window registered in MenuEnvironment owns the menu instead.
HWND MainWindow() {
  KorvaneForm* form = KorvaneForm::MainInstance();
  return form ? form->Handle_Get() : MenuEnvironment::CommandWindow;
}

// The hook is a plain function pointer, so the instance is looked up at each call; the reference
// keeps it alive until the menu has closed.
void ShowForItemOfMain(IFolderSelection* selection) {
  if (FolderPopupMenu* menu = FolderPopupMenu::MainInstance()) {
    RefPtr<FolderPopupMenu> hold(menu);
    menu->ShowForItem(selection);
  }
}

void ShowForFolderOfMain(FolderBase* folder) {
  if (FolderPopupMenu* menu = FolderPopupMenu::MainInstance()) {
    RefPtr<FolderPopupMenu> hold(menu);
    menu->ShowForFolder(folder);
  }
}

}  // namespace

FolderPopupMenu::FolderPopupMenu() {
  Controller.IsFolderPopupMenu = true;
  if (MainInstance() == this) {
    MenuEnvironment::ShowFolderMenuForItem = &ShowForItemOfMain;
    MenuEnvironment::ShowFolderMenuForFolder = &ShowForFolderOfMain;
    if (GuiConfig* config = GuiConfig::Instance()) MenuEnvironment::CustomPopupMenu = config->FileView->CustomPopupMenu.Get();
  }
}

// Only the main instance set the hooks, so only it clears them; destroying another menu leaves
// them working.
FolderPopupMenu::~FolderPopupMenu() {
  if (MainInstance() == this) {
    MenuEnvironment::ShowFolderMenuForItem = nullptr;
    MenuEnvironment::ShowFolderMenuForFolder = nullptr;
    MenuEnvironment::CustomPopupMenu = nullptr;
  }
}

void FolderPopupMenu::ShowForItem(IFolderSelection* selection) {
  FolderBase* focused = selection ? selection->FocusedFolder_Get() : nullptr;
  if (!focused) return;
  _item.Assign(focused);
  _selection.Assign(selection);
  if (dynamic_cast<FolderFtpItem*>(focused)) ShowFtpMenu(focused);
  else ShowConfiguredMenu(focused);
}

void FolderPopupMenu::ShowForFolder(FolderBase* folder) {
  if (!folder) return;
  _item.Assign(folder);
  _selection.Assign(nullptr);
  if (dynamic_cast<FolderFtpItem*>(folder)) {
    ShowFtpMenu(folder);
    return;
  }
  Clear();
  // No configuration behind the menu: its opening adds nothing to the shell's entries.
  Tag.Release();
  Controller.ShellMenu.QueryMenu(this, folder);
  TrackAndRun();
}

// An item without a parent gets no menu, though the entries of the previous one are already
// cleared by then.
void FolderPopupMenu::ShowConfiguredMenu(FolderBase* item) {
  Clear();
  if (!item->Parent_Get()) return;
  // With the setting off the top stays empty here; the controller puts the shell's entries in
  // when the menu opens.
  Controller.Build(this, PopupMenuConfig::Instance());
  Controller.Localize(this);
  TrackAndRun();
}

void FolderPopupMenu::TrackAndRun() {
  RefPtr<FolderPopupMenu> hold(this);
  // A second reference, apart from _item, which another request may reassign while this menu is
  // open.
  FolderPtr item(_item);
  unsigned id = 0;
  // An entry of our own comes back as a MenuItem. A shell entry has none and is known only by its
  // id, which counts only while the shell menu is merged in.
  MenuItem* chosen = TrackAtCursor(&id, MainWindow());
  if (chosen) chosen->OnClick();
  else if (id && Controller.ShellMenu.IsMerged()) Controller.ShellMenu.InvokeCommand(id);
  // The shell menu may be reset only now, because InvokeCommand above still needs it.
  Controller.ShellMenu.Reset(true);
  Clear();
}

void FolderPopupMenu::ShowFtpMenu(FolderBase* item) {
  FolderPtr hold(item);
  LangGui* texts = LangGui::Instance();
  CmdList* commands = CmdList::Instance();
  Command* configure = commands ? commands->FindById(CmdType::ConfigureFtp) : nullptr;
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  MenuItem* newSite = menu->AddItem(0, texts ? texts->Pref.NewSite.Text_Get() : String(L"New &Site"));
  menu->AddItem(1, texts ? texts->Pref.NewFolder.Text_Get() : String(L"New &Folder"));
  MenuItem* sites = nullptr;
  if (configure) {
    sites = menu->AddItem(2, configure->Hint_Get());
    sites->Image_Set(&configure->Image_Get());
  }
  MenuItem* chosen = menu->TrackAtCursor(nullptr, MainWindow());
  if (!chosen) return;
  // When the FTP command was not found, sites is null and cannot match, since chosen is not null
  // here.
  if (chosen == sites) {
    // The list and the command are looked up afresh rather than reused from before the menu was
    // open.
    if (CmdList* again = CmdList::Instance())
      if (Command* command = again->FindById(CmdType::ConfigureFtp)) again->Raise(nullptr, command);
    return;
  }
  // A group is edited itself; a site leads to the group it lies in. If neither gives a group,
  // nothing opens.
  auto* group = dynamic_cast<FolderFtpGroup*>(item);
  if (!group) group = dynamic_cast<FolderFtpGroup*>(item->Parent_Get());
  FtpGroup* book = group ? group->FtpGroup_Get() : nullptr;
  if (!book) return;
  FtpEditor::ShowDialog(KorvaneForm::MainInstance(), book, chosen == newSite ? FtpEditor::StartNewSite : FtpEditor::StartNewGroup);
}
