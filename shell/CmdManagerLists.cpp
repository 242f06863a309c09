// The commands on the active list: view modes and their memory per folder, sort settings, the
// selection commands and the comparison of the two panels' lists.
#include <cstring>
#include <vector>

#include "controls/views/ListViewableManager.h"
#include "folders/FolderFile.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderListBase.h"
#include "panels/FolderSortSettings.h"
#include "panels/FolderSortableManager.h"
#include "shell/CmdManager.h"

namespace {

// The view modes by number, as the lists store them: 1 Details, 2 List, 3 Icons, 4 Tiles, 5 Thumbs.
struct ViewCommand {
  CmdType id;
  int type;
} const ViewCommands[] = {
    {CmdType::FileViewList, 2}, {CmdType::FileViewDetails, 1}, {CmdType::FileViewIcons, 3},
    {CmdType::FileViewTiles, 4}, {CmdType::FileViewThumbs, 5},
};

struct SortCommand {
  CmdType id;
  FolderSortType type;
} const SortCommands[] = {
    {CmdType::FileSortByName, FolderSortType::Name},
    {CmdType::FileSortByExt, FolderSortType::Ext},
    {CmdType::FileSortByTime, FolderSortType::Time},
    {CmdType::FileSortBySize, FolderSortType::Size},
    {CmdType::FileSortByDirectory, FolderSortType::Directory},
    {CmdType::FileSortUnsorted, FolderSortType::Unsorted},
    {CmdType::FileSortLastUsedTime, FolderSortType::LastUsedTime},
    {CmdType::FileSortOldName, FolderSortType::OldName},
    {CmdType::FileSortNewName, FolderSortType::NewName},
};

// Row i's folder stands for a file of the list's own, not for its parent row.
bool IsParentRow(FolderListBase* list, int index) { return index == 0 && list->ParentRow_Get(); }

// What the comparison reads of one row, taken in one pass over the list: the rows' folders lie
// scattered in memory, so each is visited once and the rest works on this compact copy.
struct RowKey {
  const wchar_t* text = L"";
  int length = 0;
  uint32_t hash = 0;
  int64_t time = 0;
  // A file-system entry: it counts for the other side's comparison under its name and time.
  bool entry = false;
  // A row that the comparison may select: neither empty, nor a plain directory, nor the parent row.
  bool candidate = false;
};

void ReadKeys(FolderListBase* list, std::vector<RowKey>& keys) {
  keys.resize(static_cast<size_t>(list->Count_Get()));
  for (int i = 0; i < list->Count_Get(); ++i) {
    RowKey& key = keys[static_cast<size_t>(i)];
    FolderBase* folder = list->FolderAt(i);
    if (!folder) continue;
    key.candidate = !FolderBase::IsPlainDirectoryFolder(folder) && !IsParentRow(list, i);
    auto* entry = dynamic_cast<FolderFd*>(folder);
    if (!entry) continue;
    key.entry = true;
    const String& name = entry->Name_Get();
    if (name.Text()) key.text = name.Text();
    key.length = name.Length_Get();
    uint32_t hash = 2166136261u;
    for (int k = 0; k < key.length; ++k) hash = (hash ^ static_cast<uint32_t>(key.text[k])) * 16777619u;
    key.hash = hash;
    key.time = entry->Info_Get().LastWriteTime.Ticks;
  }
}

// The newest time of a list's file-system entries under each name (exact, case counts): an
// open-addressing table in one block, so indexing 100,000 rows makes no allocation per row.
class NewestByName {
public:
  explicit NewestByName(const std::vector<RowKey>& keys) {
    size_t size = 16;
    while (size < keys.size() * 2) size *= 2;
    _slots.resize(size, nullptr);
    _mask = size - 1;
    for (const RowKey& key : keys) {
      if (!key.entry) continue;
      const RowKey*& slot = Find(key);
      if (!slot || slot->time < key.time) slot = &key;
    }
  }
  // Whether an entry of the key's name is at least as new as the key.
  bool HoldsAsNew(const RowKey& key) {
    const RowKey* slot = Find(key);
    return slot && slot->time >= key.time;
  }

private:
  // The slot of the key's name: the newest key of that name, or the empty slot where it would go.
  const RowKey*& Find(const RowKey& key) {
    for (size_t i = key.hash & _mask;; i = (i + 1) & _mask) {
      const RowKey*& slot = _slots[i];
      if (!slot || (slot->hash == key.hash && slot->length == key.length &&
                    std::memcmp(slot->text, key.text, sizeof(wchar_t) * static_cast<size_t>(key.length)) == 0))
        return slot;
    }
  }
  std::vector<const RowKey*> _slots;
  size_t _mask;
};

}  // namespace

void CmdManager::Resolve(Targets& t) {
  if (FolderSelectableManager* selectable = FolderSelectableManager::Instance()) {
    t.List = dynamic_cast<FolderListBase*>(selectable->Active_Get());
    t.OtherList = dynamic_cast<FolderListBase*>(selectable->OtherSide_Get());
  }
  if (ListViewableManager* views = ListViewableManager::Instance()) t.View = views->Active_Get();
  if (FolderSortableManager* sortable = FolderSortableManager::Instance())
    if (IFolderSortable* active = sortable->Active_Get()) t.Sort = active->SortSettings_Get();
  if (FolderSelectionManager* selection = FolderSelectionManager::Instance()) t.Focused = selection->FocusedFolder_Get();
  ResolveTools(t);
  ResolvePanels(t);
}

void CmdManager::ResolveSelection(const Targets&, SelectionInputs& in) {
  FolderSelectableManager* selectable = FolderSelectableManager::Instance();
  if (!selectable) return;
  // The states follow the selectable list: its focused row and the folders commands act on.
  in.Focused = selectable->FocusedFolder_Get();
  in.Count = selectable->SelectedFolders.Count_Get();
  for (int i = 0; i < in.Count && !in.Modifiable; ++i) {
    FolderBase* folder = selectable->SelectedFolders.Item_Get(i);
    in.Modifiable = folder && folder->IsModifiable();
  }
}

bool CmdManager::ExecuteListCommand(CmdType id, const CommandArgs& args, const Targets& t) {
  for (const ViewCommand& c : ViewCommands) {
    if (c.id != id) continue;
    if (t.View) {
      t.View->ViewType_Set(c.type);
      RememberViewType(t.View, t.Panel, t.Panel ? t.Panel->CurrentFolder_Get() : nullptr);
    }
    return true;
  }
  for (const SortCommand& c : SortCommands) {
    if (c.id != id) continue;
    if (t.Sort) t.Sort->Type_Set(c.type);
    return true;
  }
  FolderListBase* list = t.List;
  switch (id) {
    case CmdType::FileSortAscending:
    case CmdType::FileSortDescending:
      if (t.Sort) t.Sort->Direction_Set(id == CmdType::FileSortAscending ? SortDirection::Ascend : SortDirection::Descend);
      return true;
    case CmdType::SelectAll:
    case CmdType::SelectAllFiles:
    case CmdType::SelectAllFolders:
    case CmdType::UnselectAll:
    case CmdType::InvertSelection: {
      if (!list) return true;
      auto& selected = list->SelectedFolders_Get();
      // The count is read on every step: selecting may change the rows of some lists.
      for (int i = 0; i < list->Folders_Get().Count_Get(); ++i) {
        FolderBase* folder = list->Folders_Get().Item_Get(i);
        bool select = false;
        switch (id) {
          case CmdType::SelectAll: select = !IsParentRow(list, i); break;
          case CmdType::SelectAllFiles: select = FolderBase::IsFile(folder); break;
          case CmdType::SelectAllFolders: select = FolderBase::IsPlainDirectoryFolder(folder); break;
          case CmdType::InvertSelection: select = !IsParentRow(list, i) && !selected.IsSelected(folder); break;
          default: break;
        }
        if (select) selected.Select(folder);
        else selected.Unselect(folder);
      }
      return true;
    }
    case CmdType::SelFilesWithSameExt: {
      if (!list) return true;
      String ext = args.Params;
      if (ext.IsEmpty()) {
        auto* file = dynamic_cast<FolderFileFd*>(t.Focused);
        if (!file) return true;
        ext = file->Extension_Get();
      }
      for (int i = 0; i < list->Folders_Get().Count_Get(); ++i) {
        auto* file = dynamic_cast<FolderFileFd*>(list->Folders_Get().Item_Get(i));
        if (file && file->Extension_Get().EqualsNoCase(ext.Text())) list->SelectedFolders_Get().Select(file);
      }
      return true;
    }
    case CmdType::CompareFolders:
      CompareFolders(list, t.OtherList);
      return true;
    default:
      return false;
  }
}

// The comparison walks each list once: the other list's rows are indexed by name (exact, case
// counts) with the newest time of its file-system entries under each name, so a row stays
// unselected exactly when the other list holds an entry of its name that is at least as new.
void CmdManager::CompareFolders(FolderListBase* a, FolderListBase* b) {
  if (!a || !b) return;
  a->SelectedFolders_Get().Clear();
  b->SelectedFolders_Get().Clear();
  std::vector<RowKey> keys[2];
  FolderListBase* lists[2] = {a, b};
  for (int side = 0; side < 2; ++side) ReadKeys(lists[side], keys[side]);
  for (int side = 0; side < 2; ++side) {
    NewestByName other(keys[1 - side]);
    for (size_t i = 0; i < keys[side].size(); ++i) {
      const RowKey& key = keys[side][i];
      if (!key.candidate || (key.entry && other.HoldsAsNew(key))) continue;
      // The row is at hand: selected directly, not looked up again by its folder.
      lists[side]->Select(lists[side]->GetAt(static_cast<int>(i)));
    }
  }
}
