#include "panels/FolderTreeNodes.h"

#include "folders/FolderBase.h"

RefPtr<GuiFolderPtr> MakeNodeData(FolderBase* folder, IGuiFolderPtrCallback* owner) {
  RefPtr<GuiFolderPtr> data;
  data.Attach(new GuiFolderPtr(folder, owner));
  return data;
}

FolderBase* NodeFolder(const UserTreeViewNode* node) {
  auto* data = node ? dynamic_cast<GuiFolderPtr*>(node->Data.Get()) : nullptr;
  return data ? data->Folder_Get() : nullptr;
}

bool ShowsOnlyPlaceholder(const UserTreeViewNode* node) {
  if (node->Expanded) return false;
  return node->ChildrenUnread || (node->Children.Count_Get() == 1 && !node->Children.GetAt(0)->Data.Get());
}

void DrawNodeIcon(UserTreeView::ImageDrawArgs& args) {
  if (auto* data = dynamic_cast<GuiFolderPtr*>(args.Node->Data.Get())) data->DrawIcon(*args.Dc, args.ImageBox, true, false);
}

void ForgetNode(FolderNodeIndex& index, UserTreeViewNode* node) {
  if (auto* data = dynamic_cast<GuiFolderPtr*>(node->Data.Get())) data->Owner = nullptr;
  FolderBase* folder = NodeFolder(node);
  if (folder && index.Find(folder->ObjectId_Get()) == node) index.Remove(folder->ObjectId_Get());
}

void RepaintNodeOf(const FolderNodeIndex& index, GuiFolderPtr* handle) {
  FolderBase* folder = handle ? handle->Folder_Get() : nullptr;
  UserTreeViewNode* node = folder ? index.Find(folder->ObjectId_Get()) : nullptr;
  if (node && node->Row >= 0) node->Invalidate();
}
