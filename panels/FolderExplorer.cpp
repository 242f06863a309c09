// The picker's tree reads a level whenever its placeholder opens, so a pick always sees the disk
// as it is now; the Desktop and My Computer are read at once, which brings the drives into view.
#include "panels/FolderExplorer.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "panels/FolderRows.h"

FolderExplorer::FolderExplorer() {
  _root->Owner = this;
  _tree->SetExStyle(_tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  _tree->ImageDraw.Bind(this, &FolderExplorer::OnImageDraw);
  _tree->NodeExpanding.Bind(this, &FolderExplorer::OnNodeExpanding);
  _tree->NodeRemoved.Bind(this, &FolderExplorer::OnNodeRemoved);
}

// The nodes go while the index still stands; their handles may outlive them in the icon loader's
// queue, and each forgets this control as it goes.
FolderExplorer::~FolderExplorer() {
  _tree->Root->Children.Clear();
  _tree->Root->Data.Release();
  _root->Owner = nullptr;
  _tree->ImageDraw.Unbind(this);
  _tree->NodeExpanding.Unbind(this);
  _tree->NodeRemoved.Unbind(this);
  DisposeOnce();
}

void FolderExplorer::OnCreate() {
  GuiCtrl::OnCreate();
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
}

void FolderExplorer::OnLayout() {
  RECT client = GetClientRect();
  _tree->SetBounds(client.left, client.top, client.right, client.bottom);
  FolderRoot* root = RootFolders::ThreadRoot_Get();
  if (root && _root->Folder_Get() != root) {
    _root->Assign(root);
    _tree->Root->Data.Assign(_root.Get());
    FillNode(root, _tree->Root.Get());
  }
  GuiCtrl::OnLayout();
}

void FolderExplorer::FillNode(FolderBase* folder, UserTreeViewNode* node) {
  auto* dir = dynamic_cast<FolderDirectory*>(folder);
  if (!dir || !node) return;
  if (auto* data = dynamic_cast<GuiFolderPtr*>(node->Data.Get()); data && !data->Open_Get()) data->Open_Set(true);
  dir->Refresh(false);
  node->Children.Clear();
  FolderRows rows;
  CollectContainers(dir, rows);
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* child = rows.Items[i];
    UserTreeViewNode* childNode = node->Children.Insert(node->Children.Count_Get(), child->Caption_Get().Text());
    childNode->Data.Assign(MakeNodeData(child, this).Get());
    _index.Set(child->ObjectId_Get(), childNode);
    if (dynamic_cast<FolderDesktop*>(child) || dynamic_cast<FolderMyComp*>(child)) {
      FillNode(child, childNode);
      childNode->Expanded_Set(true);
    } else {
      childNode->Children.Insert(0, nullptr);
    }
  }
}

UserTreeViewNode* FolderExplorer::NodeOf(const FolderBase* folder) const {
  return folder ? _index.Find(folder->ObjectId_Get()) : nullptr;
}

void FolderExplorer::OnImageDraw(Object*&, UserTreeView::ImageDrawArgs& args) { DrawNodeIcon(args); }

// A node that still shows only its placeholder is read when it opens; every opening of such a
// node reads it again.
void FolderExplorer::OnNodeExpanding(Object*&, UserTreeView::NodeArgs& args) {
  if (ShowsOnlyPlaceholder(args.Node)) FillNode(NodeFolder(args.Node), args.Node);
}

void FolderExplorer::OnNodeRemoved(Object*&, UserTreeView::NodeArgs& args) { ForgetNode(_index, args.Node); }

void FolderExplorer::OnFolderImageReady(GuiFolderPtr* handle) { RepaintNodeOf(_index, handle); }
void FolderExplorer::OnFolderItemChanged(GuiFolderPtr* handle) { RepaintNodeOf(_index, handle); }
