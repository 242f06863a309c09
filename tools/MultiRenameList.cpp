/*
 * Holds the files of a rename batch and clears out those that were renamed. Before a batch,
 * RenameStarted notes each item's id, old name and new name. When a multi-rename task finishes, a
 * timer call leads to RemoveRenamed, which refreshes the parent folders, compares the notes with
 * what is there now and removes the matching rows. Drops are resolved once on entering and added
 * on release, and each sort is announced through Sorted.
 */
#include "tools/MultiRenameList.h"

#include <vector>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFile.h"
#include "folders/RootFolders.h"
#include "foundation/MsgrManager.h"
#include "operations/OperTaskManager.h"

namespace {

// The columns of the list: not a setting of its own, so they are not stored.
class MultiRenameColumns : public ConfigFileColumns {
public:
  MultiRenameColumns() : ConfigFileColumns(L"FileColumnsMultiRename") {
    using C = FileColumnType;
    // Columns without a width of their own take the one a default-constructed column has.
    const int standard = ConfigFileColumn().Width_Get();
    for (ColumnDefault c : {ColumnDefault{C::OldName, 120}, {C::NewName, 120}, {C::Size, standard},
                            {C::Time, standard}, {C::Directory, 200}})
      AddColumn(c.type, c.width);
  }
};

// The cast gives null for null as well, so AddItems needs no separate test for empty entries.
bool IsRenameable(FolderBase* item) { return dynamic_cast<FolderFileFd*>(item) != nullptr; }

}  // namespace

MultiRenameList::MultiRenameList() {
  SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  SortSettings_Get()->Type_Set(FolderSortType::OldName);
  _columns.Attach(new MultiRenameColumns());
  ColumnSet_Set(_columns.Get());
  ItemDrop.Bind(this, &MultiRenameList::OnItemDrop);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Bind(this, &MultiRenameList::OnTaskFinished);
}

MultiRenameList::~MultiRenameList() { DisposeOnce(); }

void MultiRenameList::Dispose() {
  // The task manager is shared, and a binding left there would call a destroyed list.
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Unbind(this);
  ItemDrop.Unbind(this);
  _dragged.Count_Set(0);
  FolderListView::Dispose();
}

void MultiRenameList::OnCreate() {
  FolderListView::OnCreate();
  SyncColumns();
}

bool MultiRenameList::AddItems(const IList<FolderBase*>& items) {
  FolderList& rows = Folders_Get();
  bool added = false;
  for (int i = 0; i < items.Count_Get(); ++i) {
    FolderBase* item = items.Item_Get(i);
    if (!IsRenameable(item) || rows.Contains(item)) continue;
    // Starting from the present caption, a row shows an unchanged name until the tool sets
    // another.
    item->NewName = item->Caption_Get();
    rows.Add(item);
    added = true;
  }
  if (added) {
    PostUpdate(UpdateSort);
    Invalidate();
  }
  return added;
}

void MultiRenameList::RemoveSelected() {
  int count = Count_Get();
  // Rows are marked by index first, because ClearSelection below would wipe the flags this loop
  // reads.
  std::vector<bool> drop(static_cast<size_t>(count));
  bool any = false;
  for (int i = 0; i < count; ++i)
    if (GetAt(i)->Selected) drop[static_cast<size_t>(i)] = any = true;
  if (!any) return;
  ClearSelection();
  RemoveItems(drop);
  Folders_Get().Changed.Post();
  Invalidate();
}

void MultiRenameList::OnKeyDown(KeyArgs& args) {
  // The form passes every key to all its shown widgets after the focused one: without the focus,
  // Delete belongs to the file list that has it, and its command must still see the key.
  bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0;
  // With Ctrl, Shift or Alt held, the key goes to the base class. Handled keeps the plain Delete
  // from being used again, for instance on the files themselves.
  if (HasFocus && args.Key == VK_DELETE && !modified) {
    RemoveSelected();
    args.Handled = true;
    return;
  }
  FolderListView::OnKeyDown(args);
}

void MultiRenameList::OnSorted() {
  // The base class finishes first, so handlers of Sorted find the rows in their final order.
  FolderListView::OnSorted();
  if (Sorted.HasHandlers()) Sorted.Invoke();
}

void MultiRenameList::OnTaskFinished(Object*&, OperTaskArgs& args) {
  // The event reports tasks of every kind; a finished copy, for example, must not clear rows here.
  if (!args.Task || args.Task->Code_Get() != OperCodeMultiRename) return;
  // After the task's own refreshes, which come from the same event.
  if (MsgrManager* manager = MsgrManager::Current()) MsgrManager::TimerCall(manager, this, &MultiRenameList::DoRemoveRenamed, 0);
}

void MultiRenameList::RemoveRenamed() {
  // The panels re-read only the folders they show; a renamed file in a folder no panel shows
  // would stay listed under its old name.
  std::vector<FolderDirectory*> parents;
  // Gathers each parent once, so a hundred files of one folder cost a single refresh.
  for (int i = 0; i < Count_Get(); ++i) {
    FolderBase* item = FolderAt(i);
    auto* parent = item ? dynamic_cast<FolderDirectory*>(item->Parent_Get()) : nullptr;
    if (!parent) continue;
    bool seen = false;
    for (FolderDirectory* p : parents) seen = seen || p == parent;
    if (!seen) parents.push_back(parent);
  }
  // The list is complete before the first Refresh, since refreshing can change the folder tree
  // that the rows and their parents belong to.
  FolderPtrList hold;
  for (FolderDirectory* parent : parents) hold.Add(parent);
  ObjectId self = ObjectId_Get();
  for (int i = 0; i < hold.Count_Get(); ++i) {
    if (auto* parent = dynamic_cast<FolderDirectory*>(hold.Item_Get(i))) parent->Refresh(true);
    // A refresh can set off handlers that destroy this list; after that no member may be touched.
    if (!ObjectIndex::Find(self)) return;
  }
  // Sized only now, because the refreshes may already have changed the number of rows.
  std::vector<bool> drop(static_cast<size_t>(Count_Get()));
  bool any = false;
  for (const Renaming& renaming : _renaming) {
    // Looked up by id, not by pointer: the object may have gone since the rename started, and its
    // note is then passed over.
    FolderBase* item = ObjectIndex::Find<FolderBase>(renaming.item);
    UserListItem* row = item ? Folders_Get().RowOf(item) : nullptr;
    if (row && WasRenamed(item, renaming)) drop[static_cast<size_t>(IndexOf(row))] = any = true;
  }
  // Cleared only after the loop, because WasRenamed searches the whole batch for each row.
  _renaming.clear();
  if (any) {
    RemoveItems(drop);
    Folders_Get().Changed.Post();
  }
  // Runs even when no row matched a note, to catch files that vanished for other reasons.
  Folders_Get().RemoveMissing();
  Invalidate();
}

void MultiRenameList::RenameStarted(const IList<FolderBase*>& items, const Strings& newNames) {
  // Notes of an earlier batch must not be applied to this one. Old names are copied now, as the
  // items may report different ones afterwards.
  _renaming.clear();
  for (int i = 0; i < items.Count_Get() && i < newNames.Count_Get(); ++i)
    if (FolderBase* item = items.Item_Get(i)) _renaming.push_back({item->ObjectId_Get(), item->Name_Get(), newNames[i]});
}

bool MultiRenameList::WasRenamed(FolderBase* item, const Renaming& renaming) const {
  auto* parent = dynamic_cast<FolderDirectory*>(item->Parent_Get());
  // A change of case only, such as A.txt to a.txt, counts as not renamed, so that row stays.
  if (!parent || renaming.newName.EqualsNoCase(renaming.oldName.Text())) return false;
  FolderFileFd* renamed = parent->Children.FindFile(false, renaming.newName.Text());
  if (!renamed || !renamed->Exists_Get()) return false;
  // The new name is there and the old one is gone, which settles the plain case.
  if (!item->Exists_Get()) return true;
  // The old name stands again: the file of another row of the batch took it.
  for (const Renaming& other : _renaming) {
    // For a to b and b to c, the row of b finds both c and a new b. The row of a has b as its new
    // name in the same folder, so the old b did move on. If no other row took the name, the file
    // found under the new name is a different one and the row stays.
    FolderBase* otherItem = ObjectIndex::Find<FolderBase>(other.item);
    if (&other != &renaming && otherItem && otherItem->Parent_Get() == parent &&
        other.newName.EqualsNoCase(renaming.oldName.Text()))
      return true;
  }
  return false;
}

void MultiRenameList::OnItemDrop(Object*&, ItemDropArgs& args) {
  // Paths are resolved only on entering; the many events of a moving drag reuse _dragged.
  if (args.Kind == DragDropArgs::DragEnter) {
    _dragged.Count_Set(0);
    FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
    FolderPtrList found;
    if (desktop) desktop->FoldersFromTexts(args.Files, found);
    for (int i = 0; i < found.Count_Get(); ++i)
      if (IsRenameable(found.Item_Get(i))) _dragged.Add(found.Item_Get(i));
  }
  args.Effect = _dragged.Count_Get() > 0 ? DROPEFFECT_LINK : DROPEFFECT_NONE;
  if (args.Kind == DragDropArgs::Drop) {
    FolderPtrList dropped;
    // OLE sends no leave after a drop, so _dragged is emptied here. The local copy holds the files
    // while AddItems works.
    dropped.Assign(_dragged);
    _dragged.Count_Set(0);
    AddItems(dropped);
  } else if (args.Kind == DragDropArgs::DragLeave) {
    _dragged.Count_Set(0);
  }
}
