#pragma once
// The editors' trees show model objects node by node: each node holds the object it shows and is
// matched to it by identity, so a rename, a move or a removal never confuses two of one caption.
#include "controls/views/UserTreeViewNode.h"

// Puts the node of data at index among children: moved there when it stands elsewhere, made there
// when there is none. made tells which.
UserTreeViewNode* PlaceNodeOf(UserTreeViewNodeList& children, HeapedObjectBase* data, int index, bool& made);
// The node from start on (in tree order) that holds data; null when none does.
UserTreeViewNode* FindNodeOf(UserTreeViewNode* start, const HeapedObjectBase* data);
