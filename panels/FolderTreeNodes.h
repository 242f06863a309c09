#pragma once
// What the two folder trees (the panel's tree and the picker's) do alike with their nodes: each
// real node carries a handle on its folder, a placeholder (the picker's, which can be ticked)
// carries nothing, and an index finds a folder's node by the folder's id.
#include "controls/views/UserTreeView.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/IndexTree.h"

class FolderBase;

using FolderNodeIndex = IndexTree<ObjectId, UserTreeViewNode*>;

// The data of a folder tree's node: a handle on its folder that tells owner of the folder's
// changes.
RefPtr<GuiFolderPtr> MakeNodeData(FolderBase* folder, IGuiFolderPtrCallback* owner);
// The data of a node that may never be shown: a plain handle, which keeps the folder and the
// directories above it as the GUI handle does, without listening to the folder. Its icon's draw
// turns it into the GUI handle (NodeHandle); a node nobody has seen needs no news of its folder,
// and a level of thousands made a messenger and two bindings per folder.
RefPtr<HeapedObjectBase> MakeNodeHold(FolderBase* folder);
// The node's GUI handle, made from its plain handle for owner when it has one; null for a
// placeholder (or no node).
GuiFolderPtr* NodeHandle(UserTreeViewNode* node, IGuiFolderPtrCallback* owner);
// The folder of a node; null for a placeholder (or no node).
FolderBase* NodeFolder(const UserTreeViewNode* node);
// A collapsed node whose level waits to be read: marked unread, or holding only a placeholder.
bool ShowsOnlyPlaceholder(const UserTreeViewNode* node);
// Draws the node's folder icon into the image box; a node with a plain handle gets its GUI handle
// for owner first (the icon may arrive later, and the handle tells owner).
void DrawNodeIcon(UserTreeView::ImageDrawArgs& args, IGuiFolderPtrCallback* owner = nullptr);
// A node that goes: its handle forgets its owner (it may outlive the node in the icon loader's
// queue) and the index entry goes when it is this node's.
void ForgetNode(FolderNodeIndex& index, UserTreeViewNode* node);
// Repaints the node of the handle's folder when it is laid out.
void RepaintNodeOf(const FolderNodeIndex& index, GuiFolderPtr* handle);
