/*
 * Mirrors the shared history manager in a folder list, without keeping entries of its own. A
 * history change posts update flags, and OnUpdate later turns them into a rebuild of the list, a
 * re-sort of its view, or both. Opening a row is passed on as the tool's own process request,
 * while a drop acts on the directory under the cursor.
 */
#include "tools/HistoryTool.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderBase.h"
#include "folders/FolderDirectory.h"
#include "panels/FolderSortSettings.h"
#include "tools/ToolColumnSets.h"
#include "services/LastUsedHistoryManager.h"

HistoryTool::HistoryTool() : GuiTool(ToolTypeHistory) {
  _list->View_Get()->ColumnSet_Set(HistoryColumnSet());
  FolderSortSettings* sort = _list->View_Get()->SortSettings_Get();
  sort->Type_Set(FolderSortType::LastUsedTime);
  sort->Direction_Set(SortDirection::Descend);
  if (LastUsedHistoryManager* history = LastUsedHistoryManager::Instance())
    history->Changed.Bind(this, &HistoryTool::OnHistoryChanged);
  _list->Process.Bind(this, &HistoryTool::OnListProcess);
  _list->ItemDrop.Bind(this, &HistoryTool::OnItemDrop);
  ApplyTexts();
}

HistoryTool::~HistoryTool() { DisposeOnce(); }

// The history manager is shared, so a binding left there would call into a destroyed tool. Its
// instance may already be gone, hence the test.
void HistoryTool::Dispose() {
  if (LastUsedHistoryManager* history = LastUsedHistoryManager::Instance()) history->Changed.Unbind(this);
  _list->Process.Unbind(this);
  _list->ItemDrop.Unbind(this);
  GuiTool::Dispose();
}

void HistoryTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.History.Text_Get().Text() : L"History");
}

void HistoryTool::OnCreate() {
  GuiTool::OnCreate();
  _list->Parent_Set(this);
  _list->SetVisible(true);
  // Picks up what the history gathered before this tab existed; later changes arrive through
  // OnHistoryChanged.
  PostUpdate(UpdateRebuild);
}

void HistoryTool::OnLayout() {
  RECT client = GetClientRect();
  _list->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiTool::OnLayout();
}


void HistoryTool::Rebuild() {
  FolderListCtrl::SourceFolders& sources = _list->SourceFolders_Get();
  // Mark and sweep: with A and B listed and B and C in the history, A stays at 0 and leaves, B
  // gets 1, and C is added and gets 1. With no history manager every mark stays 0.
  for (int i = 0; i < sources.Count_Get(); ++i)
    if (FolderBase* folder = sources.Item_Get(i)) folder->ListMark = 0;
  bool added = false;
  if (LastUsedHistoryManager* history = LastUsedHistoryManager::Instance()) {
    const AutoPtrList<LastUsedHistoryManager::ItemInfo>& items = history->Items_Get();
    for (int i = 0; i < items.Count_Get(); ++i) {
      FolderBase* folder = items[i]->Item.Folder_Get();
      if (!folder || !folder->Exists_Get()) continue;
      if (!sources.Contains(folder)) {
        _list->AddFolder(folder);
        added = true;
      }
      folder->ListMark = 1;
    }
  }
  // RemoveUnmarked must stand first: behind a true added, the short circuit would skip it and
  // stale rows would stay.
  if (sources.RemoveUnmarked() || added) _list->PostUpdate(0);
}

void HistoryTool::OnUpdate(uint32_t flags) {
  GuiTool::OnUpdate(flags);
  if (flags & UpdateRebuild) Rebuild();
  // Both flags can come together (1 | 2 = 3); the sort is only posted here, after the rebuild has
  // run.
  if (flags & UpdateResort) _list->View_Get()->PostUpdate(FolderListBase::UpdateSort);
}

void HistoryTool::OnHistoryChanged(Object*&, LastUsedHistoryManager::HistoryItemArgs& args) {
  const LastUsedHistoryManager::HistoryItemArgs* change = &args;
  uint32_t flags = UpdateRebuild;
  FolderSortType sort = _list->View_Get()->SortSettings_Get()->Type_Get();
  // A new time cannot change an order by name or extension.
  if (change && (change->ListChanged || (change->TimeChanged && sort != FolderSortType::Name && sort != FolderSortType::Ext)))
    flags |= UpdateResort;
  PostUpdate(flags);
  Invalidate();
}

void HistoryTool::OnListProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void HistoryTool::OnItemDrop(Object*&, ItemDropArgs& args) {
  FolderListView* view = _list->View_Get();
  // An index outside the rows, or a row that is not a directory, gives null, and args.Effect is
  // then left as it came.
  auto* target = args.Index >= 0 && args.Index < view->Count_Get() ? dynamic_cast<FolderDirectory*>(view->FolderAt(args.Index)) : nullptr;
  if (!target) return;
  int effect = DropIntoFolder(target, args.Files, args.Kind);
  args.Effect = effect == 2 ? DROPEFFECT_MOVE : effect == 1 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}
