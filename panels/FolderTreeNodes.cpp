/*
 * Tells three states of a node's Data apart: empty for a placeholder, a boxed FolderPtr for a
 * plain node, and a GuiFolderPtr once the node needs to hear about its folder. NodeHandle makes
 * the step from the second to the third, and drawing an icon goes through it. The index maps
 * folder ids to nodes, so a change reported by a handle finds its way back to the node to repaint.
 */
#include "panels/FolderTreeNodes.h"

#include "folders/FolderBase.h"
#include "foundation/HeapedBox.h"

RefPtr<GuiFolderPtr> MakeNodeData(FolderBase* folder, IGuiFolderPtrCallback* owner) {
  RefPtr<GuiFolderPtr> data;
  data.Attach(new GuiFolderPtr(folder, owner));
  return data;
}

using FolderHold = HeapedBox<FolderPtr>;

RefPtr<HeapedObjectBase> MakeNodeHold(FolderBase* folder) {
  RefPtr<HeapedObjectBase> data;
  auto* hold = new FolderHold();
  hold->value.Assign(folder);
  data.Attach(hold);
  return data;
}

GuiFolderPtr* NodeHandle(UserTreeViewNode* node, IGuiFolderPtrCallback* owner) {
  if (!node) return nullptr;
  // A node that already has its GUI handle keeps it, and the owner passed in is then ignored.
  if (auto* handle = dynamic_cast<GuiFolderPtr*>(node->Data.Get())) return handle;
  auto* hold = dynamic_cast<FolderHold*>(node->Data.Get());
  // Without an owner the plain hold stays as it is, so DrawNodeIcon with its default owner draws
  // nothing for such a node.
  if (!hold || !owner) return nullptr;
  // The new handle takes the folder before the hold lets it go.
  RefPtr<GuiFolderPtr> handle = MakeNodeData(hold->value.Folder_Get(), owner);
  node->Data.Assign(handle.Get());
  return handle.Get();
}

FolderBase* NodeFolder(const UserTreeViewNode* node) {
  HeapedObjectBase* data = node ? node->Data.Get() : nullptr;
  if (!data) return nullptr;
  if (auto* handle = dynamic_cast<GuiFolderPtr*>(data)) return handle->Folder_Get();
  auto* hold = dynamic_cast<FolderHold*>(data);
  return hold ? hold->value.Folder_Get() : nullptr;
}

bool ShowsOnlyPlaceholder(const UserTreeViewNode* node) {
  if (node->Expanded) return false;
  // A single child that carries data is a real folder, so that level counts as read.
  return node->ChildrenUnread || (node->Children.Count_Get() == 1 && !node->Children.GetAt(0)->Data.Get());
}

void DrawNodeIcon(UserTreeView::ImageDrawArgs& args, IGuiFolderPtrCallback* owner) {
  if (GuiFolderPtr* handle = NodeHandle(args.Node, owner))
    handle->DrawIcon(*args.Dc, args.ImageBox, true, false, args.Repeats);
}

void ForgetNode(FolderNodeIndex& index, UserTreeViewNode* node) {
  if (auto* data = dynamic_cast<GuiFolderPtr*>(node->Data.Get())) data->Owner = nullptr;
  FolderBase* folder = NodeFolder(node);
  // The same folder id may by now lead to another node; comparing first keeps that node's entry.
  if (folder && index.Find(folder->ObjectId_Get()) == node) index.Remove(folder->ObjectId_Get());
}

void RepaintNodeOf(const FolderNodeIndex& index, GuiFolderPtr* handle) {
  FolderBase* folder = handle ? handle->Folder_Get() : nullptr;
  UserTreeViewNode* node = folder ? index.Find(folder->ObjectId_Get()) : nullptr;
  if (node && node->Row >= 0) node->Invalidate();
}
