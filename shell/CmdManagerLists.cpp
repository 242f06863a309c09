// The commands on the active list: view modes and their memory per folder, sort settings, the
// selection commands and the comparison of the two panels' lists.
#include <string_view>
#include <unordered_map>

#include "controls/views/ListViewableManager.h"
#include "folders/FolderFile.h"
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

using SideLists = SideCtrlsManager<IFolderSortable, FolderSortableManager>;

// The list shown on the side opposite the active list's; null when the active list has no side.
FolderListBase* OtherSideList(FolderListBase* active) {
  FolderSortableManager* lists = FolderSortableManager::Instance();
  GuiCtrl* holder = active ? SideLists::SideHolderOf(active) : nullptr;
  if (!lists || !holder) return nullptr;
  uint32_t side = holder->Side_Get() == 1 ? 2 : 1;
  for (int i = lists->Count_Get() - 1; i >= 0; --i) {
    auto* list = dynamic_cast<FolderListBase*>(lists->Item_Get(i));
    GuiCtrl* other = list ? SideLists::SideHolderOf(list) : nullptr;
    if (other && other->Side_Get() == side && other->IsShown()) return list;
  }
  return nullptr;
}

// Row i's folder stands for a file of the list's own, not for its parent row.
bool IsParentRow(FolderListBase* list, int index) { return index == 0 && list->ParentRow_Get(); }

}  // namespace

void CmdManager::Resolve(Targets& t) {
  if (FolderSelectableManager* selectable = FolderSelectableManager::Instance()) {
    t.List = dynamic_cast<FolderListBase*>(selectable->Active_Get());
    t.OtherList = OtherSideList(t.List);
  }
  if (ListViewableManager* views = ListViewableManager::Instance()) t.View = views->Active_Get();
  if (FolderSortableManager* sortable = FolderSortableManager::Instance())
    if (IFolderSortable* active = sortable->Active_Get()) t.Sort = active->SortSettings_Get();
  if (FolderSelectionManager* selection = FolderSelectionManager::Instance())
    if (IFolderSelection* active = selection->Active_Get()) t.Focused = active->FocusedItem_Get();
}

void CmdManager::ResolveSelection(const Targets& t, SelectionInputs& in) {
  if (!t.List) return;
  // The states follow the selectable list: its focused row and the folders commands act on.
  in.Focused = t.List->FocusedFolder_Get();
  auto& selected = t.List->SelectedFolders_Get();
  in.Count = selected.Count_Get();
  for (int i = 0; i < in.Count && !in.Modifiable; ++i) {
    FolderBase* folder = selected.Item_Get(i);
    in.Modifiable = folder && folder->IsModifiable();
  }
}

bool CmdManager::ExecuteListCommand(CmdType id, const CommandArgs& args, const Targets& t) {
  for (const ViewCommand& c : ViewCommands) {
    if (c.id != id) continue;
    if (t.View) {
      t.View->ViewType_Set(c.type);
      RememberViewType(t.View);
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
  FolderListBase* pairs[2][2] = {{a, b}, {b, a}};
  for (auto& pair : pairs) {
    FolderListBase* first = pair[0];
    FolderListBase* second = pair[1];
    std::unordered_map<std::wstring_view, int64_t> newest;
    newest.reserve(static_cast<size_t>(second->Folders_Get().Count_Get()));
    for (int i = 0; i < second->Folders_Get().Count_Get(); ++i) {
      auto* entry = dynamic_cast<FolderFd*>(second->Folders_Get().Item_Get(i));
      if (!entry) continue;
      const String& name = entry->Name_Get();
      int64_t time = entry->Info_Get().LastWriteTime.Ticks;
      auto found = newest.emplace(std::wstring_view(name.Text() ? name.Text() : L"", name.Length_Get()), time);
      if (!found.second && found.first->second < time) found.first->second = time;
    }
    for (int i = 0; i < first->Folders_Get().Count_Get(); ++i) {
      FolderBase* folder = first->Folders_Get().Item_Get(i);
      if (!folder || FolderBase::IsPlainDirectoryFolder(folder) || IsParentRow(first, i)) continue;
      auto* entry = dynamic_cast<FolderFd*>(folder);
      if (entry) {
        const String& name = entry->Name_Get();
        auto match = newest.find(std::wstring_view(name.Text() ? name.Text() : L"", name.Length_Get()));
        if (match != newest.end() && entry->Info_Get().LastWriteTime.Ticks <= match->second) continue;
      }
      first->SelectedFolders_Get().Select(folder);
    }
  }
}
