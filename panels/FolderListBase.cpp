/*
 * Ties list rows to folder objects and keeps them in display order. Adding a folder creates its
 * row, handle and index entry together, and OnItemRemoved takes the entry out again. A new
 * comparer, changed sort settings or a row that no longer fits its place post UpdateSort instead
 * of sorting at once; OnUpdate then does the work on a copy of the rows' folders. _sortedCount
 * links these steps: rows in front of it are in order, rows from it on were appended since the
 * last sort.
 */
#include "panels/FolderListBase.h"

#include "folders/FolderBase.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/FolderShell.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "gui/draw/DC.h"
#include "gui/resources/ImagePlus.h"
#include "gui/resources/TGraphics.h"
#include "panels/FileViewSettings.h"

namespace {

// A null row and a row with other data both give null, so callers need one test.
GuiFolderPtr* HandleOf(UserListItem* item) {
  return item ? dynamic_cast<GuiFolderPtr*>(item->Data.Get()) : nullptr;
}

}  // namespace

// The folder list.

FolderBase* FolderListBase::FolderList::Item_Get(int index) const { return _owner->FolderAt(index); }

UserListItem* FolderListBase::FolderList::RowOf(FolderBase* folder) const {
  return folder ? _index.Find(folder->ObjectId_Get()) : nullptr;
}

bool FolderListBase::FolderList::Contains(FolderBase* folder) const { return RowOf(folder) != nullptr; }

FolderBase* FolderListBase::FolderList::Add(FolderBase* folder) {
  if (!folder) return nullptr;
  UserListItem* row = _owner->UserListBase::Add();
  RefPtr<GuiFolderPtr> handle;
  handle.Attach(new GuiFolderPtr(folder, _owner));
  row->Data = RefPtr<HeapedObjectBase>(handle.Get());
  // Tag repeats the handle's folder as a plain pointer, which FolderAt and the sort's snapshot
  // read without a cast through the handle. Both must name the same folder.
  row->Tag = folder;
  _index.Set(folder->ObjectId_Get(), row);
  Changed.Post();
  return folder;
}

void FolderListBase::FolderList::Clear() {
  if (_owner->Count_Get() == 0) return;
  _owner->UserListBase::Clear();
  Changed.Post();
}

void FolderListBase::FolderList::RemoveAt(int index) {
  _owner->UserListBase::RemoveAt(index);
  Changed.Post();
}

void FolderListBase::FolderList::RemoveMissing() {
  // Removing a row moves the later ones down by one, so a forward walk would skip the row after
  // each removed one. Each removal posts Changed.
  for (int i = _owner->Count_Get() - 1; i >= 0; --i) {
    FolderBase* folder = Item_Get(i);
    if (folder && !folder->Exists_Get()) RemoveAt(i);
  }
}

// The selected folders.

int FolderListBase::SelectedFolderList::Count_Get() const {
  if (_owner->Count_Get() == 0) return 0;
  int selected = _owner->SelectedItems.Count_Get();
  // The focused row stands in only when no row at all is selected, and not when it is the parent
  // row.
  if (selected == 0) {
    int focused = _owner->FocusedIndex();
    if (focused < 0 || (_owner->_parentRow && focused == 0)) return 0;
    return 1;
  }
  UserListItem* first = _owner->GetAt(0);
  // With the parent row and two files selected, 3 becomes 2. With the parent row alone, 1 becomes
  // 0 and the focused row is not consulted.
  if (_owner->_parentRow && first->Selected) --selected;
  return selected;
}

// Must agree with Count_Get on the focused row and the parent row, as callers loop up to that
// count.
FolderBase* FolderListBase::SelectedFolderList::Item_Get(int index) const {
  int selected = _owner->SelectedItems.Count_Get();
  if (selected == 0) {
    int focused = _owner->FocusedIndex();
    if (index != 0 || focused < 0 || (_owner->_parentRow && focused == 0)) return nullptr;
    return _owner->FolderAt(focused);
  }
  UserListItem* parent = _owner->_parentRow && _owner->Count_Get() > 0 ? _owner->GetAt(0) : nullptr;
  for (int i = 0; i < selected; ++i) {
    UserListItem* item = _owner->SelectedItems[i];
    if (item == parent) continue;
    // The index counts down on rows other than the parent row. With parent, A and B selected,
    // index 1 passes over the parent, drops to 0 at A and returns B. Each call walks from the
    // start.
    if (index-- == 0) return HandleOf(item) ? HandleOf(item)->Folder_Get() : nullptr;
  }
  return nullptr;
}

void FolderListBase::SelectedFolderList::Clear() { _owner->ClearSelection(); }

void FolderListBase::SelectedFolderList::Select(FolderBase* folder) {
  if (UserListItem* row = _owner->_folders.RowOf(folder)) _owner->Select(row);
}

void FolderListBase::SelectedFolderList::Unselect(FolderBase* folder) {
  if (UserListItem* row = _owner->_folders.RowOf(folder)) _owner->Deselect(row);
}

bool FolderListBase::SelectedFolderList::IsSelected(FolderBase* folder) const {
  UserListItem* row = _owner->_folders.RowOf(folder);
  return row && row->Selected;
}

// The list.

FolderListBase::FolderListBase() : _folders(this), _selected(this) {
  // The settings must be in place before the comparer is created, because it is given them. The
  // update posted by SortSettings_Set finds the comparer there when it runs.
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  SortSettings_Set(settings.Get());
  GuiFolderComparer::Create(_comparer, &_folders, _sortSettings.Get());
  if (ThumbnailManager* thumbs = ThumbnailManager::Instance())
    thumbs->ThumbnailChanged.Bind(this, &FolderListBase::OnThumbnailChanged);
}

FolderListBase::~FolderListBase() {
  // The settings are reference counted and the thumbnail manager is shared, so both can outlive
  // the list; a handler left bound would be called on a destroyed object.
  if (_sortSettings) _sortSettings->Changed.Unbind(this);
  if (ThumbnailManager* thumbs = ThumbnailManager::Instance()) thumbs->ThumbnailChanged.Unbind(this);
}

void FolderListBase::GetFileExtensions(Strings& out) {
  out.Clear();
  for (int i = 0; i < Count_Get(); ++i) {
    FolderBase* folder = FolderAt(i);
    if (!folder || !FolderBase::IsFile(folder)) continue;
    const String& name = folder->Name_Get();
    const wchar_t* text = name.Text();
    int dot = -1;
    // Searching from the end finds the last dot, and stopping at a backslash keeps a dot in an
    // earlier path part from counting: "a.tar.gz" gives "gz", "v1.2\readme" gives nothing.
    for (int k = name.Length_Get() - 1; k >= 0 && text[k] != L'\\'; --k)
      if (text[k] == L'.') {
        dot = k;
        break;
      }
    if (dot < 0) continue;
    String ext;
    ext.Assign(text + dot + 1);
    // Only A to Z are lowered, so "JPG" and "jpg" share one entry while other letters keep their
    // case.
    for (int k = 0; k < ext.Length_Get(); ++k)
      if (ext[k] >= L'A' && ext[k] <= L'Z') ext[k] = static_cast<wchar_t>(ext[k] + 32);
    if (!out.Contains(ext.Text())) out.Add(ext.Text());
  }
}

void FolderListBase::OnThumbnailChanged(Object*&, ThumbnailManager::ThumbnailChangedArgs& args) {
  if (ViewType != ListViewThumbs || !IsWindowVisible(Handle_Get())) return;
  if (UserListItem* row = _folders.RowOf(args.Item)) InvalidateItem(row);
}

void FolderListBase::SortSettings_Set(FolderSortSettings* settings) {
  if (!settings || settings == _sortSettings.Get()) return;
  // Without this the replaced record, if still held elsewhere, would go on re-sorting this list.
  if (_sortSettings) _sortSettings->Changed.Unbind(this);
  _sortSettings = RefPtr<FolderSortSettings>(settings);
  _sortSettings->Changed.Bind(this, &FolderListBase::OnSortSettingsChanged);
  PostUpdate(UpdateSort);
}

void FolderListBase::Comparer_Set(GuiFolderComparer* comparer) {
  if (!comparer) return;
  _comparer = RefPtr<GuiFolderComparer>(comparer);
  _comparer->Rows_Set(&_folders);
  _comparer->Settings_Set(_sortSettings.Get());
  // The old comparer's order says nothing about the new one's, so no row may count as already
  // placed.
  _sortedCount = 0;
  PostUpdate(UpdateSort);
}

FolderBase* FolderListBase::FolderAt(int index) const {
  if (index < 0 || index >= Count_Get()) return nullptr;
  return static_cast<FolderBase*>(GetAt(index)->Tag);
}

FolderBase* FolderListBase::FocusedFolder_Get() {
  GuiFolderPtr* handle = HandleOf(FocusedItem());
  return handle ? handle->Folder_Get() : nullptr;
}

void FolderListBase::FocusedFolder_Set(FolderBase* folder) {
  // Null is let through on purpose: it has no row, so the focus is cleared, as it is for a folder
  // not in the list.
  if (folder && folder == FocusedFolder_Get()) return;
  UserListItem* old = FocusedItem();
  UserListItem* row = _folders.RowOf(folder);
  SetFocusedItem(row);
  if (old) InvalidateItem(old);
  if (row) InvalidateItem(row);
  // With nothing selected, commands act on the focused row, so moving the focus changes what
  // SelectedFolders_Get reports.
  OnSelectionChanged();
}

void FolderListBase::ParentRow_Set(bool value) {
  if (_parentRow == value) return;
  // No row is added or removed; the flag changes how the existing row 0 is shown and counted.
  _parentRow = value;
  Invalidate();
}

void FolderListBase::OnUpdate(uint32_t flags) {
  UserListView::OnUpdate(flags);
  if (!(flags & UpdateSort) || !_comparer) return;
  // The focused row is remembered by id because its index can change in the sort; afterwards it is
  // looked up again and scrolled into view.
  ObjectId focused = FocusedItemId;
  // A comparer with other settings than the last sort's sees the kept rows out of order, and the
  // check below then sorts everything.
  _comparer->Settings_Set(_sortSettings.Get());
  RowSnapshot snapshot;
  snapshot.Take(*this);
  _comparer->Rows_Set(&snapshot);
  _comparer->SortStarting();
  // With 100 rows in order and 3 appended, _sortedCount is 100 here and becomes 103 below. The
  // callback takes the copy anew, since it goes stale once rows move.
  SortAppended(_comparer.Get(), _sortedCount, [&] { snapshot.Take(*this); });
  _comparer->SortEnded();
  // The snapshot is a local object. The comparer must point back at the live rows before it goes,
  // as RowOutOfPlace compares through it later.
  _comparer->Rows_Set(&_folders);
  _sortedCount = Count_Get();
  if (UserListItem* row = Find(focused)) {
    int index = IndexOf(row);
    if (index >= 0) EnsureVisible(index);
  }
  RequestIconsInView();
  OnSorted();
}

void FolderListBase::RequestIconsInView() {
  GuiImageManager* images = GuiImageManager::Instance();
  if (!images || ViewType == ListViewThumbs || !Handle_Get() || Count_Get() == 0) return;
  RECT area = GetItemsArea();
  int first = ItemFromPoint(area.left + 1, area.top + 1);
  // A page of rows at most: a window laid out at no size yet would otherwise look at them all.
  const int Page = 256;
  bool inView = false;
  // The walk starts at the row under the area's top left corner, or at row 0 if there is none.
  // Rows before the first visible one are passed over, and the first one out of view after it ends
  // the walk.
  for (int i = first < 0 ? 0 : first, seen = 0; i < Count_Get() && seen < Page; ++i, ++seen) {
    RECT row = GetItemRect(i), meet;
    if (!IntersectRect(&meet, &row, &area)) {
      if (inView) break;
      continue;
    }
    inView = true;
    // The loader makes both sizes for every key.
    if (GuiFolderPtr* handle = HandleOf(GetAt(i))) images->FolderIcon_Get(handle, true, false);
  }
}

void FolderListBase::ApplyConfig() { FileViewSettings::ApplyTo(*this); }

// The copy holds plain pointers without references, so it is good only while the rows, which keep
// the folders alive, stay in the list.
void FolderListBase::RowSnapshot::Take(const FolderListBase& list) {
  int n = list.Count_Get();
  Folders.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) Folders[static_cast<size_t>(i)] = static_cast<FolderBase*>(list.GetAt(i)->Tag);
}

void FolderListBase::OnSortSettingsChanged(Object*&, EventArgs&) { PostUpdate(UpdateSort); }

void FolderListBase::OnItemActivate(int index) { RaiseProcess(FolderAt(index)); }

void FolderListBase::OnItemContextMenu(int) { ShowContextMenu(); }

void FolderListBase::ShowContextMenu() {
  // The menu is a hook set from elsewhere; while it is empty, a right click shows nothing.
  if (MenuEnvironment::ShowFolderMenuForItem) MenuEnvironment::ShowFolderMenuForItem(this);
}

void FolderListBase::DrawItem(DC& dc, int index, const RECT& bounds) {
  // The base paints first, otherwise the row would cover the frame.
  UserListBase::DrawItem(dc, index, bounds);
  if (index != DropTargetIndex || !dynamic_cast<FolderDirectory*>(FolderAt(index))) return;
  dc.DrawDottedRect(bounds, Colors.GetTextColor(false, false), Colors.GetBackColor(false, false));
}

void FolderListBase::DrawItemImage(DC& dc, const RECT& rect, int index, bool small) {
  GuiFolderPtr* handle = HandleOf(GetAt(index));
  if (!handle || !handle->Folder_Get()) return;
  if (ViewType == ListViewThumbs) {
    ThumbnailManager* thumbs = ThumbnailManager::Instance();
    ImagePlus* image = nullptr;
    // With no thumbnail at hand, or when drawing it fails, control falls through to the ordinary
    // icon, so the box is not left empty.
    if (thumbs && thumbs->CanMakeThumbnail(handle, &image) && image) {
      TGraphics graphics(dc);
      Result drawn;
      // The largest size with the picture's proportions, centred in the box: a wide or tall
      // picture is never squared.
      graphics.DrawImage(drawn, *image, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()), TGraphics::Fit);
      if (drawn.status == Result::StatusSuccess) return;
    }
  }
  handle->DrawIcon(dc, rect, small, index == DropTargetIndex);
}

void FolderListBase::GetItemText(int index, int column, String& text) {
  (void)column;
  text.Clear();
  if (_parentRow && index == 0) {
    text.Assign(L" ..");
    return;
  }
  if (FolderBase* folder = FolderAt(index)) text = RowName(folder);
}

const String& FolderListBase::RowName(FolderBase* folder) {
  bool captioned = (dynamic_cast<FolderShell*>(folder) && !dynamic_cast<FolderFd*>(folder)) || dynamic_cast<FolderFtpRoot*>(folder);
  // An empty caption falls back to the name, so the row still has a text.
  if (captioned && !folder->Caption_Get().IsEmpty()) return folder->Caption_Get();
  return folder->Name_Get();
}

void FolderListBase::OnItemRemoved(int index) {
  // Taking a row out of the ordered front leaves the rest in order: with 10 in order, removing row
  // 4 leaves 9, while removing row 12 leaves 10. The row must still be at its index during this
  // call, as it is read below.
  if (index < _sortedCount) --_sortedCount;
  if (FolderBase* folder = FolderAt(index)) {
    ObjectId id = folder->ObjectId_Get();
    // The entry goes only if it leads to this very row; an entry that leads to another row of the
    // same folder stays.
    if (_folders._index.Find(id) == GetAt(index)) _folders._index.Remove(id);
  }
}

void FolderListBase::OnSelectionChanged() {
  UserListView::OnSelectionChanged();
  _selected.Changed.Post();
}

void FolderListBase::RepaintRowOf(GuiFolderPtr* handle) {
  if (UserListItem* row = handle ? _folders.RowOf(handle->Folder_Get()) : nullptr) InvalidateItem(row);
}

void FolderListBase::OnFolderImageReady(GuiFolderPtr* handle) { RepaintRowOf(handle); }

void FolderListBase::OnFolderItemChanged(GuiFolderPtr* handle) {
  RepaintRowOf(handle);
  // What is said about the rows (their sizes in the status bar) follows a row's new data too.
  if (_folders.Contains(handle ? handle->Folder_Get() : nullptr)) _folders.Changed.Post();
  // A kept row's sort key can change under it (its name after a rename in place, its size or time
  // after a refresh): a row out of step with its neighbours is a change of the list's order.
  if (RowOutOfPlace(handle)) PostUpdate(UpdateSort);
}

bool FolderListBase::RowOutOfPlace(GuiFolderPtr* handle) {
  UserListItem* row = handle && _comparer ? _folders.RowOf(handle->Folder_Get()) : nullptr;
  int index = row ? IndexOf(row) : -1;
  // Rows appended since the last re-sort wait for the re-sort their adding asked for.
  if (index < 0 || index >= _sortedCount) return false;
  _comparer->Settings_Set(_sortSettings.Get());
  // Only the two neighbours are compared, and equal keys count as in place. In a, c, e, renaming c
  // to d keeps the order; renaming it to f makes it compare greater than e and asks for a sort.
  // Appended rows are not used as neighbours.
  return (index > 0 && _comparer->Compare(index - 1, index) > 0) ||
         (index + 1 < _sortedCount && _comparer->Compare(index, index + 1) > 0);
}
