/*
 * Steps through a folder tree in loops, using the parent and sibling links of the items. The
 * pre-order walk takes an item before its children and climbs when it runs out of siblings. The
 * post-order walk drops to the first leaf below each new sibling and gives a parent after its last
 * child.
 */
#include "folders/FolderTree.h"

#include "folders/FolderDirectory.h"

namespace FolderTree {

FolderDirectory* AsDirectory(FolderBase* item) {
  return item && (item->Kind_Get() & FolderKind::Directory) ? dynamic_cast<FolderDirectory*>(item) : nullptr;
}

FolderBase* Next(const FolderBase* root, FolderBase* item, bool enter) {
  if (enter)
    if (FolderDirectory* dir = AsDirectory(item))
      if (FolderBase* first = dir->Children.First_Get()) return first;
  // The climb stops at root before looking at root's own siblings, so the walk stays inside the
  // subtree.
  for (FolderBase* current = item; current && current != root; current = current->Parent_Get())
    if (FolderBase* next = current->Next_Get()) return next;
  return nullptr;
}

namespace {

FolderBase* DeepestFirst(FolderBase* item) {
  while (FolderDirectory* dir = AsDirectory(item)) {
    FolderBase* first = dir->Children.First_Get();
    if (!first) break;
    item = first;
  }
  return item;
}

}  // namespace

FolderBase* FirstPostOrder(FolderBase* root) { return DeepestFirst(root); }

FolderBase* NextPostOrder(const FolderBase* root, FolderBase* item) {
  if (item == root) return nullptr;
  if (FolderBase* next = item->Next_Get()) return DeepestFirst(next);
  return item->Parent_Get();
}

String JoinPathParts(const std::vector<const wchar_t*>& partsBottomUp) {
  int total = 0;
  for (const wchar_t* part : partsBottomUp) total += strdetail::Length(part) + 1;
  String path;
  path.Reserve(total);
  // The test comes before the decrement, so the unsigned index ends at 0 and an empty list gives
  // an empty path.
  for (size_t k = partsBottomUp.size(); k-- > 0;) {
    const wchar_t* part = partsBottomUp[k];
    int length = strdetail::Length(part);
    if (length == 0) continue;
    if (!path.IsEmpty()) {
      bool endsWithSlash = path[path.Length_Get() - 1] == L'\\';
      // "C:\" followed by "\a" gives "C:\a".
      if (endsWithSlash && part[0] == L'\\') {
        ++part;
        --length;
      } else if (!endsWithSlash && part[0] != L'\\') {
        path.Append(1, L"\\");
      }
    }
    path.Append(length, part);
  }
  return path;
}

}  // namespace FolderTree
