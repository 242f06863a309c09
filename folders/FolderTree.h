#pragma once
// Walks over a folder tree that need no stack. Every item knows its parent and its siblings, so a
// walk finds its way on from the item it stands at. Entry paths of an archive can nest directories
// tens of thousands deep, and a walk that recursed by depth would run out of stack on them: the
// folder model frees, sweeps, counts and searches its trees only through loops.
#include <vector>

#include "folders/FolderBase.h"
#include "foundation/String.h"

class FolderDirectory;

namespace FolderTree {

// The directory that item is, or null (also for null); the kind bit is tested first, as the cast
// costs far more (a failed one walks the whole class graph).
FolderDirectory* AsDirectory(FolderBase* item);

// Pre-order below root: the item after item; enter tells whether item's own children come next.
// A walk starts at root's first child and ends with null.
FolderBase* Next(const FolderBase* root, FolderBase* item, bool enter = true);

// Post-order below root, root last: children before their directory, so a visit may drop the
// visited directory's children. A walk starts at First and ends with null.
FolderBase* FirstPostOrder(FolderBase* root);
FolderBase* NextPostOrder(const FolderBase* root, FolderBase* item);

// The item and its ancestors up to (not including) the first one for which stop answers true,
// the item first.
template <class Stop>
void Chain(FolderBase* item, Stop stop, std::vector<FolderBase*>& chain) {
  chain.clear();
  for (FolderBase* current = item; current && !stop(current); current = current->Parent_Get()) chain.push_back(current);
}

// The parts, given from the bottom of a path to its top, joined top first with exactly one
// backslash between neighbours (as putting each part in front of the path in turn would) and in
// one pass; empty parts are left out.
String JoinPathParts(const std::vector<const wchar_t*>& partsBottomUp);

}  // namespace FolderTree
