/*
 * Orders rows by first pinning the shown folder's row and then deferring to GuiFolderComparer.
 * SortStarting caches the list's state for the comparisons that follow, until SortEnded.
 */
#include "panels/DirectoryBrowserFolderComparer.h"

DirectoryBrowserFolderComparer::DirectoryBrowserFolderComparer(IParentRowList* list) { List_Set(list); }

void DirectoryBrowserFolderComparer::List_Set(IParentRowList* list) { _list = list ? list->ObjectId_Get() : ObjectId(); }

void DirectoryBrowserFolderComparer::SortStarting() {
  IParentRowList* list = ObjectIndex::Find<IParentRowList>(_list);
  _alive = list != nullptr;
  _top = list && list->ParentRowShown_Get() ? list->ShownFolder_Get() : nullptr;
  _prepared = true;
}

int DirectoryBrowserFolderComparer::Compare(int i, int j) {
  if (!_prepared) {
    // Outside a sort the state is fetched for this one call; clearing the flag makes the next call
    // look again.
    SortStarting();
    _prepared = false;
  }
  // Without the i == j test the parent row would sort before itself.
  if (!_alive || i == j) return 0;
  IList<FolderBase*>* rows = Rows_Get();
  if (rows && _top) {
    if (rows->Item_Get(i) == _top) return -1;
    if (rows->Item_Get(j) == _top) return 1;
  }
  return GuiFolderComparer::Compare(i, j);
}
