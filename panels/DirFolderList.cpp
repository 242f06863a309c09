// Stage 1 of keeping a panel's list in step: the candidates of the list control follow the shown
// folder's existing children. A folder that vanished or cannot be listed gives way to its parent.
#include "panels/DirFolderList.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "gui/resources/ToolTipManager.h"
#include "panels/FileViewSettings.h"
#include "panels/DirectoryBrowserFolderComparer.h"

// The list control and the folder handle are wired to this object here, and Dispose undoes it. The
// comparer is given this list so that it can ask for the shown folder and the parent row.
DirFolderList::DirFolderList() : FolderImageReady(this) {
  _folder.Attach(new GuiFolderPtr(this));
  _folder->Lock_Set(true);
  _listCtrl->Process.Bind(this, &DirFolderList::OnListProcess);
  _listCtrl->ItemDrop.Bind(this, &DirFolderList::OnListItemDrop);
  FolderListView* view = View_Get();
  view->ColumnSet_Set(FileViewSettings::BrowserColumns());
  RefPtr<GuiFolderComparer> comparer;
  comparer.Attach(new DirectoryBrowserFolderComparer(this));
  view->Comparer_Set(comparer.Get());
  // A list that is not shown gets no passes; showing it forces a re-read.
  HoldUpdates_Set(true);
}

// Has to start here: once this destructor has ended, a virtual call no longer reaches this class's
// Dispose.
DirFolderList::~DirFolderList() { DisposeOnce(); }

void DirFolderList::Dispose() {
  _listCtrl->Process.Unbind(this);
  _listCtrl->ItemDrop.Unbind(this);
  // The handle is reference-counted and may outlive the list, so it must not keep a pointer back
  // to it.
  _folder->Owner = nullptr;
  GuiCtrl::Dispose();
}

FolderDirectory* DirFolderList::Folder_Get() const { return _folder->As<FolderDirectory>(); }

FolderBase* DirFolderList::ShownFolder_Get() { return Folder_Get(); }

// The view's parent-row flag and the candidate added in SyncList both rest on this answer, which
// keeps them in agreement.
bool DirFolderList::CanGoUp() const {
  FolderDirectory* folder = Folder_Get();
  if (!_showParentRow || !folder) return false;
  FolderDirectory* parent = folder->Parent_Get();
  return parent && !dynamic_cast<FolderRoot*>(parent);
}

void DirFolderList::UpdateParentRow() { View_Get()->ParentRow_Set(CanGoUp()); }

void DirFolderList::ShowParentRow_Set(bool show) {
  if (_showParentRow == show) return;
  _showParentRow = show;
  UpdateParentRow();
  if (show) PostUpdate(UpdateSync | UpdateReread);
}

void DirFolderList::SetFolder(FolderDirectory* folder) {
  // Folder_Get can be null while the handle still holds something, so a call with null returns
  // early only when the handle is empty too.
  if (folder == Folder_Get() && (folder || _folder->IsEmpty())) return;
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  _folder->Assign(folder);
  View_Get()->DropPendingSelect();
  // Needs the new folder in the handle already, since CanGoUp reads it from there.
  UpdateParentRow();
  // A fresh folder needs no second listing. For null the re-read bit has no effect, and the pass
  // just empties the list.
  PostUpdate(!folder || !folder->IsFresh() ? UpdateSync | UpdateReread : UpdateSync);
}

void DirFolderList::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  // The re-read bit does nothing without the sync bit.
  if (flags & UpdateSync) SyncList((flags & UpdateReread) != 0);
}

// Works by mark and sweep: clears the marks of the present candidates, adds and marks those that
// belong, then removes the unmarked ones. Candidates that stay are not taken out and put back.
void DirFolderList::SyncList(bool reread) {
  // Holds the folder through the pass, as SetFolder below makes the handle let go of it.
  RefPtr<FolderDirectory> folder(Folder_Get());
  if (folder && reread) {
    ++_rereads;
    folder->Refresh(false);
  }
  FolderListCtrl* ctrl = _listCtrl.Get();
  FolderListCtrl::SourceFolders& sources = ctrl->SourceFolders_Get();
  int n = sources.Count_Get();
  // The mark sits on the folder itself, so one left by an earlier pass, even of another list
  // showing it, must go first.
  for (int i = 0; i < n; ++i)
    if (FolderBase* source = sources.Item_Get(i)) source->ListMark = 0;
  if (folder) {
    if (!folder->Exists_Get() || !folder->ListingOk_Get()) {
      // Climbs one level per pass, as SetFolder posts the next one: if a folder and its parent are
      // both gone, the second pass reaches the grandparent. The old rows stay until a pass gets
      // through to the sweep.
      SetFolder(folder->Parent_Get());
      return;
    }
    if (CanGoUp()) {
      ctrl->AddFolder(folder.Get());
      folder->ListMark = 1;
    }
    for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get()) {
      // Vanished children can still be in the chain; left unmarked, they fall to the sweep.
      if (!child->Exists_Get()) continue;
      ctrl->AddFolder(child);
      child->ListMark = 1;
    }
  }
  if (sources.RemoveUnmarked()) ctrl->PostUpdate(0);
  View_Get()->SelectFirstIfNone();
}

void DirFolderList::OnFolderImageReady(GuiFolderPtr* handle) {
  if (handle == _folder.Get()) FolderImageReady.Post();
}

void DirFolderList::OnFolderChildrenChanged(GuiFolderPtr* handle) {
  uint32_t flags = UpdateSync;
  FolderDirectory* shown = Folder_Get();
  // The event a listing posted is answered by that listing: no second one for it.
  if (shown && handle->Folder_Get() == shown && !shown->ListedSinceChildrenPosted()) flags |= UpdateReread;
  PostUpdate(flags);
}

void DirFolderList::OnActivated(bool forced) {
  if (!IsShown()) return;
  if (forced) return PostUpdate(UpdateSync | UpdateReread);
  FolderDirectory* folder = Folder_Get();
  // Without force only local directories are re-read, and not on floppies, where each activation
  // would start the slow drive. With no folder the cast gives null and this returns as well.
  if (!dynamic_cast<FolderDirLocal*>(folder)) return;
  FolderDrive* drive = dynamic_cast<FolderDrive*>(folder->Drive_Get());
  if (!drive || !drive->Info_Get().IsFloppy()) PostUpdate(UpdateSync | UpdateReread);
}

void DirFolderList::OnShownChanged() {
  // The calls below may destroy this object, so its id is taken now and looked up before the base
  // class is called.
  ObjectId self = ObjectId_Get();
  bool shown = IsShown();
  _folder->Open_Set(shown);
  if (shown) OnActivated(true);
  if (ObjectIndex::Find(self)) GuiCtrl::OnShownChanged();
}

void DirFolderList::OnCreate() {
  GuiCtrl::OnCreate();
  _listCtrl->Parent_Set(this);
  _listCtrl->SetVisible(true);
}

void DirFolderList::OnLayout() {
  RECT client = GetClientRect();
  _listCtrl->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiCtrl::OnLayout();
}

void DirFolderList::UpdateState(bool immediate) { _listCtrl->UpdateState(immediate); }

void DirFolderList::OnListProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void DirFolderList::OnListItemDrop(Object*&, ItemDropArgs& args) {
  FolderDirectory* target = nullptr;
  if (args.Index >= 0) target = dynamic_cast<FolderDirectory*>(View_Get()->FolderAt(args.Index));
  // A drop beside the rows, or on a row that is no directory, goes to the shown folder.
  if (!target) target = Folder_Get();
  if (!target) return;
  args.Effect = FolderBrowsable::DropIntoFolder(target, args.Files, args.Kind);
}

void DirFolderList::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl");
  // Added only when absent, so saving again into the same element makes no duplicate.
  if (!node) node = XmlNode::AddNode(element->children, L"FileListCtrl");
  _listCtrl->WriteXml(node);
}

void DirFolderList::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl")) _listCtrl->ReadXml(node);
}
