/*
 * Finds tree nodes by comparing the object pointer in Data. PlaceNodeOf searches one list of
 * children, while FindNodeOf walks on from its start through NextNode.
 */
#include "config/editors/EditorTree.h"

UserTreeViewNode* PlaceNodeOf(UserTreeViewNodeList& children, HeapedObjectBase* data, int index, bool& made) {
  if (children.Dirty) children.Reindex();
  int at = -1;
  for (int k = 0; k < children.Count_Get() && at < 0; ++k)
    if (children.GetAt(k)->Data.Get() == data) at = k;
  made = at < 0;
  if (!made) {
    if (at != index) children.Move(at, index);
    return children.GetAt(index);
  }
  // Inserted without a caption, which is left to the caller.
  UserTreeViewNode* node = children.Insert(index, nullptr);
  node->Data = RefPtr<HeapedObjectBase>(data);
  return node;
}

UserTreeViewNode* FindNodeOf(UserTreeViewNode* start, const HeapedObjectBase* data) {
  for (UserTreeViewNode* node = start; node; node = node->NextNode())
    if (node->Data.Get() == data) return node;
  return nullptr;
}
