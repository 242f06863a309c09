/*
 * Keeps a list of the live folder controls for a joint refresh, and decides what files dragged
 * onto a folder do. Objects enter and leave the list in their constructor and destructor, and
 * ActivateAll walks it. DropIntoFolder checks the target first, then answers the effect while
 * dragging or runs the command on the drop.
 */
#include "panels/FolderBrowsable.h"

#include <windows.h>

#include "controls/commands/CmdList.h"
#include "controls/commands/CommandArgs.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "foundation/Strings.h"

FolderBrowsable::FolderBrowsable() {
  if (FolderBrowsableManager* manager = FolderBrowsableManager::Instance()) manager->Add(this);
}

FolderBrowsable::~FolderBrowsable() {
  if (FolderBrowsableManager* manager = FolderBrowsableManager::Instance()) manager->Remove(this);
}

int FolderBrowsable::DropIntoFolder(FolderDirectory* target, const Strings& texts, int kind) {
  // The high bit of GetKeyState is set while the key is down.
  return DropIntoFolder(target, texts, kind, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

int FolderBrowsable::DropIntoFolder(FolderDirectory* target, const Strings& texts, int kind, bool shift) {
  if (!target || texts.Count_Get() == 0) return 0;
  FolderManager* folders = FolderManager::Instance();
  if (!folders || !folders->IsValidTargetForTexts(target, texts)) return 0;
  if (kind == DragEnter || kind == DragOver) return shift ? 2 : 1;
  if (kind != DragDrop) return 0;
  CommandArgs args;
  args.Target.Assign(target);
  // Without a desktop folder the item list stays empty and no command runs.
  if (FolderDesktop* desktop = RootFolders::ThreadDesktop_Get()) desktop->FoldersFromTexts(texts, args.Items);
  if (args.Items.Count_Get() > 0) CmdList::ExecuteById(shift ? CmdType::Move : CmdType::Copy, &args);
  return 0;
}

void FolderBrowsableManager::Add(FolderBrowsable* item) {
  // A second Add of the same object changes nothing, so a walk does not activate it twice.
  if (item && _items.IndexOf(item) < 0) _items.Add(item);
}

void FolderBrowsableManager::Remove(FolderBrowsable* item) { _items.Remove(item); }

void FolderBrowsableManager::ActivateAll(bool forced) {
  // The counter goes up before the walk, so each OnActivated already runs under the new
  // generation.
  if (FolderManager* folders = FolderManager::Instance()) folders->AdvanceGeneration();
  // An object may leave the list while it is activated: walk by index and re-check the bound.
  for (int i = 0; i < _items.Count_Get(); ++i) _items[i]->OnActivated(forced);
}
