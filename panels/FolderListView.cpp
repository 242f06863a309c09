// The panel's list: saved mode and order, rename, drag out and drop in, tips, select later.
#include "panels/FolderListView.h"

#include "controls/commands/CmdList.h"
#include "folders/FolderBase.h"
#include "folders/FolderPath.h"
#include "foundation/EnumKnownText.h"
#include "foundation/MsgrManager.h"
#include "foundation/SharedFoldersManager.h"
#include "panels/FileViewSettings.h"
#include "panels/FolderInfoLines.h"

const wchar_t ListViewTypeNames[] = L"None = 0, Details = 1, List = 2, Icons = 3, Tiles = 4, Thumbs = 5";

FolderListView::FolderListView() : ItemDrop(this), AfterDrag(this) {
  SetAllowDrop(true);
  if (SharedFoldersManager* shares = SharedFoldersManager::Instance())
    shares->Changed.Listeners.Bind(this, &FolderListView::OnSharesChanged);
}

FolderListView::~FolderListView() { DisposeOnce(); }

// Unbinding comes before the base is disposed: the shares manager is an object of its own, and a
// binding left behind would call into a list that is gone.
void FolderListView::Dispose() {
  if (SharedFoldersManager* shares = SharedFoldersManager::Instance()) shares->Changed.Listeners.Unbind(this);
  FolderReport::Dispose();
}

void FolderListView::OnSharesChanged(Object*&, EventArgs&) { Invalidate(); }

void FolderListView::OnCreate() {
  FolderReport::OnCreate();
  // Replaces a mode set earlier, so a saved one has to be read after creation.
  ViewType_Set(ListViewDetails);
}

void FolderListView::ApplyConfig() {
  SyncColumns();
  FolderReport::ApplyConfig();
}

// The saved form.

void FolderListView::WriteXml(XmlNode* element) {
  if (!element) return;
  WriteEnumName(element, L"ViewType", ListViewTypeNames, static_cast<uint32_t>(ViewType));
  // An existing child is written again, so saving twice into one element leaves a single
  // SortSettings.
  XmlNode* sort = XmlNode::FindItem(element->children, L"SortSettings");
  if (!sort) sort = XmlNode::AddNode(element->children, L"SortSettings");
  SortSettings_Get()->WriteXml(sort);
}

void FolderListView::ReadXml(XmlNode* element) {
  if (!element) return;
  // A mode the list does not have reads as missing: the list would draw nothing in it.
  const XmlAttribute* typeText = XmlNode::FindItem(element->attributes, L"ViewType");
  uint32_t type = 0;
  // The text "None" is a known name but gives 0, below Details at 1, so the current mode stays;
  // "Tiles" gives 4 and is taken.
  if (typeText && EnumKnownTextToValue(ListViewTypeNames, typeText->value.Text(), type) &&
      type >= ListViewDetails && type <= ListViewThumbs)
    ViewType_Set(static_cast<int>(type));
  if (XmlNode* sort = XmlNode::FindItem(element->children, L"SortSettings")) SortSettings_Get()->ReadXml(sort);
}

// Rename in place.

void FolderListView::BeginItemRename(int index) {
  if (ParentRow_Get() && index == 0) return;  // the shown folder itself
  StartRename(FolderAt(index));
}

void FolderListView::StartRename(FolderBase* folder) {
  ObjectId self = ObjectId_Get();
  EndLabelEdit(false);
  // Committing the old edit can run the Rename command, whose effects may end this list; its id,
  // copied beforehand, is looked up before a member is touched. A null folder still ends the
  // running edit.
  if (!ObjectIndex::Find(self) || !folder || !folder->IsModifiable()) return;
  if (UserListItem* row = Folders_Get().RowOf(folder)) BeginItemLabelEdit(row, folder->Name_Get().Text());
}

void FolderListView::OnItemRenamed(Item* item, const String& text, bool cancelled) {
  if (cancelled) return;
  FolderBase* folder = FolderAt(IndexOf(item));
  if (!folder) return;
  CommandArgs args;
  args.Source.Assign(folder);
  args.Params = text;
  CmdList::ExecuteById(CmdType::Rename, &args);
}

// Selection.

void FolderListView::SelectLater(FolderBase* folder) {
  if (!folder) return;
  // The id travels instead of the pointer, so a folder that dies before the call runs is noticed
  // in SelectPending.
  if (MsgrManager* manager = MsgrManager::Current())
    MsgrManager::AsyncCall(manager, this, &FolderListView::DoSelectLater, folder->ObjectId_Get());
}

void FolderListView::DoSelectLater(ObjectId id) {
  _selectPending = id;
  SelectPending();
}

void FolderListView::OnSorted() {
  FolderReport::OnSorted();
  // New rows are sorted into their places here: a waiting selection shows its row where it stays.
  SelectPending();
  // Runs after the waiting folder had its turn: if that one was selected, row 0 is left alone.
  if (_selectFirstPending) SelectFirstIfNone();
}

void FolderListView::SelectPending() {
  if (_selectPending.IsEmpty()) return;
  FolderBase* folder = ObjectIndex::Find<FolderBase>(_selectPending);
  if (!folder) {
    _selectPending = ObjectId();
    return;
  }
  UserListItem* row = Folders_Get().RowOf(folder);
  // No row yet: the id stays, and the next OnSorted tries again.
  if (!row) return;
  // Cleared first, so that a call coming back here during the selection finds nothing waiting.
  _selectPending = ObjectId();
  ClearSelection();
  Select(row);
  EnsureVisible(IndexOf(row));
  SetFocusedItem(row);
}

void FolderListView::SelectFirstIfNone() {
  // Worked out anew on each call. With 5 rows of which 3 are sorted the flag is set and OnSorted
  // calls again; at 5 of 5 it clears, and row 0 is chosen unless something got selected meanwhile.
  _selectFirstPending = Count_Get() == 0 || SortedCount_Get() < Count_Get();
  if (_selectFirstPending || SelectedFolders_Get().Count_Get() > 0) return;
  UserListItem* first = GetAt(0);
  Select(first);
  SetFocusedItem(first);
}

void FolderListView::FocusFirstIfNone() {
  if (Count_Get() == 0 || FocusedItem()) return;
  UserListItem* first = GetAt(0);
  if (SelectedItems.IsEmpty()) Select(first);
  SetFocusedItem(first);
}

// Drag and drop.

void FolderListView::DragPaths(Strings& paths) {
  paths.Clear();
  SelectedFolderList& selected = SelectedFolders_Get();
  int n = selected.Count_Get();
  for (int i = 0; i < n; ++i)
    if (FolderBase* folder = selected.Item_Get(i)) paths.Add(GetFolderPathText(folder, true, false).Text());
}

void FolderListView::BeginDrag() {
  ObjectId self = ObjectId_Get();
  Strings paths;
  DragPaths(paths);
  if (paths.Count_Get() > 0) DragSource_Get().DoDragDrop(paths);
  // A drag handles messages until the drop, and one of them may end this list, so the id decides
  // whether members may still be used. With no paths no drag starts, yet AfterDrag is raised.
  if (ObjectIndex::Find(self) && AfterDrag.HasHandlers()) AfterDrag.Invoke();
}

void FolderListView::OnItemDragDrop(int index, DragDropArgs& args) {
  if (args.Format != DragDropArgs::FormatFiles || !ItemDrop.HasHandlers()) return;
  ObjectId self = ObjectId_Get();
  ItemDropArgs drop;
  drop.Kind = args.Kind;
  drop.Index = index;
  drop.Files.Assign(args.Files);
  ItemDrop.Invoke(drop);
  // The handler may have ended the list or changed its rows: hence the lookup first, and the index
  // tested against the present count before a row is repainted.
  if (!ObjectIndex::Find(self)) return;
  if ((args.Kind == DragDropArgs::DragEnter || args.Kind == DragDropArgs::DragLeave) && index >= 0 && index < Count_Get())
    InvalidateItem(GetAt(index));
  args.Effect = drop.Effect;
}

// Tips.

void FolderListView::InfoTip(int index, String& text) {
  text.Clear();
  if (index < 0 || index >= Count_Get()) return;
  FileViewSettings view;
  view.Read();
  // In Details with only the truncated setting on, a tip comes just for rows whose first column is
  // cut off; with the not-in-Details setting on, rows in Tiles get one whether cut off or not.
  bool show = view.ShowToolTipsAlways || (ViewType != ListViewDetails && view.ShowToolTipsIfNotDetails) ||
              (view.ShowToolTipsIfTruncated && IsItemTextTruncated(index, 0));
  FolderBase* folder = FolderAt(index);
  if (!show || !folder) return;
  Strings lines;
  FolderInfoLines(folder, lines);
  for (int i = 0; i < lines.Count_Get(); ++i) {
    if (i) text.Append(L"\r\n");
    text.Append(lines.Items[i]->value.Text());
  }
}

void FolderListView::GetItemTip(ItemArgs& args) {
  int index = IndexOf(args.Item);
  InfoTip(index, args.Text);
  args.Cancel = args.Text.IsEmpty();
}
