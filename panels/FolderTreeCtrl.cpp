// Syncing keeps nodes: a node is found by its folder's id in the index, put into its sorted place
// by one arrangement of its level and kept with its expansion and selection; only what is gone is
// removed. So an update re-lists the expanded levels but moves and repaints nothing where nothing
// changed. A collapsed folder whose level was never read is only marked unread: its node shows an
// expand box and is filled when it opens.
#include "panels/FolderTreeCtrl.h"

#include <vector>

#include "controls/commands/MenuEnvironment.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFd.h"
#include "folders/FolderNetwork.h"
#include "folders/FolderShell.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/Strings.h"
#include "panels/FileViewSettings.h"
#include "panels/FolderInfoLines.h"
#include "panels/FolderRows.h"

int FolderTreeCtrl::SelectedFoldersList::Count_Get() const { return _owner->_tree->SelectedNodes.Count_Get(); }

FolderBase* FolderTreeCtrl::SelectedFoldersList::Item_Get(int index) const {
  return NodeFolder(_owner->_tree->SelectedNodes.GetAt(index));
}

bool FolderTreeCtrl::SelectedFoldersList::IsSelected(FolderBase* folder) const {
  UserTreeViewNode* node = _owner->NodeOf(folder);
  return node && node->Selected;
}

FolderTreeCtrl::FolderTreeCtrl() : SelectionChanged(this), _selected(this), _reveal(this) {
  _tree->SetExStyle(_tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  _tree->MultiSelect = true;
  _tree->NodeRemoved.Bind(this, &FolderTreeCtrl::OnNodeRemoved);
  _tree->ImageDraw.Bind(this, &FolderTreeCtrl::OnImageDraw);
  _tree->NodeExpanding.Bind(this, &FolderTreeCtrl::OnNodeExpanding);
  _tree->FocusChanged.Listeners.Bind(this, &FolderTreeCtrl::OnFocusChanged);
  _tree->NodeTip.Bind(this, &FolderTreeCtrl::OnNodeTip);
  _tree->DragStarting.Bind(this, &FolderTreeCtrl::OnDragStarting);
  _tree->NodeContextMenu.Bind(this, &FolderTreeCtrl::OnContextMenu);
  _tree->NodeDragDrop.Bind(this, &FolderTreeCtrl::OnNodeDragDrop);
  _reveal.Bind(this, &FolderTreeCtrl::OnReveal);
  if (FolderBrowsableManager* followers = FolderBrowsableManager::Instance()) followers->Add(this);
}

// The nodes go while the index still stands; their handles may outlive them in the icon loader's
// queue, and each forgets this control as it goes.
FolderTreeCtrl::~FolderTreeCtrl() {
  if (FolderBrowsableManager* followers = FolderBrowsableManager::Instance()) followers->Remove(this);
  _reveal.CancelPost();
  SelectionChanged.CancelPost();
  _tree->Root->Children.Clear();
  if (auto* data = dynamic_cast<GuiFolderPtr*>(_tree->Root->Data.Get())) data->Owner = nullptr;
  _tree->Root->Data.Release();
  _tree->FocusChanged.Listeners.Unbind(this);
  for (auto* e : {&_tree->NodeRemoved, &_tree->NodeExpanding, &_tree->NodeTip, &_tree->NodeContextMenu,
                  &_tree->NodeDragDrop})
    e->Unbind(this);
  _tree->ImageDraw.Unbind(this);
  _tree->DragStarting.Unbind(this);
  DisposeOnce();
}

void FolderTreeCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  FolderRoot* root = RootFolders::ThreadRoot_Get();
  _root.Assign(root);
  if (root) {
    _tree->Root->Data.Assign(MakeNodeData(root, this).Get());
    _index.Set(root->ObjectId_Get(), _tree->Root.Get());
  }
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
  PostUpdate(0);
}

void FolderTreeCtrl::OnLayout() {
  RECT client = GetClientRect();
  _tree->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiCtrl::OnLayout();
}

void FolderTreeCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  if (FolderBase* root = _root.Folder_Get()) SyncChildren(root, _tree->Root.Get(), nullptr);
}

void FolderTreeCtrl::SyncChildren(FolderBase* folder, UserTreeViewNode* node, FolderBase* spared) {
  auto* dir = dynamic_cast<FolderDirectory*>(folder);
  if (!dir || !node) return;
  int depth = node->Level + 1;
  FolderPtr hold(dir);
  MarkUnread(node, false);
  dir->Refresh(false);
  FolderRows rows;
  if (dir->ListingOk_Get()) CollectContainers(dir, rows);
  UserTreeViewNodeList& children = node->Children;
  // A level read for the first time has no node to keep: nothing need be looked up.
  bool keeps = children.Count_Get() > 0;
  // New folders get their nodes at the end; one arrangement then puts every node in its place.
  std::vector<UserTreeViewNode*> order;
  order.reserve(static_cast<size_t>(rows.Count_Get()));
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* child = rows.Items[i];
    UserTreeViewNode* childNode = keeps ? _index.Find(child->ObjectId_Get()) : nullptr;
    if (!childNode || childNode->Parent != node) {
      // A node of another parent or none: a new node here.
      childNode = children.Insert(children.Count_Get(), child->Caption_Get().Text());
      childNode->Data.Assign(MakeNodeHold(child).Get());
      _index.Set(child->ObjectId_Get(), childNode);
    }
    order.push_back(childNode);
  }
  children.Arrange(order);
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* child = rows.Items[i];
    UserTreeViewNode* childNode = order[static_cast<size_t>(i)];
    if (depth >= 1 && !childNode->Expanded && child != spared) {
      if (childNode->Children.Count_Get() == 0) MarkUnread(childNode, true);
      if (ShowsOnlyPlaceholder(childNode)) continue;
    }
    SyncChildren(child, childNode, nullptr);
  }
}

void FolderTreeCtrl::MarkUnread(UserTreeViewNode* node, bool unread) {
  if (node->ChildrenUnread == unread) return;
  node->ChildrenUnread = unread;
  // Its expand box comes or goes.
  if (node->Row >= 0) node->Invalidate();
}

UserTreeViewNode* FolderTreeCtrl::NodeOf(const FolderBase* folder) const {
  return folder ? _index.Find(folder->ObjectId_Get()) : nullptr;
}

FolderBase* FolderTreeCtrl::FocusedFolder_Get() { return NodeFolder(_tree->FocusedNode()); }

void FolderTreeCtrl::FocusedFolder_Set(FolderBase* folder) {
  if (!folder || folder == FocusedFolder_Get()) return;
  _revealId = folder->ObjectId_Get();
  _reveal.Post();
}

void FolderTreeCtrl::OnReveal(Object*&, EventArgs&) { RevealFolder(_revealId); }

void FolderTreeCtrl::RevealFolder(const ObjectId& id) {
  PostUpdate(0);
  auto* folder = dynamic_cast<FolderDirectory*>(dynamic_cast<FolderBase*>(ObjectIndex::Find(id)));
  FolderBase* root = _root.Folder_Get();
  if (!folder || !root) return;
  if (folder == FocusedFolder_Get() || !root->IsAncestorOf(folder)) return;
  // From the root's child down to the folder: each level is synced sparing the next step, so the
  // whole path gets nodes even where they stay collapsed.
  ArrayList<FolderBase> path;
  for (FolderBase* f = folder; f && f != root; f = f->Parent_Get()) path.Add(f);
  for (int i = path.Count_Get() - 1; i >= 0; --i) {
    FolderBase* parent = path[i]->Parent_Get();
    SyncChildren(parent, NodeOf(parent), path[i]);
  }
  if (UserTreeViewNode* node = NodeOf(folder)) {
    _tree->SelectNode(node);
    _tree->EnsureVisible(node);
  }
}

void FolderTreeCtrl::OnActivated(bool forced) {
  if (forced) PostUpdate(0);
}

// The tree takes the file lists' font, colours and right-button selection.
void FolderTreeCtrl::ApplyConfig() {
  FileViewSettings::ApplyTo(*_tree);
  _tree->Invalidate();
  PostUpdate(0);
}

String FolderTreeCtrl::DragPath(FolderBase* folder) {
  if (!folder) return String();
  if (dynamic_cast<FolderDesktop*>(folder) || dynamic_cast<FolderDrive*>(folder)) return FolderFd::FilePath_Get(folder);
  bool inNetwork = false;
  for (FolderBase* f = folder; f && !inNetwork; f = f->Parent_Get())
    inNetwork = dynamic_cast<FolderNetwork*>(f) || dynamic_cast<FolderNetComp*>(f);
  if (dynamic_cast<FolderFd*>(folder) && !dynamic_cast<FolderShell*>(folder) && !inNetwork && folder->Drive_Get())
    return FolderFd::FilePath_Get(folder);
  return FolderBase::DisplayPath_Get(folder);
}

void FolderTreeCtrl::OnNodeRemoved(Object*&, UserTreeView::NodeArgs& args) { ForgetNode(_index, args.Node); }

void FolderTreeCtrl::OnImageDraw(Object*&, UserTreeView::ImageDrawArgs& args) { DrawNodeIcon(args, this); }

void FolderTreeCtrl::OnNodeExpanding(Object*&, UserTreeView::NodeArgs& args) {
  if (ShowsOnlyPlaceholder(args.Node)) SyncChildren(NodeFolder(args.Node), args.Node, nullptr);
}

void FolderTreeCtrl::OnFocusChanged(Object*&, EventArgs&) { SelectionChanged.Post(); }

void FolderTreeCtrl::OnNodeTip(Object*&, UserTreeView::NodeArgs& args) {
  FolderBase* folder = NodeFolder(args.Node);
  if (!folder) return;
  Strings lines;
  FolderInfoLines(folder, lines);
  lines.Join(args.Text, L"\r\n");
}

void FolderTreeCtrl::OnDragStarting(Object*&, EventArgs&) {
  Strings paths;
  for (int i = 0; i < _selected.Count_Get(); ++i)
    if (FolderBase* folder = _selected.Item_Get(i)) paths.Add(DragPath(folder).Text());
  if (paths.Count_Get() > 0) _tree->DragSource_Get().DoDragDrop(paths);
}

void FolderTreeCtrl::OnContextMenu(Object*&, UserTreeView::NodeArgs&) {
  if (MenuEnvironment::ShowFolderMenuForItem) MenuEnvironment::ShowFolderMenuForItem(this);
}

// Files dropped on a node go into its folder, or into the container that holds it.
void FolderTreeCtrl::OnNodeDragDrop(Object*&, UserTreeView::NodeArgs& args) {
  FolderBase* folder = NodeFolder(args.Node);
  auto* target = dynamic_cast<FolderDirectory*>(folder);
  if (!target && folder) target = dynamic_cast<FolderDirectory*>(folder->Parent_Get());
  args.Drag.Effect = target ? FolderBrowsable::DropIntoFolder(target, args.Drag.Files, args.Drag.Kind) : 0;
}

void FolderTreeCtrl::OnFolderImageReady(GuiFolderPtr* handle) { RepaintNodeOf(_index, handle); }
void FolderTreeCtrl::OnFolderItemChanged(GuiFolderPtr* handle) { RepaintNodeOf(_index, handle); }
