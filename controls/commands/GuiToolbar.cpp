// The configured toolbar. Items carry their entry in Tag, so Rebuild can keep, move, create and
// drop items by entry; a menu shown from the bar is modal, so afterwards the folder browser is
// found again by its id and the chosen position checked against its history at that moment.
#include "controls/commands/GuiToolbar.h"

#include <algorithm>

#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "controls/commands/CommandArgs.h"
#include "controls/commands/FolderBrowserHistory.h"
#include "controls/commands/MenuItem.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/FileSystem.h"
#include "foundation/ProgramPath.h"
#include "gui/DragDropArgs.h"

namespace {

bool IsHistoryCommand(CmdType id) { return id == CmdType::GotoPrevDir || id == CmdType::GotoNextDir; }

}  // namespace

GuiToolbar::GuiToolbar() {
  SetAllowDrop(true);
  if (CmdList* list = CmdList::Instance()) list->StatesChanged.Listeners.Bind(this, &GuiToolbar::OnStatesChanged);
}

GuiToolbar::~GuiToolbar() {
  // The list is fetched again because it may be gone by now. While it exists the binding must be
  // removed, or a later state change would call a destroyed bar.
  if (CmdList* list = CmdList::Instance()) list->StatesChanged.Listeners.Unbind(this);
}

void GuiToolbar::OnStatesChanged(Object*&, EventArgs&) { UpdateButtons(); }

ToolItemConfig* GuiToolbar::EntryOf(ToolItem* item) {
  return item ? dynamic_cast<ToolItemConfig*>(item->Tag.Get()) : nullptr;
}

Command* GuiToolbar::CommandOf(ToolItemConfig* entry) {
  if (!entry || entry->IsSeparator_Get()) return nullptr;
  CmdList* list = CmdList::Instance();
  return list ? list->FindById(entry->CmdType_Get()) : nullptr;
}

// Works from left to right: positions below shown are settled, and items no longer wanted drift to
// the end, where they are cut off. With buttons A, B, C and B switched off, A stays at 0, C moves
// from 2 to 1, shown ends at 2, and B, now at 2, is removed.
void GuiToolbar::Rebuild(ToolbarConfig* config) {
  // An entry switched off in the editor keeps its place in the settings but gets no button.
  int shown = 0;
  for (int k = 0; k < config->Count_Get(); ++k) {
    ToolItemConfig* entry = config->Item_Get(k);
    if (!entry->IsVisible_Get()) continue;
    int found = -1;
    for (int j = 0; j < Count_Get() && found < 0; ++j)
      if (Item_Get(j)->Tag.Get() == entry) found = j;
    bool separator = entry->IsSeparator_Get();
    ToolItem* item = found >= 0 ? Item_Get(found) : nullptr;
    // An entry may have turned from command to separator or back since the last call. Its old item
    // is then not reused: a new one goes in at this position and the old one is pushed back and
    // trimmed.
    bool kindMatches = item && (separator ? dynamic_cast<ToolSeparator*>(item) != nullptr
                                          : dynamic_cast<ToolButton*>(item) != nullptr);
    if (kindMatches) {
      if (item->Index != shown) MoveItem(item->Index, std::min(shown, Count_Get() - 1));
    } else {
      int at = std::min(shown, Count_Get());
      item = separator ? static_cast<ToolItem*>(InsertSeparator(at)) : InsertButton(at);
      // The tag is what the next Rebuild, the clicks and the updates use to find the entry again,
      // so an item without it would count as unknown.
      item->Tag = RefPtr<Object>(entry);
    }
    ++shown;
  }
  while (Count_Get() > shown) RemoveItemAt(Count_Get() - 1);
  // Kept buttons are visited as well as new ones, since an entry's command may have changed while
  // its button stayed.
  for (int i = 0; i < Count_Get(); ++i) {
    ToolButton* button = dynamic_cast<ToolButton*>(Item_Get(i));
    ToolItemConfig* entry = EntryOf(button);
    if (button && entry && entry->CmdType_Get() != CmdType::None)
      button->HasDropDown_Set(IsHistoryCommand(entry->CmdType_Get()));
  }
  ApplyTexts();
  UpdateButtons();
}

void GuiToolbar::UpdateProgramIcon(ToolButton* button, ToolItemConfig* entry, Command* command) {
  const String& params = entry->Params_Get();
  // UpdateButtons runs at every state change, so the path is resolved and the icon fetched only
  // when the parameter text differs from the one last handled.
  if (params.Equals(button->IconSource.Text())) return;
  button->IconSource.Assign(params.Text());
  String path;
  ResolveProgramPath(params, path);
  // Stays null when there is no image manager, no desktop, no folder for the path or no icon; all
  // of these end in the command's own image below.
  SharedImage* icon = nullptr;
  RefPtr<GuiFolderPtr> handle;
  GuiImageManager* images = GuiImageManager::Instance();
  FolderDesktop* desktop = images ? RootFolders::ThreadDesktop_Get() : nullptr;
  if (desktop) {
    FolderPtr folder = desktop->FolderFromText(path.Text());
    if (!folder.IsEmpty()) {
      handle.Attach(new GuiFolderPtr(this));
      handle->Assign(folder.Folder_Get());
      icon = images->FolderIcon_Get(handle, true, false);
    }
  }
  if (icon) {
    // The button keeps the handle so that OnFolderImageReady can tell which button an icon
    // arriving later belongs to.
    button->FolderRef = RefPtr<Object>(handle.Get());
    button->Image_Set(icon);
  } else {
    button->FolderRef = RefPtr<Object>();
    button->Image_Set(&command->Image_Get());
  }
}

void GuiToolbar::UpdateButtons() {
  for (int i = 0; i < Count_Get(); ++i) {
    ToolButton* button = dynamic_cast<ToolButton*>(Item_Get(i));
    ToolItemConfig* entry = EntryOf(button);
    // This also skips separators: the cast to ToolButton gives null for them, and EntryOf passes
    // the null on.
    if (!entry) continue;
    Command* command = CommandOf(entry);
    // An entry whose command is not in the list keeps its place as a blank, disabled button.
    if (!command) {
      button->Image_Set(nullptr);
      button->SetEnabled(false);
      button->Checked_Set(false);
      continue;
    }
    if (command->Id_Get() == CmdType::Execute && !entry->Params_Get().IsEmpty()) {
      UpdateProgramIcon(button, entry, command);
    } else {
      button->Image_Set(&command->Image_Get());
      // Dropping the handle keeps a late folder icon from replacing the command's image.
      button->FolderRef = RefPtr<Object>();
    }
    button->SetEnabled(command->Enabled_Get());
    button->Checked_Set(command->Checked_Get());
  }
}

void GuiToolbar::OnFolderImageReady(GuiFolderPtr* handle) {
  GuiImageManager* images = GuiImageManager::Instance();
  if (!images) return;
  for (int i = 0; i < Count_Get(); ++i) {
    ToolButton* button = dynamic_cast<ToolButton*>(Item_Get(i));
    // A handle that has since been replaced matches no button, so its late icon is ignored.
    if (!button || button->FolderRef.Get() != handle) continue;
    if (SharedImage* icon = images->FolderIcon_Get(handle, true, false)) button->Image_Set(icon);
  }
}

void GuiToolbar::ApplyTexts() {
  for (int i = 0; i < Count_Get(); ++i) {
    ToolButton* button = dynamic_cast<ToolButton*>(Item_Get(i));
    ToolItemConfig* entry = EntryOf(button);
    if (!entry || entry->IsSeparator_Get()) continue;
    Command* command = CommandOf(entry);
    // The first text that applies wins: the entry's own tooltip, nothing for an unknown command,
    // the parameter text of a program button, then the command's hint.
    if (!entry->Tooltip_Get().IsEmpty()) button->ToolTip_Set(entry->Tooltip_Get().Text());
    else if (!command) button->ToolTip_Set(L"");
    else if (command->Id_Get() == CmdType::Execute && !entry->Params_Get().IsEmpty())
      button->ToolTip_Set(entry->Params_Get().Text());
    else button->ToolTip_Set(command->Hint_Get().Text());
  }
}

void GuiToolbar::OnButtonClick(ToolItem* item) {
  ToolItemConfig* entry = EntryOf(item);
  Command* command = CommandOf(entry);
  // A command that was found proves that both the entry and the command list exist, so neither is
  // checked again below.
  if (!command) return;
  CommandArgs args;
  args.Params.Assign(entry->Params_Get().Text());
  CmdList::Instance()->Raise(&args, command);
}

void GuiToolbar::ShowDropDown(ToolButton* button) {
  ToolItemConfig* entry = EntryOf(button);
  IFolderBrowserHistory* browser = FolderBrowserHistory::Active ? FolderBrowserHistory::Active() : nullptr;
  if (entry && browser && IsHistoryCommand(entry->CmdType_Get())) {
    bool back = entry->CmdType_Get() == CmdType::GotoPrevDir;
    int count = browser->HistoryCount_Get(back);
    if (count > 0) {
      // Ids are taken instead of pointers because either object may be destroyed while the menu is
      // open.
      ObjectId browserId = browser->ObjectId_Get();
      ObjectId self = ObjectId_Get();
      RefPtr<PopupMenu> menu;
      menu.Attach(new PopupMenu());
      GuiImageManager* images = GuiImageManager::Instance();
      for (int i = 0; i < count; ++i) {
        // Lines are added in history order, so a line's position in the menu is also its history
        // index.
        MenuItem* line = menu->AddItem(i, browser->HistoryText_Get(back, i));
        if (!images) continue;
        FolderBase* folder = browser->HistoryFolder_Get(back, i);
        SharedImage* icon = folder ? images->SpecialIcon_Get(folder, true) : nullptr;
        if (!icon) icon = images->DefaultIcon_Get(true, folder, false);
        if (icon) line->Image_Set(icon);
      }
      MenuItem* chosen = menu->TrackAtCursor(nullptr, Handle_Get());
      // The menu ran its own loop: the browser, its history and this bar may have changed.
      if (!ObjectIndex::Find(self)) return;
      int position = chosen ? menu->IndexOf(chosen) : -1;
      IFolderBrowserHistory* now = dynamic_cast<IFolderBrowserHistory*>(ObjectIndex::Find(browserId));
      // The index is checked against the present count: if the history shrank from 5 entries to 3
      // while the menu was open, choosing position 4 opens nothing.
      if (now && position >= 0 && position < now->HistoryCount_Get(back)) now->OpenHistoryEntry(back, position);
      // Opening a folder may destroy this bar too, so it is looked up once more before the base
      // call.
      if (!ObjectIndex::Find(self)) return;
    }
  }
  // The base version is named outright, which bypasses the override above that raises the entry's
  // command. It is reached whether or not a history entry was chosen.
  Toolbar::OnButtonClick(button);
}

void GuiToolbar::ShowContextMenu() {
  CmdList* list = CmdList::Instance();
  Command* customize = list ? list->FindById(CmdType::CustomizeToolbars) : nullptr;
  if (!customize) return;
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  MenuItem* line = menu->AddItem(0, customize->Caption_Get());
  line->Image_Set(&customize->Image_Get());
  ObjectId self = ObjectId_Get();
  MenuItem* chosen = menu->TrackAtCursor(nullptr, Handle_Get());
  if (!chosen || !ObjectIndex::Find(self)) return;
  // The list and the command are looked up afresh, as the pointers from before the menu loop may
  // be stale.
  CmdList* again = CmdList::Instance();
  Command* command = again ? again->FindById(CmdType::CustomizeToolbars) : nullptr;
  if (!command) return;
  CommandArgs args;
  args.Sender = RefPtr<HeapedObjectBase>(this);
  again->Raise(&args, command);
}

bool GuiToolbar::AcceptsFiles(const String& program, const Strings& files) {
  // One path that is not absolute refuses the whole drop, so a program is not started with part of
  // the files.
  for (int i = 0; i < files.Count_Get(); ++i)
    if (!IsAbsoluteFilePath(files[i])) return false;
  String path;
  Result found;
  FindProgram(found, program, path);
  return found.status == Result::StatusSuccess;
}

// Handles the drag as well as the drop: Effect tells the source what would happen, and only the
// Drop kind runs a program or adds an entry.
void GuiToolbar::OnItemDrop(DragDropArgs& args, ToolItem* item, int marker) {
  ToolButton* button = dynamic_cast<ToolButton*>(item);
  ToolItemConfig* entry = EntryOf(button);
  Command* command = CommandOf(entry);
  if (!command) return;
  bool files = args.Format == DragDropArgs::FormatFiles && args.Files.Count_Get() > 0;
  String program(entry->Params_Get().Text());
  program.TrimAny(L" \t");
  int exe = program.FindNoCase(L".exe");
  // The text must end with its first ".exe": "a.exe" has it at 1, and 1 + 4 equals the length 5.
  // "a.exe -x" has length 8, so an entry with arguments takes no files.
  bool isProgram = command->Id_Get() == CmdType::Execute && !program.IsEmpty() && exe >= 0 &&
                   exe + 4 == program.Length_Get();
  if (isProgram && marker == ToolItem::MarkerOn) {
    // A program button returns from this branch in every case, so a drop onto it cannot fall
    // through to the insertion below.
    if (!files) return;
    // Only absolute paths are passed, and only to a program found by its full path.
    if (!AcceptsFiles(program, args.Files)) return;
    args.Effect = DROPEFFECT_LINK;
    if (args.Kind == DragDropArgs::Drop) {
      String path;
      ResolveProgramPath(program, path);
      Result ran;
      if (FileSystem* fs = FileSystem::Instance()) fs->RunFile(ran, path, QuoteArguments(args.Files).Text());
    }
    return;
  }
  if (files && args.Files.Count_Get() == 1 && (marker == ToolItem::MarkerBefore || marker == ToolItem::MarkerAfter)) {
    args.Effect = DROPEFFECT_LINK;
    if (args.Kind != DragDropArgs::Drop) return;
    ToolbarConfig* config = dynamic_cast<ToolbarConfig*>(entry->Parent_Get());
    if (!config) return;
    // The place comes from the configuration, not from the button's index, because switched-off
    // entries count there but have no button. Dropping after entry 2 inserts at 3, before it at 2.
    int at = config->IndexOf(entry) + (marker == ToolItem::MarkerAfter ? 1 : 0);
    ToolItemConfig* added = config->InsertCommand(at, CmdType::Execute);
    added->Params_Set(args.Files[0]);
  }
}
