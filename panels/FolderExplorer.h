#pragma once
// A plain tree of the container folders below the Desktop, read afresh whenever a node that shows
// only its placeholder opens: the body of the folder picker. It does not follow any panel.
#include "controls/GuiCtrl.h"
#include "controls/views/UserTreeView.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/Holder.h"
#include "panels/FolderTreeNodes.h"

class FolderBase;

class FolderExplorer : public GuiCtrl, public IGuiFolderPtrCallback {
public:
  FolderExplorer();
  ~FolderExplorer() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void OnFolderItemChanged(GuiFolderPtr* handle) override;

  // Opens the folder's listing for as long as the node lives, re-reads it and rebuilds the node's
  // children: each container child gets a placeholder, the Desktop and My Computer are filled and
  // expanded at once.
  void FillNode(FolderBase* folder, UserTreeViewNode* node);
  // The node of a folder, by the folder's id; null when none.
  UserTreeViewNode* NodeOf(const FolderBase* folder) const;

  UserTreeView& Tree_Get() { return *_tree; }

private:
  void OnImageDraw(Object*& sender, UserTreeView::ImageDrawArgs& args);
  void OnNodeExpanding(Object*& sender, UserTreeView::NodeArgs& args);
  void OnNodeRemoved(Object*& sender, UserTreeView::NodeArgs& args);

  Holder<UserTreeView> _tree;
  Holder<GuiFolderPtr> _root;
  FolderNodeIndex _index;
};
