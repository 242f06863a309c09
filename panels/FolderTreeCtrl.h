#pragma once
// The folder tree beside a panel's file list: one node per container folder of the thread's tree,
// kept in step with the folder objects. It follows the panel (FocusedFolder_Set reveals the
// panel's folder), and a focused node is the folder the panel goes to. Collapsed levels hold only a
// placeholder, so a deep hierarchy is read only where the user looks.
#include "controls/FolderSelectionManager.h"
#include "controls/GuiCtrl.h"
#include "controls/views/UserTreeView.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderTreeNodes.h"

class FolderTreeCtrl : public GuiCtrl,
                       public IGuiFolderPtrCallback,
                       public FolderBrowsable,
                       public Configurable,
                       public IFolderSelection {
public:
  // The folders of the selected nodes, in selection order (null for a node without one).
  class SelectedFoldersList : public ISelectedFolders {
  public:
    explicit SelectedFoldersList(FolderTreeCtrl* owner) : _owner(owner) {}
    int Count_Get() const override;
    FolderBase* Item_Get(int index) const override;
    bool IsSelected(FolderBase* folder) const override;

  private:
    FolderTreeCtrl* _owner;
  };

  FolderTreeCtrl();
  ~FolderTreeCtrl() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void OnFolderItemChanged(GuiFolderPtr* handle) override;
  // The Refresh command: a forced activation re-reads the shown levels.
  void OnActivated(bool forced) override;
  void ApplyConfig() override;

  ISelectedFolders& SelectedFolders_Get() override { return _selected; }
  FolderBase* FocusedFolder_Get() override;
  // Reveals folder soon (once per burst of calls: the last folder asked for wins).
  void FocusedFolder_Set(FolderBase* folder) override;

  // Brings the children of node in step with the container children of folder, keeping the nodes
  // that stay (with their expansion and selection). Below the root's level a collapsed child whose
  // level was not read is only marked unread, unless it is spared.
  void SyncChildren(FolderBase* folder, UserTreeViewNode* node, FolderBase* spared);
  // Creates the nodes down to the folder of id, selects it alone and brings it into view; nothing
  // for a folder that is gone or not below the root.
  void RevealFolder(const ObjectId& id);
  UserTreeViewNode* NodeOf(const FolderBase* folder) const;

  // The path a dragged folder leaves as: the file-system path of the Desktop, of drives and of
  // directories on a drive outside the network, else the display path.
  static String DragPath(FolderBase* folder);

  UserTreeView& Tree_Get() { return *_tree; }

  // Posted when the focused node changed; the panel listens and goes to its folder.
  MultiMessenger SelectionChanged;

private:
  void OnNodeRemoved(Object*& sender, UserTreeView::NodeArgs& args);
  void OnImageDraw(Object*& sender, UserTreeView::ImageDrawArgs& args);
  void OnNodeExpanding(Object*& sender, UserTreeView::NodeArgs& args);
  void OnFocusChanged(Object*& sender, EventArgs& args);
  void OnNodeTip(Object*& sender, UserTreeView::NodeArgs& args);
  void OnDragStarting(Object*& sender, EventArgs& args);
  void OnContextMenu(Object*& sender, UserTreeView::NodeArgs& args);
  void OnNodeDragDrop(Object*& sender, UserTreeView::NodeArgs& args);
  void OnReveal(Object*& sender, EventArgs& args);
  // Whether the node's level waits to be read when it opens.
  static void MarkUnread(UserTreeViewNode* node, bool unread);

  Holder<UserTreeView> _tree;
  FolderPtr _root;
  FolderNodeIndex _index;
  SelectedFoldersList _selected;
  Messenger _reveal;
  ObjectId _revealId;
};
